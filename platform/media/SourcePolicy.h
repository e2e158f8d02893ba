// Which URLs the movie player may read. Only http and https, and inside them
// tls, tcp and crypto (an encrypted HLS segment): a playlist that names a
// file, a pipe or any other protocol is refused. Plain http goes only to the
// hosts allowed for it ("net.plainHttpHosts"), as the transfers' rule is.
// The decoding module asks this for every URL it opens (playlists,
// segments, keys), from its workers: it reads no settings itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace media {

// FFmpeg's protocol names the player allows.
inline constexpr const char* kProtocolWhitelist = "http,https,tcp,tls,crypto";

// The hosts of "net.plainHttpHosts" (default 127.0.0.1 and localhost). UI thread.
std::vector<std::string> plainHttpHosts();

// Nothing when the URL may be read, else why not.
[[nodiscard]] std::optional<std::string> refusalOf(std::string_view url, const std::vector<std::string>& plainHosts);

}  // namespace media
