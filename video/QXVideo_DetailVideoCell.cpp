/*
 * Fills the detail's one- and two-video rows: each tile's comment count reads "(N人评论)", and
 * tilesFilled sizes the row to its tiles.
 */
#include "video/QXVideo_DetailVideoCell.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "video/PairRow.h"

QD_REGISTER_UI_CLASS(QXVideo_DetailVideoCell);

std::string QXVideo_DetailVideoCell::commentText(const QXVideoModel& video) const {
    // A missing comment count reads as zero, so the tile shows "(0人评论)", never an empty count.
    return fnd::format("(%@人评论)", textfields::countOrZero(video.commentCount));
}

// Passes the number of models to pairrow, which shows or hides the second half of the two-video
// prototype.
void QXVideo_DetailVideoCell::tilesFilled() { pairrow::showHalves(controlView, models.size()); }
