/*
 * Answers the recommended-video section from the screen's current record, one row per video. A
 * tapped row plays its video in place.
 */
#include "video/QXVideoDetailRecommendSection.h"

#include "video/QXVideo_DetailVideoCell.h"
#include "video/QXVideo_DetailViewController.h"

long QXVideoDetailRecommendSection::rows() const {
    // Without a record there are no rows, so the section shows neither header nor footer.
    return screen_.content->model ? static_cast<long>(screen_.content->model->recommendVideoList.size()) : 0;
}

void QXVideoDetailRecommendSection::configure(const ui::TableViewCellPtr& cell, long row) const {
    if (auto videos = std::dynamic_pointer_cast<QXVideo_DetailVideoCell>(cell); videos && screen_.content->model)
        videos->setData({screen_.content->model->recommendVideoList.at(static_cast<std::size_t>(row))});
}

void QXVideoDetailRecommendSection::select(const ui::TableViewPtr&, const ui::IndexPath& indexPath) {
    // The row number is the list index itself, because each row holds exactly one video.
    if (screen_.content->model)
        screen_.playInPlace(screen_.content->model->recommendVideoList.at(static_cast<std::size_t>(indexPath.row)));
}
