/*
 * Drives one Engine.IO long-polling session and the default Socket.IO namespace on it, with the
 * work done on the Clockwork thread. connect, emit and disconnect post there. open sends the
 * handshake GET, and handshakeDone either starts the poll loop or retries with a growing delay.
 * pollDone decodes each payload into packets for handle and then polls again, while flush sends
 * outbox_ as one POST at a time and postDone sends the next. Each transfer and timer carries the
 * session_ number it began under, so replies of an ended session are dropped. Events for the owner
 * gather in deliveries_ and go to the main thread tagged with epoch_.
 */
#include "platform/socketio/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/net/URL.h"
#include "platform/socketio/Client.h"
#include "platform/socketio/Clockwork.h"
#include "platform/socketio/Framing.h"

namespace sio {

namespace {

// Transfer numbers of their own range, apart from the session managers'.
std::uint64_t nextTransferIdentifier() {
    // The pre-increment means the first number handed out is one past the start value.
    static std::atomic<std::uint64_t> counter{std::uint64_t{1} << 62};
    return ++counter;
}

// The cache buster "t": unique per request, as the peer's clients send one.
std::string cacheBuster() {
    static std::atomic<std::uint64_t> counter{0};
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Two URLs built in the same millisecond still differ by the counter, e.g. 1000-1 and 1000-2.
    return std::to_string(millis) + "-" + std::to_string(++counter);
}

// The poll waits longer than the peer may stay silent, so a quiet session
// ends by the ping rules and never by the HTTP time-out.
constexpr double kPollMargin = 5.0;
// Also the time-out of every POST, including the goodbye.
constexpr double kHandshakeTimeout = 20.0;

}  // namespace

// retryDelay_ reads config_ after it is moved in; this needs config_ to be declared before
// retryDelay_ in the class.
Engine::Engine(std::weak_ptr<Client> owner, EngineConfig config)
    : owner_(std::move(owner)), config_(std::move(config)), retryDelay_(config_.firstRetryDelay) {}

void Engine::connect(std::uint64_t epoch) {
    Clockwork::shared().post([self = shared_from_this(), epoch] {
        // Taken even when a session is already running, so later deliveries carry the new epoch.
        self->epoch_ = epoch;
        // A session still saying goodbye opens the next one when it is closed.
        if (self->state_ == State::Closing) self->reopenAfterClose_ = true;
        // Opening or Open: a second connect never starts a second handshake.
        if (self->state_ != State::Idle) return;
        // A connect asked for by the owner starts the backoff over.
        self->retryDelay_ = self->config_.firstRetryDelay;
        self->open();
    });
}

void Engine::emit(std::string message) {
    Clockwork::shared().post([self = shared_from_this(), message = std::move(message)]() mutable {
        // Messages emitted while Idle or before the join wait in waiting_ and go out from
        // joined().
        if (self->state_ == State::Closing) return;
        if (self->state_ == State::Open && self->joined_) {
            self->outbox_.push_back(std::move(message));
            self->flush();
        } else {
            self->waiting_.push_back(std::move(message));
        }
    });
}

void Engine::disconnect() {
    Clockwork::shared().post([self = shared_from_this()] {
        // Dropped so that a later connect does not send them.
        self->waiting_.clear();
        self->reopenAfterClose_ = false;
        // Opening with no transfer out means only the retry timer is waiting; that case falls
        // through to finish below.
        if (self->state_ == State::Opening && self->pollTransfer_ != 0) {
            // The peer may have opened the session already: cancelling the
            // handshake would leave it open there until its ping time-out.
            // Its answer names the session, which is then closed.
            self->cancelTimers();
            self->state_ = State::Closing;
            return;
        }
        // Idle, Opening between retries and a second disconnect while Closing all end here at
        // once.
        if (self->state_ != State::Open) {
            self->finish();
            return;
        }
        self->cancelTimers();
        // What the owner emitted goes out first, with the namespace's goodbye;
        // the engine's close follows in a POST of its own, as the peer reads
        // a payload's close before the namespace packets of that payload.
        if (self->joined_) self->outbox_.push_back("41");
        else self->outbox_.push_back("1");
        // When joined, postDone queues the "1" after the "41" POST succeeds; otherwise it is
        // already in this POST.
        self->closeQueued_ = !self->joined_;
        self->state_ = State::Closing;
        self->flush();
    });
}

void Engine::open() {
    state_ = State::Opening;
    // Replies to any earlier handshake become stale.
    ++session_;
    note("opening " + urlFor(false));
    pollTransfer_ = transfer("GET", urlFor(false), {}, kHandshakeTimeout, &Engine::handshakeDone);
}

void Engine::handshakeDone(std::uint64_t session, const net::TransferResult& result) {
    // Closing reaches here when disconnect came while the handshake was out.
    if (session != session_ || (state_ != State::Opening && state_ != State::Closing)) return;
    pollTransfer_ = 0;
    std::optional<Handshake> handshake;
    // Read even while closing, so the sid can close the session at the peer.
    if (!failureOf(result)) handshake = readHandshake(result.body, config_.version);
    if (state_ == State::Closing) return closeOpenedSession(handshake);
    if (auto failure = failureOf(result)) return failAttempt(*failure);
    if (!handshake) return failAttempt("bad handshake");
    sid_ = handshake->sid;
    // A 0 means not given, so the value stays as it was, the default or one from an earlier
    // handshake.
    if (handshake->pingInterval > 0) pingInterval_ = handshake->pingInterval;
    if (handshake->pingTimeout > 0) pingTimeout_ = handshake->pingTimeout;
    state_ = State::Open;
    note("open, sid " + sid_);
    // Version 4 joins the namespace by asking; version 3 peers join it for us.
    if (config_.version == 4) outbox_.push_back("40");
    // Version 3 pings the peer itself; with version 4 the client only watches for the peer, e.g.
    // 25 + 20 = 45 s of silence before the session ends.
    if (config_.version == 3) schedulePing();
    else armPingDeadline(pingInterval_ + pingTimeout_);
    // The packets that came with the handshake are read as one payload; the loop stops once one of
    // them ends the session.
    readingPayload_ = true;
    for (std::size_t i = 0; i < handshake->following.size() && state_ == State::Open; ++i)
        handle(handshake->following[i]);
    readingPayload_ = false;
    sendDeliveries();
    if (state_ != State::Open) return;
    // The poll goes out before the POST, which carries the "40" and anything handle queued.
    poll();
    flush();
}

void Engine::closeOpenedSession(const std::optional<Handshake>& handshake) {
    // Without a sid there is nothing to close at the peer.
    if (!handshake) return finish();
    sid_ = handshake->sid;
    // The engine's close alone: nothing was said on the namespace from here.
    outbox_.push_back("1");
    // Set so that postDone finishes after this POST instead of queueing another "1".
    closeQueued_ = true;
    flush();
}

void Engine::failAttempt(const std::string& reason) {
    // A connection that never reached "connect" tries again, ever later.
    double delay = retryDelay_;
    // With firstRetryDelay 1 and longestRetryDelay 15, the delays run 1, 2, 4, 8, 15, 15, and so
    // on.
    retryDelay_ = std::min(retryDelay_ * 2, config_.longestRetryDelay);
    state_ = State::Opening;
    // Late replies of the failed attempt become stale. The retry timer is armed after this, so it
    // matches the new number.
    ++session_;
    note("attempt failed (" + reason + "), again in " + std::to_string(delay) + " s");
    deliver("error", {fnd::Value(reason), fnd::Value(delay)});
    later(delay, retryTimer_, &Engine::open);
}

void Engine::poll() {
    // At most one poll is out at a time.
    if (state_ != State::Open || pollTransfer_ != 0) return;
    // With the defaults, 25 + 20 + 5 = 50 s.
    pollTransfer_ = transfer("GET", urlFor(true), {}, pingInterval_ + pingTimeout_ + kPollMargin, &Engine::pollDone);
}

void Engine::pollDone(std::uint64_t session, const net::TransferResult& result) {
    if (session != session_) return;
    pollTransfer_ = 0;
    // While closing, the goodbye POST ends the session.
    if (state_ != State::Open) return;
    if (auto failure = failureOf(result)) return closeSession(*failure);
    auto packets = decodePayload(result.body, config_.version);
    if (!packets) return closeSession("parse error");
    // Any word from a version 4 peer shows it lives; its pings reset the deadline too.
    if (config_.version == 4) armPingDeadline(pingInterval_ + pingTimeout_);
    // A busy room sends hundreds of events in one payload: the UI thread
    // gets them in one block rather than one block each.
    readingPayload_ = true;
    for (const auto& packet : *packets) {
        handle(packet);
        // Packets after the one that ended the session are not handled.
        if (state_ != State::Open) break;
    }
    readingPayload_ = false;
    sendDeliveries();
    if (state_ != State::Open) return;
    poll();
}

void Engine::flush() {
    // Packets queued while a POST is out go in the next one, sent from postDone.
    if ((state_ != State::Open && state_ != State::Closing) || postTransfer_ != 0 || outbox_.empty()) return;
    std::string body = encodePayload(outbox_, config_.version);
    outbox_.clear();
    postTransfer_ = transfer("POST", urlFor(true), std::move(body), kHandshakeTimeout, &Engine::postDone);
}

void Engine::postDone(std::uint64_t session, const net::TransferResult& result) {
    if (session != session_) return;
    postTransfer_ = 0;
    // For a joined disconnect: the first POST carries "41"; on success "1" is queued and sent; on
    // its success finish runs. Any failure finishes at once.
    if (state_ == State::Closing) {
        if (failureOf(result)) return finish();
        if (outbox_.empty() && !closeQueued_) {
            outbox_.push_back("1");
            closeQueued_ = true;
        }
        if (outbox_.empty()) return finish();
        return flush();
    }
    if (auto failure = failureOf(result)) return closeSession(*failure);
    // Sends whatever was queued while this POST was out.
    flush();
}

void Engine::handle(const std::string& packet) {
    if (packet.empty()) return;
    switch (packet[0]) {
    case '1': return closeSession("transport close");
    case '2':
        // The peer's ping (version 4): answer at once.
        // Appended to "3" (GCC 12 warns falsely, -Wrestrict, on "3" + text when optimising).
        outbox_.push_back(std::string("3").append(packet, 1));
        return flush();
    case '3':
        // A version 3 pong answers our ping, so its deadline is dropped and the next ping is
        // scheduled. Version 4 rearms its deadline per poll in pollDone.
        if (config_.version == 3) {
            Clockwork::shared().cancel(pingDeadline_);
            pingDeadline_ = 0;
            schedulePing();
        }
        return;
    case '4': return handleMessage(packet.substr(1));
    default: return;  // open, upgrade, noop
    }
}

void Engine::handleMessage(const std::string& message) {
    auto packet = decodePacket(message);
    // Undecodable packets and other namespaces are dropped.
    if (!packet || packet->nsp != "/") return;
    switch (packet->type) {
    case 0: return joined();
    case 1: return closeAfterPeerLeft();
    case 2: {
        // ["chat","hi",3] is delivered as the event "chat" with the items ["hi",3]; anything
        // without a text name first is ignored.
        if (!packet->data.isArray() || packet->data.array().empty() || !packet->data.array()[0].isText()) return;
        const fnd::Array& list = packet->data.array();
        deliver(list[0].text(), fnd::Array(list.begin() + 1, list.end()));
        return;
    }
    case 4: return deliver("error", {packet->data});
    default: return;
    }
}

void Engine::joined() {
    // A repeated connect packet changes nothing.
    if (joined_) return;
    joined_ = true;
    retryDelay_ = config_.firstRetryDelay;
    note("connected");
    deliver("connect", {});
    // Held messages go out in the order they were emitted.
    for (auto& message : waiting_) outbox_.push_back(std::move(message));
    waiting_.clear();
    flush();
}

void Engine::closeSession(const std::string& reason) {
    note("session ended: " + reason);
    // Read before the reset below, to choose between retrying and reporting a disconnect.
    bool wasJoined = joined_;
    cancelTimers();
    if (pollTransfer_) net::Transport::shared().cancel(pollTransfer_);
    if (postTransfer_) net::Transport::shared().cancel(postTransfer_);
    pollTransfer_ = postTransfer_ = 0;
    // Unlike closeAfterPeerLeft, no goodbye is sent; queued packets are lost.
    outbox_.clear();
    joined_ = false;
    sid_.clear();
    ++session_;
    // A session that never joined is retried. A joined one goes Idle and is not reopened until
    // connect is called again.
    if (!wasJoined) return failAttempt(reason);
    state_ = State::Idle;
    deliver("disconnect", {fnd::Value(reason)});
}

void Engine::closeAfterPeerLeft() {
    note("session ended: io server disconnect");
    cancelTimers();
    // The POST out is left alone; flush waits for it, and postDone then sends the "1".
    if (pollTransfer_) net::Transport::shared().cancel(pollTransfer_);
    pollTransfer_ = 0;
    waiting_.clear();
    const bool wasJoined = joined_;
    joined_ = false;
    if (!wasJoined) {
        // Left before it joined: as any failed attempt, and closed here too.
        outbox_.clear();
        sid_.clear();
        ++session_;
        return failAttempt("io server disconnect");
    }
    deliver("disconnect", {fnd::Value(std::string("io server disconnect"))});
    // The engine's close alone, after whatever POST is out.
    outbox_.assign(1, "1");
    closeQueued_ = true;
    state_ = State::Closing;
    flush();
}

void Engine::finish() {
    cancelTimers();
    if (pollTransfer_) net::Transport::shared().cancel(pollTransfer_);
    if (postTransfer_) net::Transport::shared().cancel(postTransfer_);
    pollTransfer_ = postTransfer_ = 0;
    outbox_.clear();
    closeQueued_ = false;
    joined_ = false;
    sid_.clear();
    ++session_;
    state_ = State::Idle;
    note("closed");
    // Set by connect while Closing; the new session opens without a delay.
    if (reopenAfterClose_) {
        reopenAfterClose_ = false;
        retryDelay_ = config_.firstRetryDelay;
        open();
    }
}

// Used for version 3 only.
void Engine::schedulePing() { later(pingInterval_, pingTimer_, &Engine::pingNow); }

void Engine::pingNow() {
    if (state_ != State::Open) return;
    outbox_.push_back("2");
    flush();
    // The pong must come within pingTimeout_, or pingTimedOut ends the session.
    armPingDeadline(pingTimeout_);
}

void Engine::armPingDeadline(double seconds) { later(seconds, pingDeadline_, &Engine::pingTimedOut); }

void Engine::pingTimedOut() {
    // A deadline that fires while Closing is ignored.
    if (state_ == State::Open) closeSession("ping timeout");
}

void Engine::cancelTimers() {
    for (std::uint64_t* timer : {&pingTimer_, &pingDeadline_, &retryTimer_}) {
        if (*timer) Clockwork::shared().cancel(*timer);
        *timer = 0;
    }
}

// At most one timer per slot: rearming replaces the earlier one. The block does nothing once
// session_ has moved on, e.g. a retry armed under 5 after finish made it 6. The slot is zeroed
// before the member runs, so the member may arm it again.
void Engine::later(double seconds, std::uint64_t& timer, void (Engine::*member)()) {
    if (timer) Clockwork::shared().cancel(timer);
    timer = Clockwork::shared().after(
        seconds, fnd::bindToOwner<>(weak_from_this(), [this, session = session_, member, slot = &timer] {
            if (session_ != session) return;
            *slot = 0;
            (this->*member)();
        }));
}

std::uint64_t Engine::transfer(std::string method, std::string url, std::string body, double timeout,
                               void (Engine::*done)(std::uint64_t, const net::TransferResult&)) {
    // Drawn up front so that the caller can store it and later cancel the transfer.
    std::uint64_t identifier = nextTransferIdentifier();
    net::HTTPRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.timeoutInterval = timeout;
    if (request.method == "POST") {
        request.headers.set("Content-Type", "text/plain;charset=UTF-8");
        request.body = std::move(body);
    }
    // Comes back with the reply, so each done method can drop replies of an ended session.
    std::uint64_t session = session_;
    if (net::ErrorPtr refusal = net::checkTransportPolicy(request.url)) {
        net::TransferResult refused;
        refused.error = refusal;
        // The refusal is posted rather than called here, so the caller stores the identifier
        // before done clears it.
        Clockwork::shared().post(
            [self = shared_from_this(), session, done, refused] { ((*self).*done)(session, refused); });
        return identifier;
    }
    net::Transport::shared().start(
        identifier, std::move(request), [self = shared_from_this(), session, done](net::TransferResult result) {
            // The reply hops back to the Clockwork thread.
            Clockwork::shared().post(
                [self, session, done, result = std::move(result)] { ((*self).*done)(session, result); });
        });
    return identifier;
}

std::string Engine::urlFor(bool withSid) const {
    std::string url = config_.origin + config_.path + "?EIO=" + std::to_string(config_.version) +
                      "&transport=polling&t=" + cacheBuster();
    if (config_.version == 3) url += "&b64=1";
    if (withSid) url += "&sid=" + sid_;
    return url;
}

std::optional<std::string> Engine::failureOf(const net::TransferResult& result) {
    if (result.error) return "transport error: " + result.error->localizedDescription();
    if (!result.response) return "transport error";
    // 400 is read as a session the peer no longer knows.
    if (result.response->statusCode == 400) return "unknown session";
    if (result.response->statusCode != 200) return "HTTP " + std::to_string(result.response->statusCode);
    return std::nullopt;
}

void Engine::deliver(std::string event, fnd::Array items) {
    deliveries_.emplace_back(std::move(event), std::move(items));
    // Outside a payload, each event is handed over at once.
    if (!readingPayload_) sendDeliveries();
}

void Engine::sendDeliveries() {
    if (deliveries_.empty()) return;
    auto toClient = fnd::bindToOwner<std::uint64_t, const Client::Events&>(owner_, &Client::deliver);
    fnd::dispatchAsyncMain(
        [toClient = std::move(toClient), epoch = epoch_, events = std::move(deliveries_)] { toClient(epoch, events); });
    // The moved-from vector is cleared so that it is surely empty.
    deliveries_.clear();
}

void Engine::note(const std::string& line) const {
    if (config_.log) fnd::log("sio: %@", line);
}

}  // namespace sio
