// The content of a screen whose feature is still to come: a heading and the
// values the screen was opened with, one "name：value" row each, top down
// over the screen's view, so every way into the screen can be followed and
// checked now. Rows wrap over as many lines as they need; an empty value
// shows as "—".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/View.h"

namespace qxu {

using PlaceholderRows = std::vector<std::pair<std::string, std::string>>;

// Replaces what an earlier call put on the view.
void showPlaceholderContent(const ui::ViewPtr& view, const std::string& heading, const PlaceholderRows& rows);

}  // namespace qxu
