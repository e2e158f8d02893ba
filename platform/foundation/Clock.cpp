/*
 * Implements the system clock: wall time is read once at construction, then carried forward by
 * elapsed steady-clock time.
 */
#include "platform/foundation/Clock.h"

namespace fnd {

SystemClock::SystemClock()
    : wallAtStart_(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count()),
      steadyAtStart_(std::chrono::steady_clock::now()) {}

double SystemClock::now() const {
    return wallAtStart_ + std::chrono::duration<double>(std::chrono::steady_clock::now() - steadyAtStart_).count();
}

}  // namespace fnd
