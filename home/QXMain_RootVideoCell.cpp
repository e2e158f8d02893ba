/*
 * Overrides the tiles' comment text with the bare count from textfields::countOrEmpty.
 */
#include "home/QXMain_RootVideoCell.h"

#include "core/TextFields.h"

QD_REGISTER_UI_CLASS(QXMain_RootVideoCell);

std::string QXMain_RootVideoCell::commentText(const QXVideoModel& video) const {
    return textfields::countOrEmpty(video.commentCount);
}
