/*
 * Runs the chat session's connection cycle. Each connect builds a fresh Socket.IO client and
 * registers its handlers; on "connect" the session starts the heartbeat and logs in,
 * "login:success" sends "room:enter", and an accepted "room:enter:notify" marks the client as
 * entered and flushes the kept texts. Pushed messages collect in arrived_ and reach the delegate
 * in one main-thread pass. A "disconnect" schedules the next client through reconnectTimer_, with
 * reconnectDelay_ doubling up to its cap and reset on entry. clientEntered_ gates the room emits
 * and is cleared whenever the current client is replaced, leaves or is lost.
 */
#include "live/chat/QXLiveChatListViewModel.h"

#include <algorithm>
#include <utility>

#include "live/LiveCount.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

QD_REGISTER_CLASS(QXLiveChatListViewModel);

namespace {

// The first item of an event read as the JSON text of an object; nil otherwise.
fnd::Value firstObject(const fnd::Array& items) {
    // Nil when there is no item, the first item is no text, or its JSON parses to anything but a
    // dictionary, so callers only test for nil or a missing key.
    if (items.empty() || !items[0].isText()) return {};
    fnd::Value object = fnd::json::parse(items[0].text());
    return object.isDictionary() ? object : fnd::Value();
}

// Falls back to "{}" when writing fails, so an emit always carries the text of a JSON object.
std::string jsonText(const fnd::Dictionary& object) { return fnd::json::write(fnd::Value(object)).value_or("{}"); }

}  // namespace

std::shared_ptr<QXLiveChatListViewModel> QXLiveChatListViewModel::initWithURL(std::string url,
                                                                              std::optional<std::string> userid,
                                                                              std::optional<std::string> nickName,
                                                                              long long type, long long roomId,
                                                                              std::optional<std::string> iconName) {
    auto session = std::make_shared<QXLiveChatListViewModel>();
    session->url = std::move(url);
    session->userId = std::move(userid);
    session->nickName = std::move(nickName);
    session->type = type;
    session->roomId = roomId;
    session->iconName = std::move(iconName);
    session->enterRoomSucsess = false;
    // Connects with the flag false, so this first client hands on "room:last:message" and
    // "room:lesson:end".
    session->connectAndEnterChatRoom(false);
    return session;
}

QXLiveChatListViewModel::~QXLiveChatListViewModel() {
    // The room is gone: leave, stop every timer, and let the client go.
    if (socket && clientEntered_) emitOne("room:leave", "{}");
    stopHeartbeat();
    // Invalidating the reconnection timer keeps a waiting reconnection from firing into a session
    // that is gone.
    if (reconnectTimer_) reconnectTimer_->invalidate();
    if (socket) socket->disconnect();
}

void QXLiveChatListViewModel::connectAndEnterChatRoom(bool isReconnect) {
    // The old client's heartbeat and any waiting reconnection are cleared first, so at most one of
    // each runs, whichever path asked for the new client.
    stopHeartbeat();
    if (reconnectTimer_) reconnectTimer_->invalidate();
    reconnectTimer_.reset();

    // The new client has entered nothing yet; texts sent from now on are kept until its own
    // "room:enter:notify" accepts it.
    clientEntered_ = false;
    fnd::Dictionary options{{"log", false}, {"forcePolling", true}};
    // Engine.IO 4 is requested only when the setting is exactly 4; any other value leaves the
    // client's default.
    if (fnd::Settings::shared().value("live.chatEngineIO").integerValue() == 4) options.set("EIO", 4);
    socket = sio::Client::create(url, options);
    // The handlers are registered before connect, so the client's first events already have a
    // listener.
    registerHandlers(isReconnect);
    socket->connect();
}

void QXLiveChatListViewModel::registerHandlers(bool isReconnect) {
    socket->on("connect", this, &QXLiveChatListViewModel::connected);
    socket->on("error", this, &QXLiveChatListViewModel::interrupted);
    socket->on("disconnect", this, &QXLiveChatListViewModel::disconnected);
    socket->on("room:size", this, &QXLiveChatListViewModel::roomSize);
    socket->on("room:message", this, &QXLiveChatListViewModel::roomMessage);
    socket->on("fail", this, &QXLiveChatListViewModel::failed);
    // Only the first client of a room hands these on; a reconnected one has
    // the messages already, and the lesson's end was told once.
    socket->on("room:last:message", this, [this, isReconnect](const fnd::Array& items) {
        if (!isReconnect) roomLastMessage(items);
    });
    socket->on("room:lesson:end", this, [this, isReconnect] {
        if (!isReconnect) lessonEnded();
    });
}

