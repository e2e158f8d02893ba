/*
 * Decides from a URL's text whether a player may read it. The live road accepts a fixed set of
 * stream schemes followed by "://". The playback road unwraps crypto prefixes, then accepts https
 * anywhere and http only to listed hosts. The whitelists handed to FFmpeg are fixed strings per
 * road.
 */
#include "platform/media/SourcePolicy.h"

#include <algorithm>
#include <array>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/net/URL.h"

namespace media {

namespace {

constexpr std::array<std::string_view, 7> kLiveSchemes = {"tcp", "udp", "rtmp", "rtmps", "rtsp", "rtp", "tls"};

std::string schemeOf(std::string_view url) {
    auto colon = url.find(':');
    // The scheme is the lowercased text before the first colon. With no colon it is empty, so
    // "localhost/a" is refused as protocol none.
    return fnd::text::lowercased(url.substr(0, colon == std::string_view::npos ? 0 : colon));
}

std::optional<std::string> playbackRefusal(std::string_view url, const std::vector<std::string>& plainHosts) {
    // An encrypted segment is "crypto+<url>" or "crypto:<url>": the rule is the inner URL's.
    for (std::string_view prefix : {"crypto+", "crypto:"}) {
        if (url.starts_with(prefix)) return playbackRefusal(url.substr(prefix.size()), plainHosts);
    }
    std::string scheme = schemeOf(url);
    // Only http or https pass here, before the URL is parsed at all.
    if (scheme != "http" && scheme != "https") return "protocol not allowed: " + (scheme.empty() ? "none" : scheme);
    auto parts = net::parseURL(url);
    if (!parts) return "not a URL: " + std::string(url);
    if (parts->scheme == "https") return std::nullopt;
    // This is an exact match against the list, which plainHttpHosts lowercases.
    if (std::ranges::find(plainHosts, parts->host) != plainHosts.end()) return std::nullopt;
    return "plain http not allowed to " + parts->host;
}

std::optional<std::string> liveRefusal(std::string_view url) {
    std::string scheme = schemeOf(url);
    if (std::ranges::find(kLiveSchemes, scheme) == kLiveSchemes.end())
        return "protocol not allowed: " + (scheme.empty() ? "none" : scheme);
    // The scheme must be followed directly by "://", so "rtsp:host" is refused as not a URL.
    if (url.substr(scheme.size()).substr(0, 3) != "://") return "not a URL: " + std::string(url);
    return std::nullopt;
}

}  // namespace

const char* protocolWhitelist(Road road) {
    return road == Road::live ? "tcp,udp,rtmp,rtmps,rtsp,rtp,tls" : "http,https,tcp,tls,crypto";
}

const char* formatWhitelist(Road road) {
    return road == Road::live ? "mpegts,flv,live_flv,rtsp,rtp,sdp" : "mov,mp4,m4a,3gp,3g2,mj2,hls,mpegts";
}

std::vector<std::string> plainHttpHosts() {
    fnd::Value hosts = fnd::Settings::shared().value("net.plainHttpHosts");
    // Only an unset value gives the defaults; an empty array that is set leaves no host for plain
    // http.
    if (hosts.isNil()) return {"127.0.0.1", "localhost"};
    std::vector<std::string> names;
    for (const auto& host : hosts.array()) names.push_back(fnd::text::lowercased(host.stringValue()));
    return names;
}

std::optional<std::string> refusalOf(std::string_view url, const std::vector<std::string>& plainHosts, Road road) {
    return road == Road::live ? liveRefusal(url) : playbackRefusal(url, plainHosts);
}

}  // namespace media
