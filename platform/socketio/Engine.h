// Internal to the client: one Engine.IO session over long-polling and the
// default namespace on it. Every member runs on the Clockwork thread; the
// public calls post there. What the owner must hear goes to the UI thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/net/Transport.h"
#include "platform/socketio/Framing.h"

namespace sio {

class Client;

struct EngineConfig {
    std::string origin;  // "http://127.0.0.1:8080"
    std::string path = "/socket.io/";
    int version = 3;
    bool log = false;
    double firstRetryDelay = 1.0;
    double longestRetryDelay = 15.0;
};

class Engine : public std::enable_shared_from_this<Engine> {
public:
    Engine(std::weak_ptr<Client> owner, EngineConfig config);

    // `epoch` tags what is delivered, so that the client can tell a later
    // session's events from an earlier one's.
    void connect(std::uint64_t epoch);
    void emit(std::string message);
    void disconnect();

private:
    enum class State { Idle, Opening, Open, Closing };

    void open();
    void handshakeDone(std::uint64_t session, const net::TransferResult& result);
    // Disconnected while the handshake was out: closes what the peer opened.
    void closeOpenedSession(const std::optional<Handshake>& handshake);
    void failAttempt(const std::string& reason);
    void poll();
    void pollDone(std::uint64_t session, const net::TransferResult& result);
    void flush();
    void postDone(std::uint64_t session, const net::TransferResult& result);
    void handle(const std::string& packet);
    void handleMessage(const std::string& message);
    void joined();
    void closeSession(const std::string& reason);
    // The peer left the namespace ("41"): the session is closed at the peer
    // too ("1"), which would otherwise hold it until its next poll or time-out.
    void closeAfterPeerLeft();
    void finish();

    void schedulePing();
    void armPingDeadline(double seconds);
    void cancelTimers();
    // Runs the member on the Clockwork thread after `seconds` while the session is the same one.
    void later(double seconds, std::uint64_t& timer, void (Engine::*member)());
    void pingNow();
    void pingTimedOut();

    // A transfer on the network layer's worker whose reply comes back here.
    std::uint64_t transfer(std::string method, std::string url, std::string body, double timeout,
                           void (Engine::*done)(std::uint64_t, const net::TransferResult&));
    std::string urlFor(bool withSid) const;
    // Why a reply ends the session; nothing for a good one.
    static std::optional<std::string> failureOf(const net::TransferResult& result);
    // Events go to the UI thread together: those of one payload in one block.
    void deliver(std::string event, fnd::Array items);
    void sendDeliveries();
    void note(const std::string& line) const;

    std::weak_ptr<Client> owner_;
    EngineConfig config_;
    std::uint64_t epoch_ = 0;

    State state_ = State::Idle;
    std::uint64_t session_ = 0;  // advances whenever a session opens or ends: older replies are stale
    std::string sid_;
    double pingInterval_ = 25.0;
    double pingTimeout_ = 20.0;
    bool joined_ = false;
    double retryDelay_ = 1.0;

    std::uint64_t pollTransfer_ = 0;    // 0: no poll out
    std::uint64_t postTransfer_ = 0;    // 0: no POST out
    std::vector<std::string> outbox_;   // engine packets for the next POST
    std::vector<std::string> waiting_;  // event messages made before the namespace was joined
    bool closeQueued_ = false;          // the engine's "1" has gone into a POST
    bool reopenAfterClose_ = false;     // connect() came while closing
    // Events for the UI thread not yet handed over; while a payload is read
    // they wait for its end.
    std::vector<std::pair<std::string, fnd::Array>> deliveries_;
    bool readingPayload_ = false;

    std::uint64_t pingTimer_ = 0;
    std::uint64_t pingDeadline_ = 0;
    std::uint64_t retryTimer_ = 0;
};

}  // namespace sio
