// The application's command line:
//
//   --home DIR         the application home folder (documents, caches, preferences)
//   --api-base URL     the API base URL, e.g. http://127.0.0.1:8080/qxapp_server/: sets
//                      the settings "server.scheme", "server.host" (with the port) and
//                      "server.apiPath" (the URL's path; a URL without one keeps the
//                      configured path)
//   --headless         no window even when a display exists
//   --script FILE      driver steps to run once launched (Script.h)
//   --snapshot PATH    a PNG of the screen written when the application ends
//   --zoom N           window size per point (default 1)
//   --launch-options JSON   launch options handed to the application delegate
//   --help             this list
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host {

// An API base URL taken apart for the settings.
struct ApiBase {
    std::string scheme;
    std::string host;     // with ":port" when given
    std::string apiPath;  // without the leading '/', empty when the URL has no path

    // Nothing for anything but an http(s) URL with a host and no query or fragment.
    static std::optional<ApiBase> parse(const std::string& url);
    // Sets "server.scheme", "server.host" and (when not empty) "server.apiPath".
    void apply() const;
    bool operator==(const ApiBase&) const = default;
};

struct AppOptions {
    std::optional<std::filesystem::path> home;
    std::optional<ApiBase> apiBase;
    bool headless = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> snapshot;
    double zoom = 1;
    bool help = false;

    // Nothing (and the message in `error`) for an unknown option, a missing
    // value or a bad one. Arguments are those after the program name.
    static std::optional<AppOptions> parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* usage();
};

}  // namespace host
