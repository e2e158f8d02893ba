#include "video/QXVideoToggleGate.h"

namespace {

std::string keyOf(const std::string& kind, const std::string& id) { return kind + ":" + id; }

}  // namespace

std::set<std::string>& QXVideoToggleGate::keys() {
    static std::set<std::string> inFlight;
    return inFlight;
}

QXVideoToggleGate::Ticket::~Ticket() { keys().erase(key_); }

QXVideoToggleGate::TicketPtr QXVideoToggleGate::begin(const std::string& kind, const std::string& id) {
    std::string key = keyOf(kind, id);
    if (!keys().insert(key).second) return nullptr;
    return std::make_shared<Ticket>(std::move(key));
}

bool QXVideoToggleGate::isInFlight(const std::string& kind, const std::string& id) {
    return keys().count(keyOf(kind, id)) != 0;
}
