/*
 * Carries out the start-up probe: a single callback posted on the main run loop draws one frame,
 * into the window or else an offscreen image. It then writes the monotonic time in nanoseconds to
 * the file named by the environment and terminates the application.
 */
#include "platform/host/StartupProbe.h"

#include <time.h>

#include <cstdlib>
#include <string>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Screen.h"

namespace host {

namespace {

const char* probePath() {
    const char* path = std::getenv("QD_STARTUP_PROBE");
    // An empty value counts as unset, so QD_STARTUP_PROBE= requests nothing.
    return path && *path ? path : nullptr;
}

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 3 s and 250 ns give 3000000250.
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace

bool StartupProbe::requested() { return probePath() != nullptr; }

void StartupProbe::start(std::function<bool()> drawWindow) {
    // Precondition: requested() is true. The path is copied into the callback, so the environment
    // is read only here.
    std::string path = probePath();
    fnd::RunLoop::main().post([path, draw = std::move(drawWindow)] {
        if (!draw || !draw()) {
            // Drawn into an image of the screen as a window's surface would
            // be; nobody reads the pixels, so they are not copied out.
            ui::ImageContext image(ui::Screen::mainScreen().bounds().size, true, 0);
            render::Renderer().drawScreen(image.context());
        }
        // Stamped after drawing and before the write, so the file I/O is not part of the measured
        // time.
        long long drawn = monotonicNanoseconds();
        if (!fnd::writeFileAtomically(path, std::to_string(drawn) + "\n")) {
            fnd::log("the start-up probe could not write %@", path);
        }
        ui::Application::sharedApplication()->terminate();
    });
}

}  // namespace host
