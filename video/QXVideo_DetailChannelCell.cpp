#include "video/QXVideo_DetailChannelCell.h"

#include "core/TextFields.h"
#include "platform/netimage/URLImage.h"
#include "video/OutletCollections.h"
#include "video/QXVideoKeyWindowHUD.h"
#include "video/QXVideoToggleGate.h"
#include "video/QXVideo_ViewModel.h"

QD_REGISTER_UI_CLASS(QXVideo_DetailChannelCell);

void QXVideo_DetailChannelCell::setData(const QXVideoDetailModelPtr& detail) {
    model = detail;
    auto channel = detail ? detail->channel : nullptr;
    if (auto view = iconView.lock()) {
        netimage::setImageWithURL(view, channel ? textfields::textOrEmpty(channel->icon) : std::string(),
                                  ui::Image::imageNamed(kAvatarPlaceholder));
    }
    outlets::setText(titleLabel, channel ? textfields::textOrEmpty(channel->channelName) : std::string());
    // The count is unsigned 64-bit: written whole, never through a narrower integer.
    outlets::setText(fansLabel, std::to_string(channel ? channel->fansCount : 0) + "粉丝");
    if (auto button = subscibeButton.lock()) {
        button->setSelected(detail && detail->subscibeStatus);
        button->addTarget(self<QXVideo_DetailChannelCell>(), &QXVideo_DetailChannelCell::onSubscribe,
                          ui::ControlEvent::TouchUpInside);
    }
}

void QXVideo_DetailChannelCell::onSubscribe(const fnd::ObjectPtr&) {
    auto detail = model;
    if (!detail || !detail->channel) return;
    if (detailFirst && detailFirst()) return;
    const std::string channelId = textfields::textOrEmpty(detail->channel->channelId);
    auto ticket = QXVideoToggleGate::begin("follow", channelId);
    if (!ticket) return;
    auto me = self<QXVideo_DetailChannelCell>();
    QXVideo_ViewModel::sharedViewModel()->requestToSubscribeChannelWithChannelId(
        channelId, detail->subscibeStatus,
        [me, detail, ticket](const ServerAnswer& answer) { me->subscribeAnswered(detail, ticket, answer); });
}

void QXVideo_DetailChannelCell::subscribeAnswered(const QXVideoDetailModelPtr& detail,
                                                  const QXVideoToggleGate::TicketPtr& ticket,
                                                  const ServerAnswer& answer) {
    if (!answer) {
        videohud::showOnKeyWindow(QXVideo_ViewModel::failureText(answer.error()));
        if (QXVideo_ViewModel::readsFlagAgain(answer.error())) readStateAgain(detail, ticket);
        return;
    }
    detail->subscibeStatus = !detail->subscibeStatus;
    auto& fans = detail->channel->fansCount;
    if (detail->subscibeStatus) ++fans;
    else if (fans > 0) --fans;
    // The row may show another record by now; the record changed all the same.
    if (model == detail) setData(detail);
}

void QXVideo_DetailChannelCell::readStateAgain(const QXVideoDetailModelPtr& detail,
                                               const QXVideoToggleGate::TicketPtr& ticket) {
    const std::string videoId = detail->video ? textfields::textOrEmpty(detail->video->videoId) : std::string();
    if (videoId.empty()) return;
    auto me = self<QXVideo_DetailChannelCell>();
    // The ticket rides with the read: a tap meanwhile would send the stale state once more.
    QXVideo_ViewModel::sharedViewModel()->requestGetVideoDetailWithVideoId(
        videoId, [me, detail, ticket](const ServerAnswer& answer) {
            auto fresh = answer ? QXVideo_ViewModel::detailOf(answer->data()) : nullptr;
            // Not read: the state stays, and the next tap is answered by the server again.
            if (!fresh) return;
            detail->subscibeStatus = fresh->subscibeStatus;
            if (detail->channel && fresh->channel) detail->channel->fansCount = fresh->channel->fansCount;
            if (me->model == detail) me->setData(detail);
        });
}
