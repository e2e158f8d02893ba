// The application's command line, read with getopt_long: every option takes
// "--name value" and "--name=value"; names must be written out in full.
// usage() is the --help text (options, environment, exit codes). parse()
// refuses what the application could not use, with a message for the person:
// an unknown option, a missing or empty value, a stray argument, a --zoom out
// of range, launch options that are not a JSON object, and an API base that
// the URL parser does not take as http(s)://host[:port][/path].
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace host {

// An API base URL taken apart for the settings.
struct ApiBase {
    std::string scheme;
    std::string host;     // with ":port" when given
    std::string apiPath;  // without the leading '/', empty when the URL has no path

    // Nothing for anything but an http(s) URL with a host (and a valid port
    // when one is written) and no user, query or fragment.
    static std::optional<ApiBase> parse(const std::string& url);
    // Sets "server.scheme", "server.host" and (when not empty) "server.apiPath";
    // for a plain http server on this machine (the sample server) also
    // "push.channel", its push line, so pushes queued there reach the
    // application, and "search.host", so the question search asks it too.
    void apply() const;
    bool operator==(const ApiBase&) const = default;
};

// The exit codes of the executable.
enum ExitCode : int {
    kExitSuccess = 0,  // the application ended normally (or --help, --version)
    kExitFailure = 1,  // a script step failed, or the snapshot could not be written
    kExitUsage = 2,    // a bad command line, home folder or script
};

struct AppOptions {
    std::optional<std::filesystem::path> home;
    std::optional<ApiBase> apiBase;
    bool headless = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> snapshot;
    double zoom = 1;
    // A JSON object; nil when not given.
    fnd::Value launchOptions;
    bool help = false;
    bool version = false;

    // Nothing (and the message in `error`) for a command line parse() refuses
    // (top of this file). Arguments are those after the program name.
    static std::optional<AppOptions> parse(const std::vector<std::string>& arguments, std::string& error);
    // The --help text.
    static std::string usage();
    // The --version line: name, version and build from Info.json.
    static std::string versionLine();
};

}  // namespace host
