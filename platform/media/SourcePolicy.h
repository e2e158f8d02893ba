// Which URLs a player may read, by its road. The playback road (recordings,
// videos) reads http and https, and inside them tls, tcp and crypto (an
// encrypted HLS segment); plain http goes only to the hosts allowed for it
// ("net.plainHttpHosts"), as the transfers' rule is. The live road reads
// streams: tcp, udp, rtmp, rtmps, rtsp, rtp and tls. Neither ever reads a
// file, a pipe, inline data or a concatenation (file, pipe, data, concat,
// subfile): a playlist naming one is refused.
// The decoding module asks this for every URL it opens (playlists,
// segments, keys), from its workers: it reads no settings itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace media {

enum class Road { playback, live };

// FFmpeg's protocol names a road allows.
const char* protocolWhitelist(Road road);
// The containers a road's demuxer may probe: a damaged file is never taken for something else.
const char* formatWhitelist(Road road);

// The hosts of "net.plainHttpHosts" (default 127.0.0.1 and localhost). UI thread.
std::vector<std::string> plainHttpHosts();

// Nothing when the URL may be read on the road, else why not.
[[nodiscard]] std::optional<std::string> refusalOf(std::string_view url, const std::vector<std::string>& plainHosts,
                                                   Road road = Road::playback);

}  // namespace media
