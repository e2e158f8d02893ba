// POSIX signals turned into blocks on the main run loop. The signal handler
// only writes the signal number into a pipe (async-signal-safe); a reader
// thread posts the installed block to the main run loop, where it runs like
// any other event.
#pragma once

#include <functional>

namespace fnd {

class SignalSource {
public:
    // The block runs on the main run loop each time the signal arrives.
    // Installing again for the same signal replaces the block.
    static void install(int signal, std::function<void()> block);
};

}  // namespace fnd
