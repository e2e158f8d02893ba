#include "platform/ui/NoticeMute.h"

#include <vector>

namespace ui {

namespace {
// The mutes living now, innermost last (a muted callback may hand another
// muted answer on); the UI thread's only.
std::vector<std::uint64_t>& mutes() {
    static std::vector<std::uint64_t> living;
    return living;
}
}  // namespace

NoticeMute::NoticeMute(std::uint64_t statusesBefore) { mutes().push_back(statusesBefore); }
NoticeMute::~NoticeMute() { mutes().pop_back(); }
bool NoticeMute::isOn() { return !mutes().empty(); }
bool NoticeMute::mayEndStatus(std::uint64_t number) { return !isOn() || number <= mutes().back(); }

}  // namespace ui
