#include "platform/media/SourcePolicy.h"

#include <algorithm>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/net/URL.h"

namespace media {

std::vector<std::string> plainHttpHosts() {
    fnd::Value hosts = fnd::Settings::shared().value("net.plainHttpHosts");
    if (hosts.isNil()) return {"127.0.0.1", "localhost"};
    std::vector<std::string> names;
    for (const auto& host : hosts.array()) names.push_back(fnd::text::lowercased(host.stringValue()));
    return names;
}

std::optional<std::string> refusalOf(std::string_view url, const std::vector<std::string>& plainHosts) {
    // An encrypted segment is "crypto+<url>" or "crypto:<url>": the rule is the inner URL's.
    for (std::string_view prefix : {"crypto+", "crypto:"}) {
        if (url.starts_with(prefix)) return refusalOf(url.substr(prefix.size()), plainHosts);
    }
    auto colon = url.find(':');
    std::string scheme = fnd::text::lowercased(url.substr(0, colon == std::string_view::npos ? 0 : colon));
    if (scheme != "http" && scheme != "https") return "protocol not allowed: " + (scheme.empty() ? "none" : scheme);
    auto parts = net::parseURL(url);
    if (!parts) return "not a URL: " + std::string(url);
    if (parts->scheme == "https") return std::nullopt;
    if (std::ranges::find(plainHosts, parts->host) != plainHosts.end()) return std::nullopt;
    return "plain http not allowed to " + parts->host;
}

}  // namespace media
