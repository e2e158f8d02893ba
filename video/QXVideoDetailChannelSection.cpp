#include "video/QXVideoDetailChannelSection.h"

#include "video/QXVideo_DetailChannelCell.h"
#include "video/QXVideo_DetailViewController.h"

void QXVideoDetailChannelSection::configure(const ui::TableViewCellPtr& cell, long) const {
    if (auto channel = std::dynamic_pointer_cast<QXVideo_DetailChannelCell>(cell))
        channel->setData(screen_.content->model);
}
