// Device and network texts: the tables behind them, and the live answers of
// this machine in the shapes the complaint report expects.
#include "core/QXSysytemParameters.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/net/ReachabilityManager.h"
#include "tests/support/TestEnvironment.h"

namespace {

using P = QXSysytemParameters;

// Each case is a speed in bytes per second and its expected text. The value moves to the next unit
// once it is above 900 and is then rounded to a whole number. So 901 is 0.88 KB, shown as 1;
// 2,000,000 is about 1.91 MB, shown as 2; and 5e12 is about 4656.6 GB, shown as 4657, since GB is
// the last unit.
TEST(QXSysytemParametersTables, SpeedTextsChangeUnitAbove900) {
    const std::pair<double, const char*> cases[] = {
        {0, "0 B/s"}, {900, "900 B/s"}, {901, "1 KB/s"}, {2'000'000, "2 MB/s"}, {5e12, "4657 GB/s"},
    };
    for (const auto& [speed, text] : cases) EXPECT_EQ(P::humanReadableSpeedFromSpeed(speed), text) << speed;
}

// An empty technology name and an unlisted machine give fixed fallback texts rather than failing.
TEST(QXSysytemParametersTables, RadioTechnologiesCarriersAndMachines) {
    EXPECT_EQ(P::cellularGenerationText("LTE"), "4G");
    EXPECT_EQ(P::cellularGenerationText("CDMAEVDORevB"), "3G");
    EXPECT_EQ(P::cellularGenerationText("Edge"), "2.75G EDGE");
    EXPECT_EQ(P::cellularGenerationText(""), "暂时无法获取");

    EXPECT_EQ(P::carrierForNetworkCode("cn", "07"), "中国移动");
    EXPECT_EQ(P::carrierForNetworkCode("cn", "11"), "中国电信");
    EXPECT_EQ(P::carrierForNetworkCode("cn", "04"), "全球卫星电话");
    EXPECT_EQ(P::carrierForNetworkCode("us", "00"), "");
    EXPECT_EQ(P::curNetworkOperators(), "无法获取");  // no SIM here

    EXPECT_EQ(P::chipsForMachine("iPad2,5").processor, "ARM Cortex-A9");
    EXPECT_EQ(P::chipsForMachine("iPhone8,2").graphics, "PowerVR GT6700");
    EXPECT_EQ(P::chipsForMachine("x86_64").processor, "Unknown");
    EXPECT_EQ(P::chipsForMachine("x86_64").graphics, "Unknown");
}

TEST(QXSysytemParametersTables, OneProcessorIsReportedAsOne) {
    EXPECT_EQ(P::reportedProcessorCount(0), 0);
    EXPECT_EQ(P::reportedProcessorCount(1), 1);
    EXPECT_EQ(P::reportedProcessorCount(8), 8);
    EXPECT_GE(P::curCPUCount(), 1);
}

TEST(QXSysytemParametersTables, MemoryUsageIsAWholePercentShownWithTwoDecimals) {
    const std::uint64_t MB = 1 << 20;
    // 1536 of 4096 MB is 37.5 percent but shows as 37.00, so the percentage is cut to a whole
    // number before two decimals are printed. Half a megabyte used, or a zero total, gives the
    // unavailable text.
    EXPECT_EQ(P::memoryUsageText(1536 * MB, 4096 * MB), "当前手机使用内存为1536MB，占总内存37.00");
    EXPECT_EQ(P::memoryUsageText(MB / 2, 4096 * MB), "无法获取");
    EXPECT_EQ(P::memoryUsageText(10 * MB, 0), "无法获取");
}

class QXSysytemParametersLive : public qd::test::PlatformTest {};

// Only shapes are checked, because the values depend on the machine. The version has a space,
// memory is a non-zero whole number of MB, CPU usage parses as a non-negative number, and the band
// value is a two-element array.
TEST_F(QXSysytemParametersLive, MachineAnswersHaveTheirShapes) {
    EXPECT_NE(P::curIOSVersion(), "无法获取");
    EXPECT_NE(P::curIOSVersion().find(' '), std::string::npos);
    EXPECT_TRUE(P::curPhoneMemorySize().ends_with("MB"));
    EXPECT_NE(P::curPhoneMemorySize(), "0MB");
    EXPECT_NE(P::curMemoryUsageForApp(), "无法获取");
    EXPECT_EQ(P::curPhoneGPUSize(), "暂时无法获取");
    double usage = std::stod(P::curCPUUsageForApp());
    EXPECT_GE(usage, 0.0);
    fnd::Value band = P::netBandData();
    ASSERT_TRUE(band.isArray());
    EXPECT_EQ(band.count(), 2u);
}

// The override replaces the live status, and a cellular connection maps to the unavailable text.
// Clearing the override at the end keeps the forced status from reaching later tests on the shared
// manager.
TEST_F(QXSysytemParametersLive, NetworkStatusFollowsReachability) {
    auto manager = net::ReachabilityManager::sharedManager();
    manager->setOverrideStatus(net::ReachabilityStatus::NotReachable);
    EXPECT_EQ(P::curNetStatus(), "no network");
    manager->setOverrideStatus(net::ReachabilityStatus::ReachableViaWiFi);
    EXPECT_EQ(P::curNetStatus(), "Wifi");
    manager->setOverrideStatus(net::ReachabilityStatus::ReachableViaWWAN);
    EXPECT_EQ(P::curNetStatus(), "暂时无法获取");
    manager->setOverrideStatus(std::nullopt);
}

// advance moves the test clock, so nothing may arrive by 0.9 seconds and both per-second texts
// must arrive by 1.0 on the main thread.
TEST_F(QXSysytemParametersLive, SpeedArrivesOneSecondLaterOnTheUIThread) {
    std::string download, upload;
    P::curNetSpeed([&](const std::string& down, const std::string& up) {
        EXPECT_TRUE(fnd::isMainThread());
        download = down;
        upload = up;
    });
    advance(0.9);
    EXPECT_EQ(download, "");
    advance(0.1);
    EXPECT_TRUE(download.ends_with("/s"));
    EXPECT_TRUE(upload.ends_with("/s"));
}

}  // namespace
