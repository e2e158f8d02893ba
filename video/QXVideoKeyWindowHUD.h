// The text messages of the detail cells: a text-only progress view on the
// application's key window for 2 seconds, so the message stays put while
// the table scrolls or reloads under it.
#pragma once

#include <string>

namespace videohud {

void showOnKeyWindow(const std::string& detailText);
void showOnKeyWindow(const std::string& title, const std::string& detailText);

}  // namespace videohud
