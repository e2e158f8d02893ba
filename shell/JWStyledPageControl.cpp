/*
 * Stores the asked diameter unchanged, but hands the base control a dot diameter of at least
 * kLeastVisibleDiameter; for example, 2 draws dots of 6.
 */
#include "shell/JWStyledPageControl.h"

#include <algorithm>

#include "platform/foundation/Object.h"

QD_REGISTER_CLASS(JWStyledPageControl);

JWStyledPageControl::JWStyledPageControl() { setDiameter(kLeastVisibleDiameter); }

JWStyledPageControl::JWStyledPageControl(const ui::Rect& frame) : PageControl(frame) {
    setDiameter(kLeastVisibleDiameter);
}

void JWStyledPageControl::setDiameter(int value) {
    diameter_ = value;
    setDotDiameter(std::max(value, kLeastVisibleDiameter));
}
