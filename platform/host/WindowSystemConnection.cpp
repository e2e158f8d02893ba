#include "platform/host/WindowSystemConnection.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include "platform/host/SdlLibrary.h"

namespace host {

namespace {

#ifdef SDL_VIDEO_DRIVER_WAYLAND
// SDL opens the Wayland client library itself when it runs on Wayland; the
// descriptor comes from that copy rather than from a link of our own.
std::optional<int> waylandConnection(wl_display* display) {
    void* client = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!client) return std::nullopt;
    auto displayFd = reinterpret_cast<int (*)(wl_display*)>(dlsym(client, "wl_display_get_fd"));
    std::optional<int> fd = displayFd ? std::optional<int>(displayFd(display)) : std::nullopt;
    dlclose(client);  // only drops the reference NOLOAD took
    return fd;
}
#endif

}  // namespace

std::optional<int> windowSystemConnection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !sdl().GetWindowWMInfo(window, &info)) return std::nullopt;
    switch (info.subsystem) {
#ifdef SDL_VIDEO_DRIVER_X11
    case SDL_SYSWM_X11: return ConnectionNumber(info.info.x11.display);
#endif
#ifdef SDL_VIDEO_DRIVER_WAYLAND
    case SDL_SYSWM_WAYLAND: return waylandConnection(info.info.wl.display);
#endif
    default: return std::nullopt;
    }
}

}  // namespace host
