// The title row of the video detail: one row ("QXVideo_DetailTitleCell")
// with the detail's video, or the video given while there is none; a tap
// opens the intro panel over the table.
#pragma once

#include "video/QXVideoDetailSection.h"

class QXVideoDetailTitleSection : public QXVideoDetailSection {
public:
    using QXVideoDetailSection::QXVideoDetailSection;

    long rows() const override { return 1; }
    std::string identifier() const override { return "QXVideo_DetailTitleCell"; }
    void configure(const ui::TableViewCellPtr& cell, long row) const override;
    void select(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) override;
};
