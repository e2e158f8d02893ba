// The action bar of the video detail: one row ("QXVideo_DetailCommandCell")
// whose captions read "赞 (%@)" or "已赞 (%@)" with the likes, "收藏" or
// "已收藏", and "评论 (%@)" with the comment count; its like and favourite
// buttons are selected by the user's flags, and its four buttons are wired
// to the screen's like, favourite, comment and share.
#pragma once

#include "video/QXVideoDetailSection.h"

class QXVideoDetailCommandSection : public QXVideoDetailSection {
public:
    using QXVideoDetailSection::QXVideoDetailSection;

    long rows() const override { return 1; }
    std::string identifier() const override { return "QXVideo_DetailCommandCell"; }
    void configure(const ui::TableViewCellPtr& cell, long row) const override;
};
