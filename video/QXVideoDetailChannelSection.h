// The channel row of the video detail: one row ("QXVideo_DetailChannelCell")
// with the detail record (the cell follows the channel by itself, once the
// screen has said its detail is the video shown's).
#pragma once

#include "video/QXVideoDetailSection.h"

class QXVideoDetailChannelSection : public QXVideoDetailSection {
public:
    using QXVideoDetailSection::QXVideoDetailSection;

    long rows() const override { return 1; }
    std::string identifier() const override { return "QXVideo_DetailChannelCell"; }
    void configure(const ui::TableViewCellPtr& cell, long row) const override;
};
