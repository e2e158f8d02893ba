/*
 * Turns the command-line arguments into AppOptions by running getopt_long over a copy of them and
 * checking each value as it is taken. parse builds an argv with a program name in front, reads
 * options until the first argument that is no option, and refuses missing values, values given to
 * flags, abbreviated names and unknown names before handing each option to take. ApiBase::parse
 * accepts only an http or https URL with a host and no user, query or fragment, and ApiBase::apply
 * writes the result into the shared Settings. usage and versionLine give the text printed for
 * --help and --version.
 */
#include "platform/host/AppOptions.h"

#include <getopt.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/net/URL.h"

namespace host {

namespace {

// The ids start at 256, so none can equal a short option character such as 'h', ':' or '?', and
// kHome is the lowest long id, which parse's optopt >= kHome test relies on.
enum OptionId : int { kHome = 256, kApiBase, kHeadless, kScript, kSnapshot, kZoom, kLaunchOptions, kHelp, kVersion };

// getopt_long stops at the all-zero entry, and the index it reports points into this table, so
// parse reads the option's name as kOptions[index].name.
const option kOptions[] = {
    {"home", required_argument, nullptr, kHome},
    {"api-base", required_argument, nullptr, kApiBase},
    {"headless", no_argument, nullptr, kHeadless},
    {"script", required_argument, nullptr, kScript},
    {"snapshot", required_argument, nullptr, kSnapshot},
    {"zoom", required_argument, nullptr, kZoom},
    {"launch-options", required_argument, nullptr, kLaunchOptions},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// Spaces, controls and backslashes are never part of a base URL, even where
// the URL parser would quietly take them.
bool isPlainUrlText(const std::string& text) {
    for (unsigned char c : text) {
        // Reading bytes as unsigned char keeps UTF-8 bytes above 0x7f from turning negative and
        // failing the test; c <= ' ' covers the space and every control byte below it.
        if (c <= ' ' || c == 0x7f || c == '\\') return false;
    }
    return true;
}

// getopt_long takes any unambiguous prefix of a name ("--head"); the
// application main reads --launch-options by its full name, so only full
// names are taken here too.
bool writtenInFull(const char* argument, const char* name) {
    // With name "headless", "--head" fails because "head" does not match the first eight
    // characters, while "--zoom=2" with name "zoom" passes because the character after the name is
    // '='.
    if (std::strncmp(argument, "--", 2) != 0) return true;  // "-h"
    std::size_t length = std::strlen(name);
    return std::strncmp(argument + 2, name, length) == 0 &&
           (argument[2 + length] == '\0' || argument[2 + length] == '=');
}

// One option's value into the options; false (and the message) when it is refused.
bool take(AppOptions& options, int id, const std::string& name, const char* argument, std::string& error) {
    // optarg is null for options that take no value; an empty value given as "--home=" or as
    // "--home ''" is refused here.
    std::string value = argument ? argument : "";
    if (argument && value.empty()) {
        error = name + " needs a value";
        return false;
    }
    switch (id) {
    case kHome: options.home = value; return true;
    case kScript: options.script = value; return true;
    case kSnapshot: options.snapshot = value; return true;
    case kHeadless: options.headless = true; return true;
    case kHelp: options.help = true; return true;
    case kVersion: options.version = true; return true;
    case kApiBase:
        // On a refused URL apiBase is left empty, and the message quotes the value as given.
        options.apiBase = ApiBase::parse(value);
        if (!options.apiBase) error = "--api-base needs an http or https URL with a host: " + value;
        return options.apiBase.has_value();
    case kZoom: {
        char* end = nullptr;
        // The end check refuses trailing text such as "2x", and isfinite refuses "inf" and "nan",
        // which strtod would accept; "8" passes, while "0" and "8.01" fail.
        options.zoom = std::strtod(value.c_str(), &end);
        bool good = *end == '\0' && std::isfinite(options.zoom) && options.zoom > 0 && options.zoom <= 8;
        if (!good) error = "--zoom needs a number above 0 and up to 8";
        return good;
    }
    case kLaunchOptions:
        // The parsed value is stored even when it is no object, but false is returned, so parse
        // then gives nothing back.
        options.launchOptions = fnd::json::parse(value);
        if (!options.launchOptions.isDictionary()) error = "--launch-options needs a JSON object: " + value;
        return options.launchOptions.isDictionary();
    }
    return false;
}

}  // namespace

std::optional<ApiBase> ApiBase::parse(const std::string& url) {
    if (!isPlainUrlText(url)) return std::nullopt;
    auto parts = net::parseURL(url);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https")) return std::nullopt;
    if (parts->hasUser || parts->hasQuery || parts->hasFragment) return std::nullopt;
    ApiBase base;
    base.scheme = parts->scheme;
    base.host = parts->port.empty() ? parts->host : parts->host + ":" + parts->port;
    std::string path = parts->path;
    while (!path.empty() && path.front() == '/') path.erase(0, 1);
    if (!path.empty() && path.back() != '/') path += '/';
    base.apiPath = path;
    return base;
}

// server.apiPath is written only when the URL had a path, so the configured path is kept
// otherwise.
void ApiBase::apply() const {
    auto& settings = fnd::Settings::shared();
    settings.set("server.scheme", fnd::Value(scheme));
    settings.set("server.host", fnd::Value(host));
    if (!apiPath.empty()) settings.set("server.apiPath", fnd::Value(apiPath));
    // Matches the host with or without its port, because host already carries ":port" when the URL
    // named one.
    const bool loopback = fnd::text::hasPrefix(host, "127.") || fnd::text::hasPrefix(host, "localhost");
    // The push stream and the search host are pointed at the server only for plain http on this
    // machine; https or a remote host leaves both settings as configured.
    if (scheme == "http" && loopback) {
        settings.set("push.channel", fnd::Value("http://" + host + "/_control/push/stream"));
        settings.set("search.host", fnd::Value(host));
    }
}

std::string AppOptions::usage() {
    return R"(usage: quorexdurel [OPTION]...
The application with its window when a display exists, else headless. Each
option takes its value as "--name value" or "--name=value".

  --home=DIR            the data folder (Documents, Library, preferences);
                        default $XDG_DATA_HOME/quorexdurel. With --home the
                        caches and the log file live under DIR as well
  --api-base=URL        the server, e.g. http://127.0.0.1:8080/qxapp_server/;
                        sets the settings server.scheme, server.host and (when
                        the URL has a path) server.apiPath. Without it the
                        configured server is used (by default the production
                        host). Against a plain http server on this machine
                        the push stand-in also listens for pushes queued on
                        its /_control/push (the sample server's), and the
                        question search asks it too (search.host)
  --headless            no window even when a display exists. A headless run
                        without --script runs until it is stopped (SIGINT or
                        SIGTERM); with one it ends when the script does
  --script=FILE         script steps run once the application has launched
                        (tap, type, wait, expect, snapshot, quit, ...; see
                        docs/SCRIPTING.md)
  --snapshot=PATH       a PNG of the screen written when the application ends
  --zoom=N              window pixels per point, above 0 and up to 8 (default 1)
  --launch-options=JSON launch options (a JSON object) for the application
                        delegate
  --help                this text
  --version             the version

Environment:
  QD_SETTINGS           a JSON file of settings overriding resources/settings.json
                        (default $XDG_CONFIG_HOME/quorexdurel/settings.json)
  QD_RESOURCES          the resources folder (default: the installed copy, else
                        the source tree)
  QD_KEYS_DIR           the folder of the wire keys (scripts/make-dev-keys)
  QD_LOG_LEVEL          the least level logged: debug, info, warning, error
                        (default info; setting log.level)
  QD_LOG_FILE           1 writes the log to quorexdurel.log in the state folder
                        ($XDG_STATE_HOME/quorexdurel, or DIR/Library/Logs with
                        --home) instead of standard error (setting log.toFile)
  QD_SCRIPT_PATIENCE    N (1 to 100) lets a script's expects and taps wait N times
                        their seconds, for a machine whose cores are all taken
  XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME, XDG_CONFIG_HOME
                        where data, caches, the log file and settings live
  DISPLAY, WAYLAND_DISPLAY
                        the display for the window; without one the run is
                        headless

Exit codes:
  0  the application ended normally (also --help and --version)
  1  a script step failed, or the snapshot could not be written
  2  a bad command line, home folder or script
)";
}

std::string AppOptions::versionLine() {
    const auto& bundle = fnd::Bundle::main();
    // A missing version prints as "unknown", and a missing build drops the parentheses, giving
    // just "quorexdurel V".
    std::string version = bundle.objectForInfoDictionaryKey("CFBundleShortVersionString").stringValue();
    std::string build = bundle.objectForInfoDictionaryKey("CFBundleVersion").stringValue();
    return "quorexdurel " + (version.empty() ? std::string("unknown") : version) +
           (build.empty() ? std::string() : " (" + build + ")") + "\n";
}

std::optional<AppOptions> AppOptions::parse(const std::vector<std::string>& arguments, std::string& error) {
    // The copies own the strings for the whole loop, so the char pointers in argv stay valid;
    // index 0 holds a program name because getopt never reads argv[0] as an option.
    std::vector<std::string> copies{"quorexdurel"};
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& copy : copies) argv.push_back(copy.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(copies.size());

    AppOptions options;
    // Setting opterr to 0 stops getopt from printing its own messages to standard error, leaving
    // error as the only report.
    opterr = 0;  // our own messages
    // An optind of 0 makes glibc reset its scanning state, so parse can run again in the same
    // process.
    optind = 0;  // start afresh (glibc)
    int index = -1;
    // "+": stop at the first argument that is no option; ":": report a missing value apart.
    while (true) {
        // "+" keeps the arguments in order, so the one read next is argv[optind].
        int at = std::max(optind, 1);
        // getopt_long sets index only when it matches a long option, so a stale index from the
        // last round must not survive.
        index = -1;
        int id = getopt_long(argc, argv.data(), "+:h", kOptions, &index);
        if (id == -1) break;
        std::string written = argv[at];
        std::string writtenName = written.substr(0, written.find('='));
        if (id == 'h') {
            options.help = true;
        } else if (id == ':') {
            error = writtenName + " needs a value";
            return std::nullopt;
        } else if (id == '?' && optopt >= kHome) {
            error = writtenName + " takes no value";
            return std::nullopt;
        } else if (id == '?' || !writtenInFull(written.c_str(), kOptions[index].name)) {
            error = "unknown option " + writtenName;
            return std::nullopt;
        } else if (!take(options, id, std::string("--") + kOptions[index].name, optarg, error)) {
            return std::nullopt;
        }
    }
    // Because of '+', getopt stops at the first argument that is no option, so anything left, as
    // in "--headless extra", is refused.
    if (optind < argc) {
        error = std::string("unexpected argument ") + argv[optind];
        return std::nullopt;
    }
    return options;
}

}  // namespace host
