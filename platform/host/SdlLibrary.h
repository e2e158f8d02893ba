// SDL2, opened when the first window opens instead of being linked: a
// headless run (tests, scripts, the start-up probe) then never maps it, nor
// the audio, Wayland, DRM and codec libraries it pulls in, which made up
// about a third of the objects loaded before main().
//
// The functions the host calls are pointers of the same names and types as
// SDL's own, filled by load(); sdl() gives them once load() has succeeded.
#pragma once

#include <SDL.h>

#include <string>

// clang-format off
#define QD_SDL_FUNCTIONS(X) \
    X(CreateRenderer)       \
    X(CreateTexture)        \
    X(CreateWindow)         \
    X(DestroyRenderer)      \
    X(DestroyTexture)       \
    X(DestroyWindow)        \
    X(GetError)             \
    X(GetMouseState)        \
    X(HasEvents)            \
    X(InitSubSystem)        \
    X(PollEvent)            \
    X(PumpEvents)           \
    X(RenderClear)          \
    X(RenderCopy)           \
    X(RenderPresent)        \
    X(SetHint)              \
    X(SetWindowSize)        \
    X(StartTextInput)       \
    X(UpdateTexture)
// clang-format on

namespace host {

struct SdlLibrary {
    // Opens the library once; false (with why in `error`) when it cannot be
    // found or lacks a function. Main thread.
    static bool load(std::string& error);

#define QD_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    QD_SDL_FUNCTIONS(QD_SDL_POINTER)
#undef QD_SDL_POINTER
    // Declared apart: SDL_syswm.h brings the window systems' headers and
    // their macros, which only the connection's own file may see.
    SDL_bool (*GetWindowWMInfo)(SDL_Window*, struct SDL_SysWMinfo*) = nullptr;
};

// The loaded library; only after load() returned true.
const SdlLibrary& sdl();

}  // namespace host
