// The channel's teachers on the video detail: a row per pair
// ("QXVideo_DetailChannelUserCell"), filled but 0 points high, so never seen.
#pragma once

#include "video/QXVideoDetailSection.h"

class QXVideoDetailChannelUserSection : public QXVideoDetailSection {
public:
    using QXVideoDetailSection::QXVideoDetailSection;

    long rows() const override;
    std::string identifier() const override { return "QXVideo_DetailChannelUserCell"; }
    void configure(const ui::TableViewCellPtr& cell, long row) const override;
    double rowHeight(const ui::TableViewPtr&, const ui::IndexPath&) const override { return 0; }
};
