/*
 * Filters log lines against a least level and writes each one either to a sink installed by tests
 * or to standard error, prefixed with a local time stamp, milliseconds, the process id and a level
 * tag. The sink and the level are atomics, read without locking, while one mutex guards both the
 * write to standard error and the redirection in logToFile, so a redirection never lands in the
 * middle of a line written here.
 */
#include "platform/foundation/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/foundation/Text.h"

namespace fnd {

namespace {
std::atomic<void (*)(std::string_view)> gSink{nullptr};
std::atomic<LogLevel> gLevel{LogLevel::Info};
std::mutex gMutex;

const char* levelTag(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug: ";
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return "";
}
}  // namespace

std::optional<LogLevel> logLevelNamed(std::string_view name) {
    std::string lower = text::lowercased(name);
    if (lower == "debug") return LogLevel::Debug;
    if (lower == "info") return LogLevel::Info;
    if (lower == "warning") return LogLevel::Warning;
    if (lower == "error") return LogLevel::Error;
    return std::nullopt;
}

void setLogLevel(LogLevel level) { gLevel = level; }
LogLevel logLevel() { return gLevel; }
// Levels compare in enumerator order Debug < Info < Warning < Error, so with the default Info only
// Debug is dropped.
bool logs(LogLevel level) { return level >= gLevel.load(); }

void setLogSink(void (*sink)(std::string_view line)) { gSink = sink; }

void logLine(LogLevel level, std::string_view text) {
    if (!logs(level)) return;
    // A sink gets the bare text, with no stamp or tag, and is called without the mutex.
    if (auto sink = gSink.load()) {
        sink(text);
        return;
    }
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Milliseconds since the epoch modulo 1000: 5123 ms gives 123, printed as ".123" by %03lld.
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::lock_guard lock(gMutex);
    std::fprintf(stderr, "%s.%03lld QuorexDurel[%d] %s%.*s\n", stamp, static_cast<long long>(millis),
                 static_cast<int>(getpid()), levelTag(level), static_cast<int>(text.size()), text.data());
}

bool logToFile(const std::filesystem::path& file, std::uintmax_t keepBytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    auto size = std::filesystem::file_size(file, error);
    // Rotation runs only when the size could be read, so a missing file is not moved; an existing
    // ".1" is replaced, so one old file is kept.
    if (!error && size > keepBytes) std::filesystem::rename(file, file.string() + ".1", error);
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::lock_guard lock(gMutex);
    // Flushed first, so output still buffered goes to the old destination before dup2 switches
    // descriptor 2.
    std::fflush(stderr);
    bool moved = ::dup2(fd, STDERR_FILENO) >= 0;
    ::close(fd);
    return moved;
}

}  // namespace fnd
