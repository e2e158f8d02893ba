#include "home/QXMain_RootVideoCell.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "platform/netimage/URLImage.h"

QD_REGISTER_UI_CLASS(QXMain_RootVideoCell);

namespace {

template <class T>
std::shared_ptr<T> at(const std::vector<std::weak_ptr<T>>& outlets, std::size_t position) {
    return position < outlets.size() ? outlets[position].lock() : nullptr;
}

void setText(const std::vector<std::weak_ptr<ui::Label>>& outlets, std::size_t position, const std::string& text) {
    if (auto label = at(outlets, position)) label->setText(text);
}

}  // namespace

void QXMain_RootVideoCell::outlets(ui::OutletTable<QXMain_RootVideoCell>& table) {
    table.outlet("iconView", &QXMain_RootVideoCell::iconView)
        .outlet("titleLabel", &QXMain_RootVideoCell::titleLabel)
        .outlet("durationLabel", &QXMain_RootVideoCell::durationLabel)
        .outlet("voteLabel", &QXMain_RootVideoCell::voteLabel)
        .outlet("commentLabel", &QXMain_RootVideoCell::commentLabel)
        .outlet("evaluateLabel", &QXMain_RootVideoCell::evaluateLabel)
        .outlet("controlView", &QXMain_RootVideoCell::controlView);
}

void QXMain_RootVideoCell::setData(const std::vector<QXVideoModelPtr>& videos) {
    models = videos;
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (models[i]) fill(i, *models[i]);
    }
}

void QXMain_RootVideoCell::fill(std::size_t position, QXVideoModel& video) {
    if (auto view = at(iconView, position)) {
        auto placeholder = ui::Image::imageNamed(kPlaceholderImage);
        std::string url = textfields::textOrEmpty(video.videoScreenshot);
        // Also for no address: a reused view must drop the download it started for another row.
        netimage::setImageWithURL(view, url, placeholder);
    }
    setText(titleLabel, position, textfields::textOrEmpty(video.videoTitle));
    setText(commentLabel, position, textfields::countOrEmpty(video.commentCount));
    setText(evaluateLabel, position, fnd::format("%0.1f", static_cast<double>(video.evaluate)));
    setText(durationLabel, position, textfields::textOrEmpty(video.durationFormated()));
    setText(voteLabel, position, textfields::countOrZero(video.playCount) + "次");
    if (auto control = at(controlView, position)) control->userObject = fnd::Value(models[position]);
}
