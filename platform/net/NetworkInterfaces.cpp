/*
 * Reads the system's address list through getifaddrs. list() merges its entries into one Interface
 * per name, since the list holds one entry per address family. byteCounts() adds up the traffic
 * counters found on the link-level entries.
 */
#include "platform/net/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <linux/if_link.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace net::interfaces {

namespace {

struct AddressList {
    ifaddrs* head = nullptr;
    AddressList() {
        // On failure head stays null, so list() returns nothing and byteCounts() returns nullopt.
        if (getifaddrs(&head) != 0) head = nullptr;
    }
    ~AddressList() {
        if (head) freeifaddrs(head);
    }
    AddressList(const AddressList&) = delete;
    AddressList& operator=(const AddressList&) = delete;
};

bool isWireless(const std::string& name) {
    // The error_code form makes an unreadable sysfs path count as not wireless rather than throw.
    std::error_code error;
    std::filesystem::path device = std::filesystem::path("/sys/class/net") / name;
    return std::filesystem::exists(device / "wireless", error) || std::filesystem::exists(device / "phy80211", error);
}

}  // namespace

std::vector<Interface> list() {
    AddressList addresses;
    std::vector<Interface> result;
    for (ifaddrs* entry = addresses.head; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name) continue;
        std::string name = entry->ifa_name;
        auto it = std::ranges::find(result, name, &Interface::name);
        // Flags and the wireless test come from the first entry seen for a name; later entries can
        // only set hasAddress.
        if (it == result.end()) {
            Interface fresh;
            fresh.name = name;
            fresh.up = entry->ifa_flags & IFF_UP;
            fresh.running = entry->ifa_flags & IFF_RUNNING;
            fresh.loopback = entry->ifa_flags & IFF_LOOPBACK;
            fresh.wireless = isWireless(name);
            result.push_back(fresh);
            it = result.end() - 1;
        }
        // An entry without an address counts as AF_UNSPEC and sets nothing.
        int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        if (family == AF_INET || family == AF_INET6) it->hasAddress = true;
    }
    return result;
}

std::optional<ByteCounts> byteCounts() {
    AddressList addresses;
    if (!addresses.head) return std::nullopt;
    ByteCounts counts;
    for (ifaddrs* entry = addresses.head; entry; entry = entry->ifa_next) {
        // On Linux, AF_PACKET entries carry rtnl_link_stats in ifa_data.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        if (!(entry->ifa_flags & (IFF_UP | IFF_RUNNING))) continue;
        // Interfaces whose names start with "lo" are left out as loopback.
        if (!entry->ifa_data || !entry->ifa_name || std::string_view(entry->ifa_name).starts_with("lo")) continue;
        const auto* stats = static_cast<const rtnl_link_stats*>(entry->ifa_data);
        counts.received += static_cast<std::uint32_t>(stats->rx_bytes);
        counts.sent += static_cast<std::uint32_t>(stats->tx_bytes);
    }
    return counts;
}

}  // namespace net::interfaces
