/*
 * Shows the channel of a video detail and runs its follow toggle. A tap goes through the toggle
 * gate under "follow" and the channel id, and sends the state the user is in now. On success the
 * answer flips the state and the fans count on the shared detail record, then refills the row if
 * it still shows that record. A failure shows a message on the key window. For some errors it
 * reads the detail again, and the screen's reading order decides whether that fresh state may
 * replace the one shown.
 */
#include "video/QXVideo_DetailChannelCell.h"

#include "core/TextFields.h"
#include "platform/netimage/URLImage.h"
#include "video/OutletCollections.h"
#include "video/QXVideoKeyWindowHUD.h"
#include "video/QXVideoToggleGate.h"
#include "video/QXVideo_ViewModel.h"

QD_REGISTER_UI_CLASS(QXVideo_DetailChannelCell);

namespace {

std::string videoIdOfDetail(const QXVideoDetailModelPtr& detail) {
    // Empty when the detail has no video, in which case readStateAgain sends no reading.
    return detail->video ? textfields::textOrEmpty(detail->video->videoId) : std::string();
}

}  // namespace

void QXVideo_DetailChannelCell::setData(const QXVideoDetailModelPtr& detail) {
    model = detail;
    // A null detail or channel fills the row with an empty name, "0粉丝" and the placeholder avatar.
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
    // When detailFirst is set and returns true, the tap stops before anything is sent.
    if (detailFirst && detailFirst()) return;
    const std::string channelId = textfields::textOrEmpty(detail->channel->channelId);
    auto ticket = QXVideoToggleGate::begin("follow", channelId);
    // A follow of this channel is already out, so this tap is dropped.
    if (!ticket) return;
    auto me = self<QXVideo_DetailChannelCell>();
    QXVideo_ViewModel::sharedViewModel()->requestToSubscribeChannelWithChannelId(
        channelId, detail->subscibeStatus,
        [me, detail, ticket](const ServerAnswer& answer) { me->subscribeAnswered(detail, ticket, answer); });
}

void QXVideo_DetailChannelCell::subscribeAnswered(const QXVideoDetailModelPtr& detail,
                                                  const QXVideoToggleGate::TicketPtr& ticket,
                                                  const ServerAnswer& answer) {
    // Landed first, so the button is free again on every path, including the failure return.
    ticket->land();
    if (!answer) {
        videohud::showOnKeyWindow(QXVideo_ViewModel::failureText(answer.error()));
        if (QXVideo_ViewModel::readsFlagAgain(answer.error())) readStateAgain(detail);
        return;
    }
    // Marks a toggle answered for this video, so a reading sent before now cannot overwrite the
    // new state.
    readings->changeAnswered(videoIdOfDetail(detail));
    detail->subscibeStatus = !detail->subscibeStatus;
    auto& fans = detail->channel->fansCount;
    // Fans never drop below 0: unfollowing at 0 leaves 0.
    if (detail->subscibeStatus) ++fans;
    else if (fans > 0) --fans;
    // The row may show another record by now; the record changed all the same.
    if (model == detail) setData(detail);
}

void QXVideo_DetailChannelCell::readStateAgain(const QXVideoDetailModelPtr& detail) {
    const std::string videoId = videoIdOfDetail(detail);
    if (videoId.empty()) return;
    auto me = self<QXVideo_DetailChannelCell>();
    auto order = readings;
    // The ticket is taken before sending, so any toggle or reading answered later makes this
    // reading stale.
    auto ticket = order->sending(videoId);
    QXVideo_ViewModel::sharedViewModel()->requestGetVideoDetailWithVideoId(
        videoId, [me, detail, order, ticket](const ServerAnswer& answer) {
            auto fresh = answer ? QXVideo_ViewModel::detailOf(answer->data()) : nullptr;
            // Not read: the state stays, and the next tap is answered by the server again.
            if (!fresh) return;
            // Older than a toggle answered since, or than a reading taken since: the state shown is newer.
            if (!order->take(ticket)) return;
            detail->subscibeStatus = fresh->subscibeStatus;
            // The fans count is copied only when both records have a channel; otherwise only the
            // follow state changes.
            if (detail->channel && fresh->channel) detail->channel->fansCount = fresh->channel->fansCount;
            if (me->model == detail) me->setData(detail);
        });
}
