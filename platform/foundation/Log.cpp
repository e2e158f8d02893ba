#include "platform/foundation/Log.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace fnd {

namespace {
std::atomic<void (*)(std::string_view)> gSink{nullptr};
std::mutex gMutex;
}  // namespace

void setLogSink(void (*sink)(std::string_view line)) { gSink = sink; }

void logLine(std::string_view text) {
    if (auto sink = gSink.load()) {
        sink(text);
        return;
    }
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::lock_guard lock(gMutex);
    std::fprintf(stderr, "%s.%03lld QuorexDurel[%d] %.*s\n", stamp, static_cast<long long>(millis),
                 static_cast<int>(getpid()), static_cast<int>(text.size()), text.data());
}

}  // namespace fnd
