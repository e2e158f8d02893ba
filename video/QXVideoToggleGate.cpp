#include "video/QXVideoToggleGate.h"

#include <utility>

namespace {

std::string keyOf(const std::string& kind, const std::string& id) { return kind + ":" + id; }

}  // namespace

std::set<std::string>& QXVideoToggleGate::keys() {
    static std::set<std::string> inFlight;
    return inFlight;
}

QXVideoToggleGate::Ticket::~Ticket() { land(); }

void QXVideoToggleGate::Ticket::land() {
    // Once only: another ticket of the key may be out by the time this one goes.
    if (!std::exchange(landed_, true)) keys().erase(key_);
}

QXVideoToggleGate::TicketPtr QXVideoToggleGate::begin(const std::string& kind, const std::string& id) {
    std::string key = keyOf(kind, id);
    if (!keys().insert(key).second) return nullptr;
    return std::make_shared<Ticket>(std::move(key));
}

bool QXVideoToggleGate::isInFlight(const std::string& kind, const std::string& id) {
    return keys().count(keyOf(kind, id)) != 0;
}
