#include "platform/ui/NoticeMute.h"

namespace ui {

namespace {
// Mutes nest (a muted callback may hand another muted answer on); the UI thread's only.
int mutes = 0;
}  // namespace

NoticeMute::NoticeMute() { ++mutes; }
NoticeMute::~NoticeMute() { --mutes; }
bool NoticeMute::isOn() { return mutes > 0; }

}  // namespace ui
