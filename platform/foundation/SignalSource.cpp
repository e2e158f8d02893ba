#include "platform/foundation/SignalSource.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <thread>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

namespace fnd {

namespace {

int pipeFds[2] = {-1, -1};

std::mutex& blocksMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<int, std::function<void()>>& blocks() {
    static std::map<int, std::function<void()>> installed;
    return installed;
}

extern "C" void noteSignal(int signal) {
    int saved = errno;
    unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] auto written = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

void runInstalled(int signal) {
    std::function<void()> block;
    {
        std::lock_guard lock(blocksMutex());
        auto it = blocks().find(signal);
        if (it != blocks().end()) block = it->second;
    }
    if (block) block();
}

void readSignals() {
    unsigned char byte = 0;
    while (true) {
        auto count = ::read(pipeFds[0], &byte, 1);
        if (count == 1) {
            int signal = byte;
            fnd::RunLoop::main().post([signal] { runInstalled(signal); });
        } else if (count == 0 || errno != EINTR) {
            return;
        }
    }
}

void startReader() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (::pipe(pipeFds) != 0) {
            fnd::log("Cannot make the signal pipe");
            return;
        }
        ::fcntl(pipeFds[1], F_SETFL, O_NONBLOCK);
        ::fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
        ::fcntl(pipeFds[1], F_SETFD, FD_CLOEXEC);
        std::thread(readSignals).detach();
    });
}

}  // namespace

void SignalSource::install(int signal, std::function<void()> block) {
    startReader();
    {
        std::lock_guard lock(blocksMutex());
        blocks()[signal] = std::move(block);
    }
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

}  // namespace fnd