void QXLiveChatListViewModel::connected() {
    stopHeartbeat();
    // Repeats every kHeartbeatInterval (5.0 s). It starts on connect, before login, and is
    // replaced on each connect.
    timer = fnd::Timer::scheduled(kHeartbeatInterval, true, this, &QXLiveChatListViewModel::heartBeat);
    fnd::Dictionary login;
    if (userId) login.set("userId", *userId);
    login.set("type", type);
    if (iconName) login.set("iconName", *iconName);
    if (nickName) login.set("nickName", *nickName);
    emitOne("login", jsonText(login));
    // A refused login has no effect: no entry follows and clientEntered_ stays false, so texts go
    // on being kept.
    socket->on("login:failed", this, [] {});
    // Because this is once, the chain login:success, then room:enter, then room:enter:notify runs
    // a single time per connect.
    socket->once("login:success", this, &QXLiveChatListViewModel::loggedIn);
}

void QXLiveChatListViewModel::loggedIn() {
    emitOne("room:enter", jsonText(fnd::Dictionary{{"roomId", roomId}}));
    socket->once("room:enter:notify", this, &QXLiveChatListViewModel::enterNotified);
}

void QXLiveChatListViewModel::enterNotified(const fnd::Array& items) {
    // A reply that is no JSON object, or has no "respCode", is a refusal.
    fnd::Value reply = firstObject(items);
    const fnd::Value& code = reply["respCode"];
    // Only the text "000" counts; a number 0 or the text "0" leaves the client outside the room.
    if (!code.isText() || code.text() != "000") return;
    enterRoomSucsess = true;
    clientEntered_ = true;
    // Entry resets the back-off, so the next lost connection waits 1 s again.
    reconnectDelay_ = kFirstReconnectDelay;
    // The kept texts are flushed after clientEntered_ is set, so they are emitted rather than kept
    // again, and before the delegate hears of the entry.
    sendKept();
    if (auto listener = delegate.lock()) listener->didEnterRoomSuccess();
}

void QXLiveChatListViewModel::sendChatMessage(const std::string& text) {
    if (clientEntered_) {
        emitOne("room:message", jsonText(fnd::Dictionary{{"roomId", roomId}, {"contentType", 1}, {"content", text}}));
        return;
    }
    // With 20 texts already waiting, a 21st is logged and dropped, and the 20 keep their order.
    if (kept_.size() >= kMaxKeptMessages) {
        fnd::log("QXLiveChatListViewModel: %ld texts wait for the room already; this one is not kept",
                 static_cast<long>(kept_.size()));
        return;
    }
    kept_.push_back(text);
}

void QXLiveChatListViewModel::sendKept() {
    std::deque<std::string> waiting;
    // Swapping first empties kept_, so sendChatMessage can keep a text again without touching the
    // deque being walked.
    waiting.swap(kept_);
    for (const auto& text : waiting) sendChatMessage(text);
}

void QXLiveChatListViewModel::quitLiveChat() {
    if (clientEntered_) emitOne("room:leave", "{}");
    clientEntered_ = false;
    stopHeartbeat();
}

void QXLiveChatListViewModel::reConnectAndEnterChatRoom() {
    quitLiveChat();
    // A reconnection already waiting keeps its time: asking again does not
    // make the session knock sooner, nor later.
    if (reconnectTimer_ && reconnectTimer_->isValid()) return;
    scheduleReconnect();
}

void QXLiveChatListViewModel::scheduleReconnect() {
    if (socket) socket->disconnect();
    double delay = reconnectDelay_;
    // The delay used now is the current one, and the next one doubles up to 15 s: 1, 2, 4, 8, then
    // 15 (not 16) and 15 after that, until an entry resets it.
    reconnectDelay_ = std::min(reconnectDelay_ * 2, kLongestReconnectDelay);
    // A one-shot timer. Its connect uses the flag true, so the new client ignores the last
    // messages and the lesson's end.
    reconnectTimer_ = fnd::Timer::scheduled(delay, false, this, [this] { connectAndEnterChatRoom(true); });
}

