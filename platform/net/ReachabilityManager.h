// Watches whether the network can be reached and how: unknown, not
// reachable, by the cellular network (WWAN) or by Wi-Fi. On this platform the
// status comes from the network interfaces (a non-loopback interface that is
// up, running and has an address: Wi-Fi, also for wired ones; only cellular
// modems: WWAN; none: not reachable), checked again on the run loop every
// "net.reachabilityCheckInterval" seconds (default 2).
//
// The status-change block runs on the UI thread: once right after
// startMonitoring with the current status, then on every change. Tests and
// the running application's debug command force a status with
// setOverrideStatus, so the offline roads can be walked on a connected machine.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/net/NetworkInterfaces.h"

namespace fnd {
class Timer;
}

namespace net {

enum class ReachabilityStatus { Unknown = -1, NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

// "Unknown", "Not Reachable", "Reachable via WWAN", "Reachable via WiFi".
std::string stringFromReachabilityStatus(ReachabilityStatus status);

// The status the interfaces give.
ReachabilityStatus statusForInterfaces(const std::vector<interfaces::Interface>& list);

class ReachabilityManager : public fnd::Object {
public:
    using StatusBlock = std::function<void(ReachabilityStatus status)>;
    using Probe = std::function<ReachabilityStatus()>;

    static std::shared_ptr<ReachabilityManager> sharedManager();
    ReachabilityManager();
    ~ReachabilityManager() override;

    void setReachabilityStatusChangeBlock(StatusBlock block);
    // The block installed now, so a screen that stands in for it can put it back.
    const StatusBlock& reachabilityStatusChangeBlock() const { return block_; }
    void startMonitoring();
    void stopMonitoring();
    bool isMonitoring() const { return monitoring_; }

    // Unknown until monitoring has started.
    ReachabilityStatus networkReachabilityStatus() const { return status_; }
    bool isReachable() const { return isReachableViaWWAN() || isReachableViaWiFi(); }
    bool isReachableViaWWAN() const { return status_ == ReachabilityStatus::ReachableViaWWAN; }
    bool isReachableViaWiFi() const { return status_ == ReachabilityStatus::ReachableViaWiFi; }

    // Where the status comes from; the network interfaces by default.
    void setProbe(Probe probe);
    // Forces a status until it is cleared with nothing; takes effect at once.
    void setOverrideStatus(std::optional<ReachabilityStatus> status);
    std::optional<ReachabilityStatus> overrideStatus() const { return override_; }
    // Checks again now (and reports a change).
    void checkNow();

private:
    ReachabilityStatus evaluate() const;
    void report(ReachabilityStatus status);

    StatusBlock block_;
    Probe probe_;
    std::optional<ReachabilityStatus> override_;
    ReachabilityStatus status_ = ReachabilityStatus::Unknown;
    bool monitoring_ = false;
    unsigned generation_ = 0;  // drops reports queued before a stop
    std::shared_ptr<fnd::Timer> timer_;
};

}  // namespace net
