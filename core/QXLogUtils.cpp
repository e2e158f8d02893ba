#include "core/QXLogUtils.h"

#include <cstdlib>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"

namespace {

// The environment variable when set, else the setting's text.
std::string switchValue(const char* variable, const char* setting) {
    if (const char* value = std::getenv(variable); value && *value) return value;
    return fnd::Settings::shared().value(setting).stringValue();
}

void applyLevel() {
    std::string name = switchValue("QD_LOG_LEVEL", "log.level");
    if (name.empty()) return;
    if (auto level = fnd::logLevelNamed(name)) return fnd::setLogLevel(*level);
    fnd::logWarning("unknown log level \"%@\" (debug, info, warning or error); logging from info", name);
}

bool wantsFile() {
    std::string value = switchValue("QD_LOG_FILE", "log.toFile");
    return value == "1" || value == "true";
}

}  // namespace

void QXLogUtils::switchStderrToFile() {
    applyLevel();
    if (!wantsFile()) return;
    auto file = fnd::sandbox::logs() / "quorexdurel.log";
    if (!fnd::logToFile(file)) fnd::logWarning("cannot write the log file %@; logging to standard error", file.string());
}
