// The descriptor of the window system's connection behind an SDL window (the
// X11 socket, the Wayland display): it becomes readable when events arrive
// for the window, so a run loop can sleep on it. Nothing for a window system
// whose connection cannot be found. Kept apart because the window system's
// headers define macros (None, Status, …) that clash with ours.
#pragma once

#include <optional>

struct SDL_Window;

namespace host {

std::optional<int> windowSystemConnection(SDL_Window* window);

}  // namespace host
