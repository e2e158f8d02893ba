/*
 * Sets the log level and optional file output from environment variables or settings. It also
 * keeps a process-wide, mutex-guarded list of timing tags. beginTag records a label, the starting
 * thread's hash and a steady-clock start time, and returns a new id. endTag stamps the ending
 * thread and the elapsed milliseconds on that item. clearTags empties the list, but ids keep
 * rising afterwards.
 */
#include "core/QXLogUtils.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"

namespace {

// The environment variable when set, else the setting's text.
std::string switchValue(const char* variable, const char* setting) {
    // An empty environment variable counts as unset, so the setting is used.
    if (const char* value = std::getenv(variable); value && *value) return value;
    return fnd::Settings::shared().value(setting).stringValue();
}

void applyLevel() {
    std::string name = switchValue("QD_LOG_LEVEL", "log.level");
    if (name.empty()) return;
    // An unrecognised name only logs a warning and leaves the level unchanged.
    if (auto level = fnd::logLevelNamed(name)) return fnd::setLogLevel(*level);
    fnd::logWarning("unknown log level \"%@\" (debug, info, warning or error); logging from info", name);
}

bool wantsFile() {
    std::string value = switchValue("QD_LOG_FILE", "log.toFile");
    // Only the exact texts "1" and "true" turn on file logging.
    return value == "1" || value == "true";
}

}  // namespace

void QXLogUtils::switchStderrToFile() {
    applyLevel();
    // The level is applied even when file logging is off.
    if (!wantsFile()) return;
    auto file = fnd::sandbox::logs() / "quorexdurel.log";
    if (!fnd::logToFile(file))
        fnd::logWarning("cannot write the log file %@; logging to standard error", file.string());
}

namespace {

struct Tags {
    std::mutex mutex;
    std::uint64_t next = 0;
    std::vector<QXLogUtilsItem> items;
};

Tags& tags() {
    static Tags shared;
    return shared;
}

std::uint64_t currentThread() {
    // A hash of the thread id, not an operating-system thread number.
    return static_cast<std::uint64_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
}

}  // namespace

QXLogUtils& QXLogUtils::sharedQXLogUtils() {
    static QXLogUtils shared;
    return shared;
}

std::uint64_t QXLogUtils::getCurrentTime() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Nanoseconds divided by 1e9, giving seconds.
double QXLogUtils::getCurrentTimeForM() { return static_cast<float>(getCurrentTime()) / 1'000'000'000.0f; }

std::uint64_t QXLogUtils::beginTag(std::string label) {
    Tags& all = tags();
    std::lock_guard lock(all.mutex);
    QXLogUtilsItem item;
    // Ids start at 0 and are never reused, not even after clearTags.
    item.tagId = all.next++;
    item.tagStr = std::move(label);
    item.beginNSThread = currentThread();
    item.beginTime = getCurrentTime();
    all.items.push_back(std::move(item));
    return all.items.back().tagId;
}

float QXLogUtils::endTag(std::uint64_t tagId, bool isShowLog) {
    (void)isShowLog;  // the tag log writes nothing
    Tags& all = tags();
    std::lock_guard lock(all.mutex);
    for (auto& item : all.items) {
        if (item.tagId != tagId) continue;
        item.endNSThread = currentThread();
        // Nanoseconds divided by 1e6: 2,500,000 ns gives 2.5 ms. A second endTag on the same id
        // overwrites the first result.
        item.elapsedTime = static_cast<float>(getCurrentTime() - item.beginTime) / 1'000'000.0f;
        return item.elapsedTime;
    }
    // An unknown id, or one removed by clearTags, gives 0.
    return 0;
}

void QXLogUtils::clearTags() {
    std::lock_guard lock(tags().mutex);
    // The id counter is not reset, so later tags keep counting up.
    tags().items.clear();
}

std::optional<QXLogUtilsItem> QXLogUtils::findTagItemByTagId(std::uint64_t tagId) const {
    std::lock_guard lock(tags().mutex);
    for (const auto& item : tags().items)
        if (item.tagId == tagId) return item;
    return std::nullopt;
}
