// The recommended videos of the video detail, under "推荐视频": a row per
// video ("QXVideo_DetailVideoListCell"); a tap on the row or its tile plays
// the video in place.
#pragma once

#include "video/QXVideoDetailSection.h"

class QXVideoDetailRecommendSection : public QXVideoDetailSection {
public:
    using QXVideoDetailSection::QXVideoDetailSection;

    long rows() const override;
    std::string identifier() const override { return "QXVideo_DetailVideoListCell"; }
    void configure(const ui::TableViewCellPtr& cell, long row) const override;
    void wire(const ui::TableViewCellPtr& cell) const override { wireVideoTiles(cell); }
    void select(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) override;

protected:
    std::optional<std::string> title() const override { return "推荐视频"; }
};
