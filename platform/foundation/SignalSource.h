// POSIX signals turned into blocks on the main run loop. The signal handler
// only writes the signal number into a pipe (async-signal-safe); the pipe's
// read end is a descriptor source of the main run loop, so a signal wakes
// the loop and its block runs there like any other event, in every mode.
#pragma once

#include <functional>

namespace fnd {

class SignalSource {
public:
    // The block runs on the main run loop each time the signal arrives.
    // Installing again for the same signal replaces the block. Call on the
    // UI thread; installing also watches the pipe again after the loop was
    // reset.
    static void install(int signal, std::function<void()> block);
};

}  // namespace fnd
