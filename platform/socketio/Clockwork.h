// The thread the Socket.IO engines live on: blocks run one at a time, now or
// after a delay on real (steady) time. The engines keep their pings and
// retries here rather than on the run loop, whose clock tests step by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace sio {

class Clockwork {
public:
    // One for the process, made at first use. Its thread stops when the
    // process exits, before the network layer's transport is destroyed;
    // blocks given after that are dropped without running.
    static Clockwork& shared();

    // Runs the block on the thread. Any thread.
    void post(std::function<void()> block);
    // Runs the block after `seconds`; the number cancels it (0: the process
    // is exiting and the block was dropped). Any thread.
    std::uint64_t after(double seconds, std::function<void()> block);
    // Nothing happens when the block has run or was cancelled already.
    void cancel(std::uint64_t id);

    Clockwork(const Clockwork&) = delete;
    Clockwork& operator=(const Clockwork&) = delete;

private:
    Clockwork();
    ~Clockwork();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sio
