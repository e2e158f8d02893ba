#include "platform/host/AppOptions.h"

#include <cmath>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"

namespace host {

namespace {

bool isSafeUrlText(const std::string& text) {
    for (unsigned char c : text) {
        if (c <= ' ' || c == 0x7f || c == '?' || c == '#' || c == '\\') return false;
    }
    return true;
}

}  // namespace

std::optional<ApiBase> ApiBase::parse(const std::string& url) {
    std::size_t colon = url.find("://");
    if (colon == std::string::npos || !isSafeUrlText(url)) return std::nullopt;
    ApiBase base;
    base.scheme = fnd::text::lowercased(url.substr(0, colon));
    if (base.scheme != "http" && base.scheme != "https") return std::nullopt;
    std::string rest = url.substr(colon + 3);
    std::size_t slash = rest.find('/');
    base.host = rest.substr(0, slash);
    if (base.host.empty() || base.host.find('@') != std::string::npos) return std::nullopt;
    std::string path = slash == std::string::npos ? std::string() : rest.substr(slash);
    while (!path.empty() && path.front() == '/') path.erase(0, 1);
    if (!path.empty() && path.back() != '/') path += '/';
    base.apiPath = path;
    return base;
}

void ApiBase::apply() const {
    auto& settings = fnd::Settings::shared();
    settings.set("server.scheme", fnd::Value(scheme));
    settings.set("server.host", fnd::Value(host));
    if (!apiPath.empty()) settings.set("server.apiPath", fnd::Value(apiPath));
}

const char* AppOptions::usage() {
    return "usage: quorexdurel [--home DIR] [--api-base URL] [--headless] [--script FILE] [--snapshot PATH]\n"
           "                   [--zoom N] [--launch-options JSON]\n";
}

std::optional<AppOptions> AppOptions::parse(const std::vector<std::string>& arguments, std::string& error) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = name + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        if (name == "--headless") {
            options.headless = true;
        } else if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--home" || name == "--script" || name == "--snapshot" || name == "--launch-options") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            if (text->empty()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            if (name == "--home") options.home = *text;
            if (name == "--script") options.script = *text;
            if (name == "--snapshot") options.snapshot = *text;
            // --launch-options is read by the application main itself.
        } else if (name == "--api-base") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            options.apiBase = ApiBase::parse(*text);
            if (!options.apiBase) {
                error = "--api-base needs an http or https URL with a host: " + *text;
                return std::nullopt;
            }
        } else if (name == "--zoom") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            char* end = nullptr;
            options.zoom = std::strtod(text->c_str(), &end);
            if (end == text->c_str() || *end != '\0' || !std::isfinite(options.zoom) || options.zoom <= 0 || options.zoom > 8) {
                error = "--zoom needs a number above 0 and up to 8";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace host
