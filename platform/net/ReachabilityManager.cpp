/*
 * Turns the machine's network interfaces into a reachability status and reports changes through a
 * block queued on the UI thread. startMonitoring evaluates once and reports unconditionally, then
 * a repeating run-loop timer calls checkNow, which reports only when the evaluated status differs
 * from status_. evaluate prefers a forced status, then the probe, and gives Unknown when neither
 * is set. stopMonitoring invalidates the timer and bumps generation_, so reports queued before it
 * never reach the block.
 */
#include "platform/net/ReachabilityManager.h"

#include <algorithm>
#include <array>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Timer.h"

namespace net {

std::string stringFromReachabilityStatus(ReachabilityStatus status) {
    switch (status) {
    case ReachabilityStatus::NotReachable: return "Not Reachable";
    case ReachabilityStatus::ReachableViaWWAN: return "Reachable via WWAN";
    case ReachabilityStatus::ReachableViaWiFi: return "Reachable via WiFi";
    case ReachabilityStatus::Unknown: break;
    }
    return "Unknown";
}

namespace {

bool isCellularModem(const std::string& name) {
    constexpr std::array<std::string_view, 4> prefixes{"wwan", "ppp", "rmnet", "ccmni"};
    return std::ranges::any_of(prefixes, [&](std::string_view prefix) { return name.starts_with(prefix); });
}

}  // namespace

ReachabilityStatus statusForInterfaces(const std::vector<interfaces::Interface>& list) {
    bool cellular = false;
    for (const auto& interface : list) {
        if (!interface.up || !interface.running || interface.loopback || !interface.hasAddress) continue;
        // The first usable interface that is wireless or not named like a modem decides Wi-Fi at
        // once: "wwan0" then "eth0" gives Wi-Fi, "wwan0" alone gives WWAN.
        if (interface.wireless || !isCellularModem(interface.name)) return ReachabilityStatus::ReachableViaWiFi;
        cellular = true;
    }
    return cellular ? ReachabilityStatus::ReachableViaWWAN : ReachabilityStatus::NotReachable;
}

std::shared_ptr<ReachabilityManager> ReachabilityManager::sharedManager() {
    // Created on the first call and returned to every later caller.
    static auto manager = std::make_shared<ReachabilityManager>();
    return manager;
}

ReachabilityManager::ReachabilityManager() : probe_([] { return statusForInterfaces(interfaces::list()); }) {}

ReachabilityManager::~ReachabilityManager() {
    if (timer_) timer_->invalidate();
}

void ReachabilityManager::setReachabilityStatusChangeBlock(StatusBlock block) { block_ = std::move(block); }

void ReachabilityManager::setProbe(Probe probe) { probe_ = std::move(probe); }

ReachabilityStatus ReachabilityManager::evaluate() const {
    if (override_) return *override_;
    return probe_ ? probe_() : ReachabilityStatus::Unknown;
}

void ReachabilityManager::startMonitoring() {
    // Stopping first ends any earlier timer and drops the reports it queued, so a restart never
    // runs two timers.
    stopMonitoring();
    monitoring_ = true;
    status_ = evaluate();
    report(status_);
    double interval = fnd::Settings::shared().value("net.reachabilityCheckInterval").doubleValue();
    // A zero or negative setting falls back to 2 seconds.
    if (interval <= 0) interval = 2.0;
    timer_ = fnd::Timer::make(interval, true, this, &ReachabilityManager::checkNow);
    fnd::RunLoop::main().addTimer(timer_, fnd::RunLoopModes::common());
}

void ReachabilityManager::stopMonitoring() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    monitoring_ = false;
    ++generation_;
}

void ReachabilityManager::setOverrideStatus(std::optional<ReachabilityStatus> status) {
    override_ = status;
    // While not monitoring checkNow returns at once; startMonitoring later evaluates with the
    // override already in place.
    checkNow();
}

void ReachabilityManager::checkNow() {
    if (!monitoring_) return;
    ReachabilityStatus status = evaluate();
    // Unchanged results report nothing, so after the first report the block sees only transitions.
    if (status == status_) return;
    status_ = status;
    report(status);
}

void ReachabilityManager::report(ReachabilityStatus status) {
    // Always later on the UI thread, never inside the call that noticed it.
    fnd::dispatchAsyncMain(this, [this, status, generation = generation_] {
        // A stop since queueing changes generation_, so this stale report is dropped. The block is
        // copied before the call so that replacing it from inside itself does not destroy the
        // function while it runs.
        if (generation_ != generation || !block_) return;
        auto block = block_;
        block(status);
    });
}

}  // namespace net
