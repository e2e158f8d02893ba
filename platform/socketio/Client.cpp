/*
 * Builds a client whose Engine gets a config derived from the URL and options. Public calls change
 * the status and an epoch counter, and the engine posts events back through `deliver`. Every
 * connect() and disconnect() advances the epoch, so events tagged with an older epoch, or ones
 * arriving after a handler disconnected, are dropped before any handler sees them.
 */
#include "platform/socketio/Client.h"

#include "platform/foundation/Format.h"
#include "platform/net/URL.h"
#include "platform/socketio/Engine.h"
#include "platform/socketio/Framing.h"

namespace sio {

namespace {

EngineConfig configFor(std::string_view url, const fnd::Dictionary& options) {
    EngineConfig config;
    if (auto parts = net::parseURL(url)) {
        config.origin = parts->scheme + "://" + parts->host;
        if (!parts->port.empty()) config.origin += ":" + parts->port;
    } else {
        // Left as given: the transport refuses it, and the client reports that.
        config.origin = std::string(url);
    }
    // Non-text or empty paths keep the engine's default. "socket.io" becomes "/socket.io/".
    if (const fnd::Value& path = options["path"]; path.isText() && !path.text().empty()) {
        config.path = path.text();
        // A character, not "/": GCC 12 warns falsely (-Wrestrict) on inserting the text when optimising.
        if (config.path.front() != '/') config.path.insert(0, 1, '/');
        if (config.path.back() != '/') config.path += '/';
    }
    // Any "EIO" other than 4, including absent, selects version 3.
    config.version = options["EIO"].integerValue() == 4 ? 4 : 3;
    config.log = options["log"].boolValue();
    // Zero, negative or missing delays keep the defaults.
    if (options["reconnectionDelay"].doubleValue() > 0)
        config.firstRetryDelay = options["reconnectionDelay"].doubleValue();
    if (options["reconnectionDelayMax"].doubleValue() > 0)
        config.longestRetryDelay = options["reconnectionDelayMax"].doubleValue();
    return config;
}

}  // namespace

std::shared_ptr<Client> Client::create(std::string_view url, const fnd::Dictionary& options) {
    auto client = std::make_shared<Client>(url, options);
    // The engine is given the client, so it can only be made once the client exists, and create is
    // what attaches it.
    client->engine_ = std::make_shared<Engine>(client, configFor(url, options));
    return client;
}

Client::Client(std::string_view, const fnd::Dictionary&) {}

Client::~Client() {
    // Closes only a session that is open or still being opened.
    if (status_ == Status::Connecting || status_ == Status::Connected) engine_->disconnect();
}

void Client::on(const std::string& event, Handler handler) { add(event, std::move(handler), false); }

void Client::once(const std::string& event, Handler handler) { add(event, std::move(handler), true); }

void Client::add(const std::string& event, Handler handler, bool once) {
    handlers_.push_back({nextHandlerId_++, event, std::move(handler), once});
}

void Client::emit(const std::string& event, const fnd::Array& items) {
    // When the event cannot be framed, nothing is sent.
    if (auto message = eventMessage(event, items)) engine_->emit(std::move(*message));
}

void Client::connect() {
    if (status_ == Status::Connecting || status_ == Status::Connected) return;
    status_ = Status::Connecting;
    // The new epoch marks this attempt's events; those of earlier attempts no longer match.
    engine_->connect(++epoch_);
}

void Client::disconnect() {
    // Advanced even when idle, so events already queued for the UI thread are ignored.
    ++epoch_;
    if (status_ == Status::Connecting || status_ == Status::Connected) engine_->disconnect();
    status_ = Status::Disconnected;
}

void Client::deliver(std::uint64_t epoch, const Events& events) {
    // A handler may drop the owner's last reference to this client.
    auto keepAlive = self<Client>();
    // The first rejected event ends the payload; its remaining events are dropped.
    for (const auto& [event, items] : events)
        if (!deliverOne(epoch, event, items)) return;
}

bool Client::deliverOne(std::uint64_t epoch, const std::string& event, const fnd::Array& items) {
    if (epoch != epoch_) return false;
    // Status changes before handlers run, so a "connect" handler sees Connected.
    if (event == "connect") status_ = Status::Connected;
    if (event == "disconnect") status_ = Status::Disconnected;
    // A handler may add or remove handlers: run a copy of those registered now.
    std::vector<Registration> matching;
    for (const auto& registration : handlers_)
        if (registration.event == event) matching.push_back(registration);
    // Once-handlers are removed before any runs, so a handler that emits or re-registers cannot
    // trigger them a second time. Handlers added during the loop first run on the next event.
    std::erase_if(handlers_,
                  [&](const Registration& registration) { return registration.once && registration.event == event; });
    for (const auto& registration : matching) {
        if (epoch != epoch_) return false;  // a handler disconnected the client
        if (registration.handler) registration.handler(items);
    }
    return epoch == epoch_;
}

std::string Client::description() const {
    static constexpr const char* names[] = {"not connected", "connecting", "connected", "disconnected"};
    // Indexed by the enum's order, so NotConnected gives "not connected".
    return fnd::format("<sio::Client %@>", names[static_cast<int>(status_)]);
}

}  // namespace sio
