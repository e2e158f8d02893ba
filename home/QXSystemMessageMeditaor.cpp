/*
 * Turns the two go-to notifications into proxy requests. When a record arrives, it builds a live
 * room screen, gives it the record and pushes it on the current navigation controller. Refusals
 * and failures become toasts on the view component; a room the server does not allow gets an alert
 * instead.
 */
#include "home/QXSystemMessageMeditaor.h"

#include "core/NavigationAccess.h"
#include "core/WQClient.h"
#include "home/QXSystemMessageProxy.h"
#include "core/ScreenFactory.h"
#include "live/LiveRoomPage.h"
#include "platform/mvc/Notification.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Toast.h"

QD_REGISTER_CLASS(QXSystemMessageMeditaor);

namespace {

std::shared_ptr<QXSystemMessageProxy> messageProxy() {
    // The proxy is looked up by name on each notification; if none is registered, the notification
    // is ignored.
    return WQClient::sharedWQClient()->retrieveProxyAs<QXSystemMessageProxy>("QXSystemMessageProxy");
}

// The live room is the live feature's screen, made by its class name.
constexpr const char* kRoomClass = "QXLiveViewController";

// A new room on the address, or nothing (the miss reported).
std::shared_ptr<ui::ViewController> roomOn(const std::string& url, LiveRoomPage*& page) {
    // `page` is used only after this null check, when a room was made.
    auto room = screens::makeScreenAnswering(kRoomClass, page);
    if (room) page->setLiveUrl(url);
    return room;
}

void pushRoom(const std::shared_ptr<ui::ViewController>& room) {
    auto access = NavigationAccess::current();
    auto navigation = access ? access->curNavigationController() : nullptr;
    // Without a navigation controller the room is built but never shown.
    if (navigation) navigation->pushViewController(room, true);
}

}  // namespace

void QXSystemMessageMeditaor::handleNotification(const mvc::Notification& notification) {
    auto proxy = messageProxy();
    if (!proxy) return;
    if (notification.name() == kGotoLive) {
        // The notification body goes to the server as the lesson id.
        proxy->requestEnterRoomData(notification.body(),
                                    fnd::bindToOwner<const QXLiveLivePlayModelPtr&, const std::string&>(
                                        this, &QXSystemMessageMeditaor::roomArrived));
    } else if (notification.name() == kGotoPlayBack) {
        proxy->requestPlaybackRoomData(
            notification.body(), fnd::bindToOwner<const std::shared_ptr<QXLivePlaybackModel>&, const std::string&>(
                                     this, &QXSystemMessageMeditaor::playbackArrived));
    }
}

void QXSystemMessageMeditaor::roomArrived(const QXLiveLivePlayModelPtr& room, const std::string& text) {
    // No record means the request was refused or failed, so only its text is toasted.
    if (!room) return showToast(text);
    // An allow of 0 shows the alert and opens no room.
    if (room->allow == 0) {
        ui::AlertView::make("系统提示", "当前不允许进入直播房间", nullptr, "好的")->show();
        return;
    }
    LiveRoomPage* page = nullptr;
    // The room gets the live player address first, then the whole play record.
    auto screen = roomOn(room->livePlayerUrl, page);
    if (!screen) return;
    page->setPlayModel(room);
    pushRoom(screen);
}

void QXSystemMessageMeditaor::playbackArrived(const std::shared_ptr<QXLivePlaybackModel>& playback,
                                              const std::string& text) {
    if (!playback) return showToast(text);
    LiveRoomPage* page = nullptr;
    // A recording with no lesson opens the room on an empty address.
    auto screen = roomOn(playback->lesson ? playback->lesson->playbakUrl : "", page);
    if (!screen) return;
    page->setPlayBackModel(playback);
    pushRoom(screen);
}

// A failed request says the network is weak; a refusal gives the server's text.
void QXSystemMessageMeditaor::showToast(const std::string& text) const {
    // If the view component is not a view, no toast appears.
    auto view = std::dynamic_pointer_cast<ui::View>(viewComponent());
    if (!view) return;
    // The proxy's failure text and an empty text both become the weak-network text; a server's own
    // refusal text shows as given, centred for two seconds.
    const std::string shown = text == QXSystemMessageProxy::kFailed || text.empty() ? kNetworkWeak : text;
    ui::makeToast(view, shown, 2.0, ui::ToastPosition::Center);
}
