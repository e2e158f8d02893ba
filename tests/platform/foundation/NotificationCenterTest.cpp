/*
 * Tests the default NotificationCenter. A post by name calls the matching observers at once and
 * passes the userInfo. An observer whose owner has been released is skipped. A sender filter
 * limits delivery to posts from that sender, and removal works for one name or for every name. A
 * handler may remove another observer during the same post, and the removed one is then not
 * called.
 */
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "tests/support/TestEnvironment.h"

using fnd::Notification;
using fnd::NotificationCenter;

namespace {

class NotificationCenterTest : public qd::test::PlatformTest {
protected:
    NotificationCenter& center = NotificationCenter::defaultCenter();
};

TEST_F(NotificationCenterTest, DeliversSynchronouslyByNameWithUserInfo) {
    auto observer = std::make_shared<fnd::Object>();
    std::vector<std::string> seen;
    center.addObserver(observer, "kReloadQQWXLogin",
                       [&](const Notification& n) { seen.push_back(n.userInfo["k"].text()); });
    center.post("kReloadQQWXLogin", nullptr, fnd::Value(fnd::Dictionary{{"k", "v"}}));
    // No observer is registered for this name, so seen keeps a single entry.
    center.post("other");
    EXPECT_EQ(seen, (std::vector<std::string>{"v"}));
}

TEST_F(NotificationCenterTest, AnObserverThatWentAwayIsNeverCalled) {
    int calls = 0;
    auto observer = std::make_shared<fnd::Object>();
    center.addObserver(observer, "n", [&](const Notification&) { ++calls; });
    // Releasing the owner alone, without removeObserver, is enough to stop delivery.
    observer.reset();
    center.post("n");
    EXPECT_EQ(calls, 0);
}

TEST_F(NotificationCenterTest, SenderFilterAndRemoval) {
    auto observer = std::make_shared<fnd::Object>();
    auto sender = std::make_shared<fnd::Object>();
    std::string log;
    center.addObserver(
        observer, "n", [&](const Notification&) { log += "filtered;"; }, sender);
    center.addObserver(observer, "m", [&](const Notification&) { log += "m;"; });
    // Trace: n without a sender skips the filtered observer; n from sender adds filtered;. After n
    // is removed, its post adds nothing and m adds m;. After removal for every name, m adds
    // nothing.
    center.post("n");
    center.post("n", sender);
    // Removing by name n leaves the same owner's m observer in place.
    center.removeObserver(observer.get(), "n");
    center.post("n", sender);
    center.post("m");
    center.removeObserver(observer.get());
    center.post("m");
    EXPECT_EQ(log, "filtered;m;");
}

TEST_F(NotificationCenterTest, AHandlerMayRemoveAnotherDuringDelivery) {
    auto first = std::make_shared<fnd::Object>();
    auto second = std::make_shared<fnd::Object>();
    int secondCalls = 0;
    // first was added before second, so it runs first and removes second within the same post;
    // second is then never called.
    center.addObserver(first, "n", [&](const Notification&) { center.removeObserver(second.get()); });
    center.addObserver(second, "n", [&](const Notification&) { ++secondCalls; });
    center.post("n");
    EXPECT_EQ(secondCalls, 0);
}

}  // namespace
