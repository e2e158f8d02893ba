#include "platform/foundation/SignalSource.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

namespace fnd {

namespace {

int pipeFds[2] = {-1, -1};

std::map<int, std::function<void()>>& blocks() {
    static std::map<int, std::function<void()>> installed;
    return installed;
}

// The pipe's read end as a source of the main run loop.
std::shared_ptr<PollSource>& pipeSource() {
    static std::shared_ptr<PollSource> source;
    return source;
}

extern "C" void noteSignal(int signal) {
    int saved = errno;
    unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] auto written = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

void runInstalled(int signal) {
    auto it = blocks().find(signal);
    if (it == blocks().end()) return;
    // A copy: the block may install another one for its own signal.
    std::function<void()> block = it->second;
    if (block) block();
}

// Runs the block of every signal noted since the last time, in order.
void readSignals(short) {
    unsigned char bytes[64];
    for (;;) {
        auto count = ::read(pipeFds[0], bytes, sizeof bytes);
        if (count > 0) {
            for (ssize_t i = 0; i < count; ++i) runInstalled(bytes[i]);
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // drained (EAGAIN) or closed
        }
    }
}

bool openPipe() {
    static bool opened = [] {
        if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
            fnd::log("Cannot make the signal pipe");
            return false;
        }
        return true;
    }();
    return opened;
}

// Watches the pipe on the main run loop: again if a reset forgot the source.
void watchPipe() {
    RunLoop& loop = RunLoop::main();
    if (pipeSource()) loop.removePollSource(pipeSource());
    pipeSource() = loop.addFileSource(pipeFds[0], FileEvents::Readable, readSignals);
}

}  // namespace

void SignalSource::install(int signal, std::function<void()> block) {
    if (!openPipe()) return;
    blocks()[signal] = std::move(block);
    watchPipe();
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

}  // namespace fnd
