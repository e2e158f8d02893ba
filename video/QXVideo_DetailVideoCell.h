// A row of videos in the detail: "QXVideo_DetailVideoListCell" holds one
// (recommended videos), "QXVideo_DetailVideoDoubleCell" two (related
// videos), as tiles of QXVideoTilesCell; the comments read "(%@人评论)". A
// one-video row of the two-video prototype hides its second half.
#pragma once

#include <string>

#include "video/QXVideoTilesCell.h"

class QXVideo_DetailVideoCell : public QXVideoTilesCell {
protected:
    std::string commentText(const QXVideoModel& video) const override;
    void tilesFilled() override;
};
