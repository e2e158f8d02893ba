/*
 * Tests the reachability manager with a probe the fixture controls and a list of every status
 * reported. Time moves only through advance(), and reports posted to the main run loop show up
 * only after drain(). The free function that maps an interface list to a status is checked case by
 * case, and the machine's real interface list must show its loopback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/ReachabilityManager.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

using net::ReachabilityStatus;

class ReachabilityTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        manager = std::make_shared<net::ReachabilityManager>();
        // The probe returns the member, so a test changes the network by assigning to probed.
        manager->setProbe([this] { return probed; });
        manager->setReachabilityStatusChangeBlock([this](ReachabilityStatus status) {
            // Every report must arrive on the main thread.
            EXPECT_TRUE(fnd::isMainThread());
            reported.push_back(status);
        });
    }
    static void drain() { fnd::RunLoop::main().drain(); }

    // Starts at WiFi, so the first report after startMonitoring is WiFi.
    ReachabilityStatus probed = ReachabilityStatus::ReachableViaWiFi;
    std::vector<ReachabilityStatus> reported;
    std::shared_ptr<net::ReachabilityManager> manager;
};

TEST_F(ReachabilityTest, ReportsOnceAtStartThenOnlyChanges) {
    manager->startMonitoring();
    // Nothing is reported inside startMonitoring; the report has to be drained from the run loop.
    EXPECT_TRUE(reported.empty()) << "the first report comes after the call";
    drain();
    EXPECT_EQ(reported, std::vector{ReachabilityStatus::ReachableViaWiFi});

    advance(10);  // checked again, nothing changed
    EXPECT_EQ(reported.size(), 1u);

    probed = ReachabilityStatus::NotReachable;
    // Two more units of time are enough here for the next check to see the change.
    advance(2);
    drain();
    EXPECT_EQ(reported.back(), ReachabilityStatus::NotReachable);
    EXPECT_FALSE(manager->isReachable());

    // After stopMonitoring the change to WWAN is not reported, so the count stays at 2.
    manager->stopMonitoring();
    probed = ReachabilityStatus::ReachableViaWWAN;
    advance(10);
    drain();
    EXPECT_EQ(reported.size(), 2u);

    manager->startMonitoring();  // a new start reports again, even without a change
    drain();
    EXPECT_EQ(reported, (std::vector{ReachabilityStatus::ReachableViaWiFi, ReachabilityStatus::NotReachable,
                                     ReachabilityStatus::ReachableViaWWAN}));
}

TEST_F(ReachabilityTest, AnOverrideWinsUntilItIsCleared) {
    manager->startMonitoring();
    drain();
    // Setting an override reports it as a change and replaces what networkReachabilityStatus
    // returns.
    manager->setOverrideStatus(ReachabilityStatus::NotReachable);
    drain();
    EXPECT_EQ(reported.back(), ReachabilityStatus::NotReachable);
    EXPECT_EQ(manager->networkReachabilityStatus(), ReachabilityStatus::NotReachable);

    probed = ReachabilityStatus::ReachableViaWWAN;
    advance(10);
    drain();
    EXPECT_EQ(reported.size(), 2u) << "the interfaces do not count while overridden";

    // Clearing the override brings back the probed status, WWAN by now, and reports it.
    manager->setOverrideStatus(std::nullopt);
    drain();
    EXPECT_EQ(reported.back(), ReachabilityStatus::ReachableViaWWAN);
    EXPECT_TRUE(manager->isReachableViaWWAN());
}

TEST(ReachabilityFromInterfaces, UsableInterfacesDecideTheStatus) {
    using Interface = net::interfaces::Interface;
    // Builds an interface that is up, has an address and is not loopback; only the wireless flag
    // varies.
    auto usable = [](std::string name, bool wireless = false) {
        return Interface{std::move(name), true, true, false, true, wireless};
    };
    Interface loopback{"lo", true, true, true, true, false};
    Interface down = usable("eth0");
    down.running = false;
    Interface addressless = usable("eth1");
    addressless.hasAddress = false;
    struct Case {
        const char* name;
        std::vector<Interface> interfaces;
        ReachabilityStatus expected;
    };
    // A wired interface counts as WiFi. An interface named like wwan0 or ppp0 gives WWAN only when
    // no other usable interface exists. Loopback, down or addressless interfaces never count.
    const Case cases[] = {
        {"nothing", {}, ReachabilityStatus::NotReachable},
        {"loopback only", {loopback}, ReachabilityStatus::NotReachable},
        {"down or without address", {loopback, down, addressless}, ReachabilityStatus::NotReachable},
        {"wired", {loopback, usable("eth0")}, ReachabilityStatus::ReachableViaWiFi},
        {"wireless", {usable("wlan0", true)}, ReachabilityStatus::ReachableViaWiFi},
        {"modem only", {loopback, usable("wwan0")}, ReachabilityStatus::ReachableViaWWAN},
        {"modem and wired", {usable("ppp0"), usable("enp3s0")}, ReachabilityStatus::ReachableViaWiFi},
    };
    for (const auto& c : cases) EXPECT_EQ(net::statusForInterfaces(c.interfaces), c.expected) << c.name;
}

// Runs on the real machine: it needs an interface named "lo" marked loopback, and byte counts that
// can be read.
TEST(NetworkInterfaces, TheMachineListsItsLoopbackAndCountsBytes) {
    auto list = net::interfaces::list();
    auto loopback = std::ranges::find(list, std::string("lo"), &net::interfaces::Interface::name);
    ASSERT_NE(loopback, list.end());
    EXPECT_TRUE(loopback->loopback);
    EXPECT_TRUE(net::interfaces::byteCounts().has_value());
}

}  // namespace
}  // namespace qd::test
