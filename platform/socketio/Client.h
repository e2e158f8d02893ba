// A Socket.IO client over HTTP long-polling (no WebSocket, upgrades ignored),
// default namespace only, no acknowledgements, no binary.
//
//   auto socket = sio::Client::create("http://127.0.0.1:8080", {{"log", false}, {"forcePolling", true}});
//   socket->on("connect", this, &Room::connected);
//   socket->once("login:success", this, &Room::loggedIn);
//   socket->emit("login", {fnd::Value("{\"userId\":\"7\"}")});
//   socket->connect();
//
// Engine.IO 3 by default (the peer's "<len>:<packet>" text framing with b64=1,
// the client pings); Engine.IO 4 with the option "EIO" = 4 ("\x1e" between
// packets, "40" sent to join the namespace, the server pings).
//
// Threads. The public calls belong to the UI thread. The transport runs on
// the network layer's worker and a timing thread of the client layer (the
// ping and the retries run on real time, not on the run loop's clock); every
// handler runs on the UI thread, through the main queue: the events of one
// payload in one block, in order (a busy room's hundreds of messages cost the
// UI thread one turn, not hundreds).
//
// Transport. One long-poll GET and at most one POST at a time: emits made
// while a POST is out wait and go together in the next one (the peer drops a
// session whose POSTs overlap). The poll's time-out is pingInterval +
// pingTimeout + 5 s. https is verified as in the network layer; plain http
// only to the hosts the network layer allows (net::checkTransportPolicy).
//
// Events besides the peer's:
//   "connect"    the default namespace is joined (no items);
//   "disconnect" a connected client lost its session: an HTTP error, a 400
//                (unknown sid), a ping time-out, the peer's close ("1") or
//                namespace disconnect ("41", after which the client closes
//                the session at the peer with "1": a peer waits for a last
//                poll otherwise, 30 s); items: [reason text];
//   "error"      a client that never connected failed an attempt; it tries
//                again after 1 s, then 2, 4, 8, 15, 15 … s; items:
//                [reason text, seconds until the next attempt].
// A client that has connected once does not reconnect by itself: whoever
// owns it decides (a live room makes a fresh one).
//
// Options (a dictionary): "log" (bool, false: no log lines), "forcePolling"
// (accepted; polling is the only transport), "EIO" (3 or 4), "path" (the
// Engine.IO path, "/socket.io/" by default), "reconnectionDelay" and
// "reconnectionDelayMax" (seconds, 1 and 15: the never-connected retries).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/Value.h"

namespace sio {

class Engine;

class Client : public fnd::Object {
public:
    using Handler = std::function<void(const fnd::Array& items)>;
    // Events as the engine hands them over: name and items, in order.
    using Events = std::vector<std::pair<std::string, fnd::Array>>;
    enum class Status { NotConnected, Connecting, Connected, Disconnected };

    // A client for the URL's scheme, host and port; nothing happens before
    // connect(). The URL's path is not read (the Engine.IO path is an option).
    static std::shared_ptr<Client> create(std::string_view url, const fnd::Dictionary& options = {});
    ~Client() override;

    // A handler for every event of that name, in the order of registration.
    void on(const std::string& event, Handler handler);
    // The same, removed after its first call.
    void once(const std::string& event, Handler handler);
    // Bound to an owner: nothing runs once the owner is gone.
    template <fnd::OwnerPointer P, class F>
    void on(const std::string& event, const P& owner, F callback) {
        on(event, fnd::bindToOwner<const fnd::Array&>(owner, std::move(callback)));
    }
    template <fnd::OwnerPointer P, class F>
    void once(const std::string& event, const P& owner, F callback) {
        once(event, fnd::bindToOwner<const fnd::Array&>(owner, std::move(callback)));
    }

    // Sends ["event", items…]. Emits made before "connect" wait for it.
    void emit(const std::string& event, const fnd::Array& items);
    // Opens the session (again, after a disconnect). Nothing while connecting or connected.
    void connect();
    // Sends what is queued and leaves ("41", then the engine's "1"), stops
    // polling and retrying; no handler runs after this call. While the
    // handshake is out the peer may have opened the session already: its
    // answer is awaited and the session closed ("1"), not left to the peer's
    // ping time-out. The same happens when the client is destroyed.
    void disconnect();

    Status status() const { return status_; }

    std::string description() const override;

    Client(std::string_view url, const fnd::Dictionary& options);

private:
    friend class Engine;
    // From the engine, on the UI thread, a payload's events at once; `epoch`
    // names the connect() they belong to.
    void deliver(std::uint64_t epoch, const Events& events);
    // One event; false once a handler disconnected the client.
    bool deliverOne(std::uint64_t epoch, const std::string& event, const fnd::Array& items);

    struct Registration {
        std::uint64_t id;
        std::string event;
        Handler handler;
        bool once;
    };
    void add(const std::string& event, Handler handler, bool once);

    std::shared_ptr<Engine> engine_;
    std::vector<Registration> handlers_;
    std::uint64_t nextHandlerId_ = 1;
    std::uint64_t epoch_ = 0;  // advances with every connect() and disconnect()
    Status status_ = Status::NotConnected;
};

using ClientPtr = std::shared_ptr<Client>;

}  // namespace sio
