#include "core/ReadingOrder.h"

#include <atomic>
#include <utility>

namespace {

// One clock for every order, so that a ticket and a mark always compare.
std::atomic<std::uint64_t> sequence{0};

std::uint64_t next() { return ++sequence; }

}  // namespace

ReadingOrder::Ticket ReadingOrder::sending(std::string item) { return {std::move(item), next()}; }

void ReadingOrder::changeAnswered(const std::string& item) { marks_[item].changed = next(); }

bool ReadingOrder::isCurrent(const Ticket& ticket) const {
    auto found = marks_.find(ticket.item);
    if (found == marks_.end()) return true;
    return ticket.sent > found->second.changed && ticket.sent > found->second.taken;
}

bool ReadingOrder::take(const Ticket& ticket) {
    if (!isCurrent(ticket)) return false;
    marks_[ticket.item].taken = ticket.sent;
    return true;
}
