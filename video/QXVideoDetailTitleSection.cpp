/*
 * Fills the detail screen's single title row and handles its tap. The cell gets the video the
 * screen's content shows now. A tap builds the intro panel for that same video, shows it over the
 * table's frame, and then clears the row's selection.
 */
#include "video/QXVideoDetailTitleSection.h"

#include "video/QXVideo_DetailIntroViewController.h"
#include "video/QXVideo_DetailTitleCell.h"
#include "video/QXVideo_DetailViewController.h"

void QXVideoDetailTitleSection::configure(const ui::TableViewCellPtr& cell, long) const {
    // A cell of any other type is left untouched.
    if (auto title = std::dynamic_pointer_cast<QXVideo_DetailTitleCell>(cell))
        title->setData(screen_.content->shownVideo());
}

void QXVideoDetailTitleSection::select(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) {
    if (auto intro = QXUViewController::newThis<QXVideo_DetailIntroViewController>()) {
        intro->setVideoModel(screen_.content->shownVideo());
        intro->showInController(screen_.self<QXVideo_DetailViewController>(), table->frame());
    }
    // Runs whether or not the panel could be made, so the row never stays highlighted.
    table->deselectRowAtIndexPath(indexPath, true);
}
