#include "video/QXVideo_DetailVideoCell.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "platform/netimage/URLImage.h"
#include "video/OutletCollections.h"
#include "video/PairRow.h"

QD_REGISTER_UI_CLASS(QXVideo_DetailVideoCell);

void QXVideo_DetailVideoCell::setData(const std::vector<QXVideoModelPtr>& videos) {
    models = videos;
    for (std::size_t i = 0; i < models.size(); ++i) {
        const auto& video = models[i];
        if (!video) continue;
        if (auto view = outlets::at(iconView, i)) {
            netimage::setImageWithURL(view, textfields::textOrEmpty(video->videoScreenshot),
                                      ui::Image::imageNamed(kCoverPlaceholder));
        }
        outlets::setText(titleLabel, i, textfields::textOrEmpty(video->videoTitle));
        outlets::setText(commentLabel, i, fnd::format("(%@人评论)", textfields::countOrZero(video->commentCount)));
        outlets::setText(evaluateLabel, i, fnd::format("%0.1f", static_cast<double>(video->evaluate)));
        outlets::setText(durationLabel, i, textfields::textOrEmpty(video->durationFormated()));
        outlets::setText(voteLabel, i, fnd::format("%@次", textfields::countOrZero(video->playCount)));
        if (auto control = outlets::at(controlView, i)) control->userObject = fnd::Value(video);
    }
    pairrow::showHalves(controlView, models.size());
}
