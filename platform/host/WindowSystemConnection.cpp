#include "platform/host/WindowSystemConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#ifdef QD_HOST_WAYLAND
#include <wayland-client-core.h>
#endif

namespace host {

std::optional<int> windowSystemConnection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return std::nullopt;
    switch (info.subsystem) {
#ifdef SDL_VIDEO_DRIVER_X11
    case SDL_SYSWM_X11: return ConnectionNumber(info.info.x11.display);
#endif
#ifdef QD_HOST_WAYLAND
    case SDL_SYSWM_WAYLAND: return wl_display_get_fd(info.info.wl.display);
#endif
    default: return std::nullopt;
    }
}

}  // namespace host
