// The start-up measure's hook (tools/bench/startup): when the environment
// names a file in QD_STARTUP_PROBE, the application draws its first frame at
// the first turn of the run loop after launch — into the window when there is
// one, else into an image of the screen — writes the time of that moment
// (CLOCK_MONOTONIC, nanoseconds, one decimal line) to the file and
// terminates. The measuring tool subtracts the time it started the process
// at. Without the variable nothing happens.
#pragma once

#include <functional>

namespace host {

class StartupProbe {
public:
    static bool requested();
    // Posts the measurement on the main run loop; `drawWindow` draws one frame
    // into the window, false when there is none after all (empty: headless).
    static void start(std::function<bool()> drawWindow);
};

}  // namespace host
