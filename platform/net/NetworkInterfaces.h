// The machine's network interfaces as the reachability monitor and the
// download-speed texts need them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace net::interfaces {

struct Interface {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false;  // an IPv4 or IPv6 address
    bool wireless = false;    // a Wi-Fi device (/sys/class/net/<name>/wireless)
};

// Every interface, one entry per name; empty when the list cannot be read.
std::vector<Interface> list();

// Bytes received and sent, summed over the link-layer entries of the
// interfaces that are up or running and whose names do not begin with "lo".
// Each interface adds its counters truncated to 32 bits (they wrap at 4 GiB),
// so only differences between two close samples mean anything. Nothing when
// the list cannot be read.
struct ByteCounts {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
};
std::optional<ByteCounts> byteCounts();

}  // namespace net::interfaces
