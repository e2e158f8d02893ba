// What a driver asks of the block animations (View::animateWithDuration and
// its kin) besides starting them.
#pragma once

#include <cstddef>

namespace ui {

// Block animations begun and not yet over (their delay and duration not yet
// passed on the run loop's clock): a driver that waits for the screen to be
// still counts them as motion.
std::size_t animationsInFlight();

}  // namespace ui
