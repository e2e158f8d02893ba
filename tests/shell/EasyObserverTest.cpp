// One block for a list of default-centre notifications: replacing the list,
// names listed twice, shutting down and starting again, going away.
#include "shell/EasyObserver.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

namespace {

class EasyObserverTest : public qd::test::PlatformTest {
protected:
    // Held by a shared_ptr so the last test can destroy the observer by resetting it.
    std::shared_ptr<EasyObserver> observer = std::make_shared<EasyObserver>();
    std::vector<std::string> heard;
    EasyObserver::Handler record() {
        // Captures the fixture, so every delivered name is appended to heard in order.
        return [this](const fnd::Notification& notification) { heard.push_back(notification.name); };
    }
    void post(const std::string& name) { fnd::NotificationCenter::defaultCenter().post(name); }
};

TEST_F(EasyObserverTest, HearsItsListOnlyAndANameListedTwiceTwice) {
    // Listing a name twice registers it twice, so one post of it is heard twice.
    observer->startUpListen(
        record(), {"kShowLivePlayerCachingAnimation", "kRoomLessonEndNotification", "kRoomLessonEndNotification"});
    post("kShowLivePlayerCachingAnimation");
    post("kRoomLessonEndNotification");
    post("somethingElse");
    EXPECT_EQ(heard, (std::vector<std::string>{"kShowLivePlayerCachingAnimation", "kRoomLessonEndNotification",
                                               "kRoomLessonEndNotification"}));
}

TEST_F(EasyObserverTest, NewListReplacesTheOldAndAnEmptyListOnlyRemoves) {
    observer->startUpListen(record(), {"a"});
    // The second call drops the registration for a before adding b.
    observer->startUpListen(record(), {"b"});
    post("a");
    post("b");
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));

    // An empty list removes the current registrations but leaves the stored list as it was.
    observer->startUpListen(record(), {});
    post("b");
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(observer->notificationList(), (std::vector<std::string>{"b"}));  // kept for a restart
}

TEST_F(EasyObserverTest, ShutDownSilencesUntilRegisteredAgain) {
    observer->startUpListen(record(), {"a", "a"});
    observer->shutDown();
    post("a");
    EXPECT_TRUE(heard.empty());
    // Registering again from the stored list brings back both entries for a, so one post gives two
    // calls.
    observer->registerObserver(observer->notificationList());
    post("a");
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(EasyObserverTest, GoingAwayRemovesItsRegistrations) {
    int calls = 0;
    observer->startUpListen([&](const fnd::Notification&) { ++calls; }, {"a"});
    const fnd::Object* address = observer.get();
    // Releasing the last reference must take the registration with it; the post below then reaches
    // no handler.
    observer.reset();
    // A new object at the same address must not inherit the registration.
    auto other = std::make_shared<EasyObserver>();
    (void)address;
    post("a");
    EXPECT_EQ(calls, 0);
}

}  // namespace
