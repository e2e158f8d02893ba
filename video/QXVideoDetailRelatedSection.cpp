/*
 * Answers the related-video section with `videoList` two to a row. It has no select of its own, so
 * only the tiles wired by `wireVideoTiles` react to taps.
 */
#include "video/QXVideoDetailRelatedSection.h"

#include "video/QXVideo_DetailVideoCell.h"
#include "video/QXVideo_DetailViewController.h"

long QXVideoDetailRelatedSection::rows() const {
    // Counting rows and filling a row both call `videoListForDispaly`, which regroups the list
    // each time.
    return screen_.content->model ? static_cast<long>(screen_.content->model->videoListForDispaly().size()) : 0;
}

void QXVideoDetailRelatedSection::configure(const ui::TableViewCellPtr& cell, long row) const {
    if (auto videos = std::dynamic_pointer_cast<QXVideo_DetailVideoCell>(cell); videos && screen_.content->model)
        videos->setData(screen_.content->model->videoListForDispaly().at(static_cast<std::size_t>(row)));
}
