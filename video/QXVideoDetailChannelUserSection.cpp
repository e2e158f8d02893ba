/*
 * Counts and fills the channel-user rows from the detail's display list. channelUserListForDispaly
 * is called each time rather than kept.
 */
#include "video/QXVideoDetailChannelUserSection.h"

#include "video/QXVideo_DetailChannelUserCell.h"
#include "video/QXVideo_DetailViewController.h"

long QXVideoDetailChannelUserSection::rows() const {
    return screen_.content->model ? static_cast<long>(screen_.content->model->channelUserListForDispaly().size()) : 0;
}

// Count and fill read the same list, so a counted row stays in range unless the record changes
// between the two calls.
void QXVideoDetailChannelUserSection::configure(const ui::TableViewCellPtr& cell, long row) const {
    if (auto users = std::dynamic_pointer_cast<QXVideo_DetailChannelUserCell>(cell); users && screen_.content->model)
        users->setData(screen_.content->model->channelUserListForDispaly().at(static_cast<std::size_t>(row)));
}
