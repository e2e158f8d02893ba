// What the two screens of the phone binding share: toasts for 1.0 s in the
// centre of the current navigation controller's view, and the back button's
// road to the mock detail screen (a class of the mock folder, found by name).
#pragma once

#include <string>

namespace accountsecurity {

void showToast(const std::string& message);
// Pops, animated, to the mock detail screen on the stack (nothing when none).
void popToMockDetails();

}  // namespace accountsecurity