void QXLiveChatListViewModel::heartBeat() {
    if (socket) emitOne("heartbeat", "{}");
}

void QXLiveChatListViewModel::roomSize(const fnd::Array& items) {
    fnd::Value reply = firstObject(items);
    // A reply without "size", or no object at all, is ignored silently; only a value that is
    // present but refused is logged.
    if (reply["size"].isNil()) return;
    const auto size = liveCount(reply["size"]);
    if (!size) {
        fnd::log("QXLiveChatListViewModel: a room size of %@ is refused", reply["size"].stringValue());
        return;
    }
    if (auto listener = delegate.lock()) listener->didRoomSizeChanged(*size);
}

void QXLiveChatListViewModel::roomMessage(const fnd::Array& items) {
    if (items.empty() || !items[0].isText()) return;
    arrived_.push_back(items[0].text());
    // At most kMostHandedOn (500) texts wait: the 501st pushes out the oldest and counts it in
    // passedOver_.
    if (arrived_.size() > kMostHandedOn) {
        arrived_.pop_front();
        ++passedOver_;
    }
    // One hand-on runs per burst; later texts join arrived_ until it runs.
    if (handOnQueued_) return;
    handOnQueued_ = true;
    // After the rest of the payload this one came in.
    fnd::dispatchAsyncMain(this, &QXLiveChatListViewModel::handOnMessages);
}

void QXLiveChatListViewModel::handOnMessages() {
    // The flag is cleared first, so a text that arrives after this pass queues a new one.
    handOnQueued_ = false;
    std::deque<std::string> texts;
    texts.swap(arrived_);
    // The buffer and the count are taken even when there is no delegate, so they are dropped
    // rather than piling up.
    const long long passed = std::exchange(passedOver_, 0);
    auto listener = delegate.lock();
    if (!listener) return;
    if (passed > 0) listener->didPassOverMessages(passed);
    for (const auto& text : texts) {
        // A text that reads as no message object is skipped without notice.
        if (auto message = QXLiveChatMessageComesModel::objectWithJSONText(text)) listener->didNewMessageComes(message);
    }
}

void QXLiveChatListViewModel::roomLastMessage(const fnd::Array& items) {
    fnd::Value reply = firstObject(items);
    if (reply.isNil()) return;
    const fnd::Value& data = reply["data"];
    // A "data" that is no array reads as empty, and a "size" that liveCount refuses reads as 0.
    if (auto listener = delegate.lock())
        listener->didRoomLastMessageComes_leftMsgCount(data.isArray() ? data.array() : fnd::Array(),
                                                       liveCount(reply["size"]).value_or(0));
}

void QXLiveChatListViewModel::lessonEnded() {
    if (auto listener = delegate.lock()) listener->didFinishedClass();
}

void QXLiveChatListViewModel::failed(const fnd::Array& items) {
    fnd::Value reply = firstObject(items);
    // Only a reply that is an object reaches the delegate.
    if (reply.isNil()) return;
    if (auto listener = delegate.lock()) listener->didFailedOccured(reply.dictionary());
}

void QXLiveChatListViewModel::disconnected() {
    stopHeartbeat();
    clientEntered_ = false;
    // The session knocks again by itself, ever later, until a client enters.
    scheduleReconnect();
    // The reconnection is scheduled before these reports, so the delegate hears of a session that
    // is already retrying.
    if (auto listener = delegate.lock()) {
        listener->didDisConnect();
        listener->didChatInterrupted();
    }
}

void QXLiveChatListViewModel::interrupted() {
    // It only reports; reconnections are scheduled only by disconnected and
    // reConnectAndEnterChatRoom.
    if (auto listener = delegate.lock()) listener->didChatInterrupted();
}

void QXLiveChatListViewModel::stopHeartbeat() {
    if (timer) timer->invalidate();
    timer.reset();
}

void QXLiveChatListViewModel::emitOne(const std::string& event, const std::string& item) {
    // Each event carries one item: the JSON text as a string, not a parsed object.
    socket->emit(event, {fnd::Value(item)});
}
