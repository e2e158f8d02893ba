// The related articles of the video detail, under "相关文章": a row per
// article ("QXVideo_DetailArticleCell"); a tap does nothing.
#pragma once

#include "video/QXVideoDetailSection.h"

class QXVideoDetailArticleSection : public QXVideoDetailSection {
public:
    using QXVideoDetailSection::QXVideoDetailSection;

    long rows() const override;
    std::string identifier() const override { return "QXVideo_DetailArticleCell"; }
    void configure(const ui::TableViewCellPtr& cell, long row) const override;

protected:
    std::optional<std::string> title() const override { return "相关文章"; }
};
