// One row of recommended videos in the home table: prototype
// "QXMain_RootVideoOneCell" holds one video, "QXMain_RootVideoDoubleCell"
// two, as tiles of QXVideoTilesCell; the comment count is written bare
// (nothing for none). The home screen wires the tap areas to its
// open-video action.
#pragma once

#include <string>

#include "video/QXVideoTilesCell.h"

class QXMain_RootVideoCell : public QXVideoTilesCell {
protected:
    std::string commentText(const QXVideoModel& video) const override;
};
