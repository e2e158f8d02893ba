/*
 * Fills the single channel row with the screen's detail record, its reading order, and a getter
 * for whether the screen reads its detail first.
 */
#include "video/QXVideoDetailChannelSection.h"

#include "platform/foundation/OwnerBoundAnswer.h"
#include "video/QXVideo_DetailChannelCell.h"
#include "video/QXVideo_DetailViewController.h"

void QXVideoDetailChannelSection::configure(const ui::TableViewCellPtr& cell, long) const {
    auto channel = std::dynamic_pointer_cast<QXVideo_DetailChannelCell>(cell);
    if (!channel) return;
    channel->setData(screen_.content->model);
    // The getter asks the screen each time through a binding to it, and answers false once the
    // screen is gone.
    channel->detailFirst = fnd::bindToOwnerOr<>(&screen_, false, &QXVideo_DetailViewController::readDetailFirst);
    channel->readings = screen_.content->readings;
}
