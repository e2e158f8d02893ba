// Lesson complaints against the sample server: the snapshot's keys in
// order, the speed added a second later, the result alert for "000" only.
#include "core/QXSystemMonitorsMediator.h"

#include <gtest/gtest.h>

#include "core/WQClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Driver.h"
#include "tests/support/ServerAccessTest.h"

namespace {

const char* const kPath = "api/liveCourse/addComplaints";
// The message expected only when the reply's respCode is the text "000".
const char* const kSuccess = "吐槽成功!您的吐槽正在反馈给程序员们 处理完后，我们将以系统消息的形式反馈给您";

// Each test registers a fresh monitors mediator with the client, so the
// "kCollectionSystemInfoToServer" notification reaches it.
class QXSystemMonitorsMediatorTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        mediator = mvc::Mediator::withMediatorName<QXSystemMonitorsMediator>("QXSystemMonitorsMediator");
        WQClient::getInstance()->registerMediator(mediator);
    }

    // Sends the complaint, lets the speed second pass, waits for the alert.
    std::string complain(const fnd::Value& body) {
        WQClient::getInstance()->sendNotification("kCollectionSystemInfoToServer", body);
        // The request goes out only after the speed is measured, one second of the test clock
        // later.
        advance(1.0);
        EXPECT_TRUE(waitFor([&] { return !driver.viewsOfClass<ui::AlertView>().empty(); }));
        auto alerts = driver.viewsOfClass<ui::AlertView>();
        if (alerts.empty()) return {};
        // Every result alert, success or failure, carries the same title.
        EXPECT_EQ(alerts.front()->title, "系统提示");
        return alerts.front()->message;
    }

    std::shared_ptr<QXSystemMonitorsMediator> mediator;
    ui::Driver driver;
};

// The sent dictionary starts with the body's own keys in their order, then the device snapshot;
// clientVersion is the version without its dot, "28".
TEST_F(QXSystemMonitorsMediatorTest, ComplaintCarriesTheSnapshotAndTheSpeedAndIsThanked) {
    EXPECT_EQ(complain(fnd::Value(fnd::Dictionary{{"lessonId", "L1024"}, {"content", "老师声音断断续续"}})), kSuccess);

    fnd::Value sent = lastRequest(kPath)["data"];
    std::vector<std::string> keys;
    // Dictionary iteration keeps insertion order, which this key list check depends on.
    for (const auto& [key, value] : sent.dictionary()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"lessonId", "content", "platform", "clientVersion", "systemVersion",
                                              "cpuCoreCount", "cpu", "cpuRate", "netBiz", "netType", "phoneBrand",
                                              "phoneVersion", "memory", "memoryUseRate", "graphics", "downStream",
                                              "upStream"}));
    EXPECT_EQ(sent["platform"].integerValue(), 2);
    EXPECT_EQ(sent["clientVersion"], fnd::Value("28"));
    EXPECT_EQ(sent["graphics"], fnd::Value("Unknown 无法获取"));
    EXPECT_TRUE(sent["downStream"].stringValue().ends_with("/s"));
    // The server stored exactly one complaint for the one request.
    EXPECT_EQ(server().state()["handlers"]["complaints"]["complaints"].count(), 1u);
}

// A body without content still goes out: content is nothing, while the lesson and the device data
// are filled in.
TEST_F(QXSystemMonitorsMediatorTest, ABodyWithoutContentStillSendsTheLessonAndTheDevice) {
    EXPECT_EQ(complain(fnd::Value(fnd::Dictionary{{"lessonId", "L7"}})), kSuccess);
    fnd::Value sent = lastRequest(kPath)["data"];
    EXPECT_TRUE(sent["content"].isNil());
    EXPECT_EQ(sent["lessonId"], fnd::Value("L7"));
    EXPECT_FALSE(sent["memory"].isNil());
}

// "0" is not the text "000", so it counts as a failure here, and a dead server gives the same
// failure message.
TEST_F(QXSystemMonitorsMediatorTest, AnyCodeButTheText000AndATransportFailureAreFailures) {
    const std::vector<qd::test::SampleReply> replies = {
        qd::test::SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "0"}, {"respDesc", "ok"}})),
        serverDown(),
    };
    server().setNextReplies(kPath, replies);
    EXPECT_EQ(complain(fnd::Value(fnd::Dictionary{{"lessonId", "L1"}})), "吐槽失败!");
    // Closing the first alert is needed because complain reads the front alert, which would
    // otherwise still be the old one.
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    EXPECT_EQ(complain(fnd::Value(fnd::Dictionary{{"lessonId", "L1"}})), "吐槽失败!");
}

// Removing and releasing the mediator before the second passes must stop the delayed send, so no
// request reaches the server.
TEST_F(QXSystemMonitorsMediatorTest, AMediatorGoneBeforeTheSpeedArrivesSendsNothing) {
    WQClient::getInstance()->sendNotification("kCollectionSystemInfoToServer",
                                              fnd::Value(fnd::Dictionary{{"lessonId", "L1"}}));
    WQClient::getInstance()->removeMediator("QXSystemMonitorsMediator");
    mediator.reset();
    advance(1.0);
    // Runs anything the timer queued on the main queue before the request count is read.
    drainMainQueue();
    EXPECT_EQ(server().requests(kPath).count(), 0u);
}

}  // namespace
