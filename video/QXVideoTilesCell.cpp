/*
 * Fills a row of tiles from a list of videos. Each non-null video i fills element i of every
 * outlet collection, and then the row's tilesFilled hook runs. Null entries, and tiles past the
 * list's end, keep whatever a reused cell showed before, unless the hook deals with them.
 */
#include "video/QXVideoTilesCell.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "platform/netimage/URLImage.h"
#include "video/OutletCollections.h"

QD_REGISTER_OUTLETS(QXVideoTilesCell);

void QXVideoTilesCell::setData(const std::vector<QXVideoModelPtr>& videos) {
    // The list is kept as given, nulls included, so a row can look at its videos after filling.
    models = videos;
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (models[i]) fill(i, models[i]);
    }
    tilesFilled();
}

void QXVideoTilesCell::fill(std::size_t position, const QXVideoModelPtr& video) {
    if (auto view = outlets::at(iconView, position)) {
        // Also for no address: a reused view must drop the download it started for another row.
        netimage::setImageWithURL(view, textfields::textOrEmpty(video->videoScreenshot),
                                  ui::Image::imageNamed(kCoverPlaceholder));
    }
    outlets::setText(titleLabel, position, textfields::textOrEmpty(video->videoTitle));
    outlets::setText(commentLabel, position, commentText(*video));
    // The rating is written with one decimal: 4.5 shows as "4.5".
    outlets::setText(evaluateLabel, position, fnd::format("%0.1f", static_cast<double>(video->evaluate)));
    outlets::setText(durationLabel, position, textfields::textOrEmpty(video->durationFormated()));
    // This label shows the play count, not the votes: a count of 120 shows as "120次".
    outlets::setText(voteLabel, position, fnd::format("%@次", textfields::countOrZero(video->playCount)));
    // The tap area carries the video, so the screen's action can tell which tile was tapped.
    if (auto control = outlets::at(controlView, position)) control->userObject = fnd::Value(video);
}
