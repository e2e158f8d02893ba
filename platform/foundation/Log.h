// The system log: one line per call, with a time stamp, the process id and
// (above info) the level, as the console of the original platform shows it.
// Lines go to standard error, or to a file once logToFile() was called.
// Lines below the least level (setLogLevel; info by default) are dropped.
//
// Never pass anything personal or secret to it: no passwords, tokens, keys,
// telephone numbers, names, messages a person typed, or full URLs with
// their parameters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/foundation/Format.h"

namespace fnd {

enum class LogLevel { Debug, Info, Warning, Error };

// "debug", "info", "warning", "error" (any case); nothing for other texts.
std::optional<LogLevel> logLevelNamed(std::string_view name);
void setLogLevel(LogLevel level);
LogLevel logLevel();
bool logs(LogLevel level);

void logLine(LogLevel level, std::string_view text);
inline void logLine(std::string_view text) { logLine(LogLevel::Info, text); }

template <class... Args>
void logAt(LogLevel level, std::string_view formatText, const Args&... arguments) {
    if (logs(level)) logLine(level, format(formatText, arguments...));
}
template <class... Args>
void log(std::string_view formatText, const Args&... arguments) {
    logAt(LogLevel::Info, formatText, arguments...);
}
template <class... Args>
void logDebug(std::string_view formatText, const Args&... arguments) {
    logAt(LogLevel::Debug, formatText, arguments...);
}
template <class... Args>
void logWarning(std::string_view formatText, const Args&... arguments) {
    logAt(LogLevel::Warning, formatText, arguments...);
}
template <class... Args>
void logError(std::string_view formatText, const Args&... arguments) {
    logAt(LogLevel::Error, formatText, arguments...);
}

// Sends standard error (the log's lines and whatever the libraries write
// there) to the file, appended, readable by the user alone. A file grown past
// `keepBytes` is moved aside to "<file>.1" first, so the log never grows
// without end. False (standard error unchanged) when the file cannot be opened.
bool logToFile(const std::filesystem::path& file, std::uintmax_t keepBytes = 1u << 20);

// Tests silence the log or read it back.
void setLogSink(void (*sink)(std::string_view line));

}  // namespace fnd
