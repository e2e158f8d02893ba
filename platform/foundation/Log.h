// The system log (standard error), one line per call, with a time stamp and
// the process id, as the console of the original platform shows it. Never
// pass secrets (passwords, tokens, keys) to it.
#pragma once

#include <string_view>

#include "platform/foundation/Format.h"

namespace fnd {

void logLine(std::string_view text);

template <class... Args>
void log(std::string_view formatText, const Args&... arguments) {
    logLine(format(formatText, arguments...));
}

// Tests silence the log or read it back.
void setLogSink(void (*sink)(std::string_view line));

}  // namespace fnd
