/*
 * Shows a video's title in the detail's title row, keeping the record in model; a null record
 * leaves the title empty.
 */
#include "video/QXVideo_DetailTitleCell.h"

#include "core/TextFields.h"
#include "video/OutletCollections.h"

QD_REGISTER_UI_CLASS(QXVideo_DetailTitleCell);

void QXVideo_DetailTitleCell::setData(const QXVideoModelPtr& video) {
    model = video;
    outlets::setText(titleLabel, video ? textfields::textOrEmpty(video->videoTitle) : std::string());
}
