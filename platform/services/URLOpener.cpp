/*
 * Logs every address it is asked to open, and passes only http and https addresses to `xdg-open`,
 * and only when desktop hand-off is on. The process is started through a replaceable launcher that
 * defaults to posix_spawnp. The spawned opener is reaped on a detached thread, so `open` never
 * waits for it.
 */
#include "platform/services/URLOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/foundation/Log.h"

extern char** environ;

namespace services {

namespace {

// The argv entries point into `arguments`' own strings, so they stay valid only for this call.
// posix_spawnp looks argv[0] up in PATH, and any nonzero result counts as not started.
bool spawnDetached(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The opener hands over and ends; its exit is collected aside so it leaves no zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

// The scheme in lower case ("" without one); schemes are ASCII.
std::string schemeOf(const std::string& url) {
    std::size_t colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

}  // namespace

URLOpener& URLOpener::shared() {
    static URLOpener opener;
    return opener;
}

bool URLOpener::isWebAddress(const std::string& url) {
    const std::string scheme = schemeOf(url);
    return (scheme == "http" || scheme == "https") && url.find_first_of(" \t\r\n") == std::string::npos;
}

bool URLOpener::open(const std::string& url) {
    // The address is recorded before any check, so tests see it even when nothing leaves.
    log_.record("open", {{"url", url}});
    if (!desktopHandOff_) return false;
    if (!isWebAddress(url)) {
        fnd::log("URL opener: no program opens \"%@:\" addresses here", schemeOf(url));
        return false;
    }
    const std::vector<std::string> arguments{"xdg-open", url};
    // A launcher set by a test replaces the real spawn.
    bool started = launcher_ ? launcher_(arguments) : spawnDetached(arguments);
    if (!started) fnd::log("URL opener: xdg-open could not be started");
    return started;
}

void URLOpener::reset() {
    log_.clear();
    // Hand-off goes back off and the default launcher returns.
    desktopHandOff_ = false;
    launcher_ = nullptr;
}

}  // namespace services
