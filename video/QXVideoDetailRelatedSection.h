// The related videos of the video detail, under "相关视频": a row per pair
// ("QXVideo_DetailVideoDoubleCell"); a tap on a tile plays its video in
// place, a tap on the row elsewhere does nothing.
#pragma once

#include "video/QXVideoDetailSection.h"

class QXVideoDetailRelatedSection : public QXVideoDetailSection {
public:
    using QXVideoDetailSection::QXVideoDetailSection;

    long rows() const override;
    std::string identifier() const override { return "QXVideo_DetailVideoDoubleCell"; }
    void configure(const ui::TableViewCellPtr& cell, long row) const override;
    void wire(const ui::TableViewCellPtr& cell) const override { wireVideoTiles(cell); }

protected:
    std::optional<std::string> title() const override { return "相关视频"; }
};
