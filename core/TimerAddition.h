// Pausing a plain run-loop timer by moving its next firing: far into the
// future to pause it, to now (or now plus a delay) to resume it. The
// auto-scrolling banners use them. Each does nothing to a timer that is no
// longer valid (or to nothing).
#pragma once

#include <memory>

#include "platform/foundation/Timer.h"

void pauseTimer(const std::shared_ptr<fnd::Timer>& timer);
void resumeTimer(const std::shared_ptr<fnd::Timer>& timer);
void resumeTimerAfterTimeInterval(const std::shared_ptr<fnd::Timer>& timer, fnd::TimeInterval interval);
