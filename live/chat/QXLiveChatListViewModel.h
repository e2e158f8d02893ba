// The chat session of one live room: opens the Socket.IO connection, logs the
// user in, enters the lesson's room, sends a heartbeat every 5.0 s on the run
// loop, sends the user's texts and reports what the server pushes to its
// delegate (the chat panel, which hands it the texts typed). UI thread only.
//
// On purpose:
// - A replaced client is disconnected and heard no more; the session
//   reconnects by itself after a "disconnect" (1 s, doubling up to 15 s, back
//   to 1 s once a client has entered), and never once the session is gone.
//   Going away (the room's end) leaves the room and disconnects the client.
// - Entry belongs to the current client: a text sent before that client has
//   entered is kept (at most 20, in order) and sent once it has; nothing is
//   emitted before an entry. `enterRoomSucsess` keeps its meaning: some
//   client of this session has entered once.
// - The login carries only what the user claims (type 2 is a teacher); the
//   peer's protocol has no token to add.
// - Messages are handed on together once the events that came with them
//   have been read (one turn of the UI thread for a payload of hundreds),
//   at most the newest kMostHandedOn of them; the older ones are only
//   counted (didPassOverMessages).
// - A "room:size" that is no count from 0 to kMostLiveCount is refused;
//   an older-message count that is none reads as 0.
// - A failed attempt ("error") and a lost connection are told as
//   didChatInterrupted, so that the room can say the chat is reconnecting.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "live/QXChatViewDelegate.h"
#include "live/chat/QXLiveChatListViewModelDelegate.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Timer.h"
#include "platform/socketio/Client.h"

class QXLiveChatListViewModel : public fnd::Object, public QXChatViewDelegate {
public:
    // Texts kept while the current client is outside the room.
    static constexpr std::size_t kMaxKeptMessages = 20;
    static constexpr double kHeartbeatInterval = 5.0;
    static constexpr double kFirstReconnectDelay = 1.0;
    static constexpr double kLongestReconnectDelay = 15.0;
    // More messages than a room shows at once: the chat panel keeps 500.
    static constexpr std::size_t kMostHandedOn = 500;

    // Stores the values and starts connecting (reconnection flag NO). A value
    // left out is left out of the login too, except the type. The client's
    // Engine.IO version comes from the setting "live.chatEngineIO" (3 unless set).
    static std::shared_ptr<QXLiveChatListViewModel> initWithURL(std::string url, std::optional<std::string> userid,
                                                                std::optional<std::string> nickName, long long type,
                                                                long long roomId, std::optional<std::string> iconName);
    ~QXLiveChatListViewModel() override;

    // Disconnects the current client and starts a fresh one.
    void connectAndEnterChatRoom(bool isReconnect);
    // Leaves, then connects a fresh client (reconnection flag YES) after the
    // back-off; nothing more when a reconnection waits already.
    void reConnectAndEnterChatRoom();
    // Emits "room:message" once the current client is in the room; kept until then.
    void sendChatMessage(const std::string& text);
    // A text typed in the chat panel: sent as sendChatMessage sends it.
    void didWillSendOneTextMessage(const std::string& text) override { sendChatMessage(text); }
    // "room:leave" when the current client is in the room; stops the heartbeat.
    void quitLiveChat();
    // The heartbeat's tick: "heartbeat" with "{}".
    void heartBeat();

    // The delay before the next reconnection.
    double nextReconnectDelay() const { return reconnectDelay_; }
    // Texts waiting for the current client's entry.
    const std::deque<std::string>& keptMessages() const { return kept_; }

    sio::ClientPtr socket;
    std::string url;
    std::shared_ptr<fnd::Timer> timer;
    std::optional<std::string> userId;
    std::optional<std::string> nickName;
    std::optional<std::string> iconName;
    long long type = 0;
    long long roomId = 0;
    bool enterRoomSucsess = false;
    std::weak_ptr<QXLiveChatListViewModelDelegate> delegate;

    QXLiveChatListViewModel() = default;

private:
    void registerHandlers(bool isReconnect);
    void connected();
    void loggedIn();
    void enterNotified(const fnd::Array& items);
    void roomSize(const fnd::Array& items);
    void roomMessage(const fnd::Array& items);
    void handOnMessages();
    void interrupted();
    void roomLastMessage(const fnd::Array& items);
    void lessonEnded();
    void failed(const fnd::Array& items);
    void disconnected();
    void scheduleReconnect();
    void stopHeartbeat();
    void emitOne(const std::string& event, const std::string& item);
    void sendKept();

    bool clientEntered_ = false;  // the current client is in the room
    double reconnectDelay_ = kFirstReconnectDelay;
    std::deque<std::string> kept_;
    std::shared_ptr<fnd::Timer> reconnectTimer_;  // while a reconnection waits
    std::deque<std::string> arrived_;             // message texts not yet handed on
    long long passedOver_ = 0;                    // older ones of them, only counted
    bool handOnQueued_ = false;
};
