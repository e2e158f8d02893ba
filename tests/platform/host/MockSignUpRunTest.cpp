// A candidate logs in and signs up for online mocks from the mock list: a
// paid mock by WeChat after a wrong phone, a free one at once with the
// bound phone, and a payment that fails and leads back to the list (the
// payment sheet of the stand-ins answered by the script).
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include <map>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;

class MockSignUpRunTest : public qd::test::PlatformTest {};

TEST_F(MockSignUpRunTest, APaidAFreeAndAFailedSignUpFromTheMockList) {
    SampleServer server;
    AppRun app(home(), server);
    const std::string steps =
        AppRun::logInSteps() +
        qd::test::scriptFile("mocks/sign-up-and-pay", {{"shots", app.snapshotFolder().string()}}) + "quit\n";
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    // One WeChat order per payment, with the phone typed the first time and the bound one the second.
    fnd::Value placed = server.requests("pay/data");
    ASSERT_EQ(placed.count(), 2u);
    EXPECT_EQ(placed.at(0)["data"]["contact"], fnd::Value("13912345678"));
    EXPECT_EQ(placed.at(0)["data"]["payType"].integerValue(), 2);
    EXPECT_EQ(placed.at(0)["data"]["items"].at(0)["itemId"].integerValue(), 2027010);
    EXPECT_EQ(placed.at(1)["data"]["contact"], fnd::Value("13800138000"));
    EXPECT_EQ(placed.at(1)["data"]["items"].at(0)["itemId"].integerValue(), 2027007);
    // The free mock was ordered once.
    fnd::Value free = server.requests("order/free");
    ASSERT_EQ(free.count(), 1u);
    EXPECT_EQ(free.at(0)["data"]["items"].at(0)["itemId"].integerValue(), 2027009);
    // Paid: the first and the free one; the failed one is not.
    std::map<long long, long long> paid;
    const fnd::Value orders = server.state()["handlers"]["orders"]["orders"];
    for (const auto& order : orders.array())
        paid[order["itemIds"].at(0).integerValue()] = order["payStatus"].integerValue();
    EXPECT_EQ(paid[2027010], 1);
    EXPECT_EQ(paid[2027009], 1);
    EXPECT_EQ(paid[2027007], 0);
}

}  // namespace
