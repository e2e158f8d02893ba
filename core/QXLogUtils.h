// Log utilities.
//
// switchStderrToFile, which the entry point calls once the home folder is
// known, applies the log switches:
//   - the least level logged: $QD_LOG_LEVEL, else the setting "log.level"
//     ("debug", "info", "warning", "error"; info by default);
//   - the log file: $QD_LOG_FILE ("1" on, "0" off), else the setting
//     "log.toFile" (off by default). When on, standard error goes to
//     quorexdurel.log in the state folder (fnd::sandbox::logs()).
// A value it cannot read is reported on standard error and left at its default.
//
// Timing tags: beginTag opens a numbered tag (0 for the first of the process)
// on the monotonic clock; endTag gives the milliseconds since it was opened.
// A tag stays known until clearTags, so closing it again measures from the
// same start. Tags are shared by the whole process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct QXLogUtilsItem {
    std::uint64_t tagId = 0;
    std::string tagStr;
    std::uint64_t beginNSThread = 0;
    std::uint64_t endNSThread = 0;  // 0 while open
    std::uint64_t beginTime = 0;    // nanoseconds
    float elapsedTime = 0;          // milliseconds; 0 while open
};

class QXLogUtils {
public:
    static QXLogUtils& sharedQXLogUtils();

    static void switchStderrToFile();
    // The log file is moved aside by size when it is written (Log.h); nothing to check here.
    static void checkLogFileSize() {}
    // The monotonic clock in nanoseconds, and in seconds.
    static std::uint64_t getCurrentTime();
    static double getCurrentTimeForM();

    std::uint64_t beginTag(std::string label);
    // 0 for an unknown tag.
    float endTag(std::uint64_t tagId, bool isShowLog);
    void clearTags();
    std::optional<QXLogUtilsItem> findTagItemByTagId(std::uint64_t tagId) const;

private:
    QXLogUtils() = default;
};
