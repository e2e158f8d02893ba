// The system-message service against the sample server: the paging rule
// with its refusals and failures, the notice's adapter, the mediator's road
// into the live room or the recording, and the read mark.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "live/QXLiveViewController.h"
#include "platform/mvc/Notification.h"
#include "tests/home/messages/MessageScreenTest.h"

namespace {

using qd::test::SampleReply;

class SystemMessageServiceTest : public qd::test::MessageScreenTest {
protected:
    struct Outcome {
        bool called = false;
        std::optional<fnd::Array> page;
        std::string text;
    };
    // Drives requestMsgListData and returns what its callback last wrote. The Outcome lives in a
    // shared_ptr that the callback copies, so a callback run after this returns still writes to
    // live memory. In the steps below, mode 0 asks for page 1 and mode 1 asks for the next page.
    Outcome list(long mode) {
        auto outcome = std::make_shared<Outcome>();
        proxy->requestMsgListData(mode, [outcome](const std::optional<fnd::Array>& page, const std::string& text) {
            *outcome = {true, page, text};
        });
        // Waits for the sample server to answer so the callback has run before the outcome is
        // copied out; if it never ran, `called` stays false.
        EXPECT_TRUE(settled());
        return *outcome;
    }
    // A reply the client can read but that refuses, carrying the server's text in respDesc; the
    // code defaults to "500" so cases can pick another, such as "999" or "0".
    static SampleReply refused(const char* text, const char* code = "500") {
        return SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", code}, {"respDesc", text}}));
    }
    // No reply the client can read.
    static SampleReply broken() {
        // A 502 with a non-JSON body takes the failure path, which differs from a refusal: the
        // list reports its own failure text rather than the server's.
        SampleReply reply;
        reply.status = 502;
        reply.raw = "Bad Gateway";
        return reply;
    }
};

// The steps share one proxy and run in order, so each expects the page state the earlier ones
// left. Step 2's refusal does not advance the page, so step 3 asks page 3 again. After that 3-row
// page, step 4 sends nothing. Step 5's refresh goes back to page 1. Step 6's reply has respCode
// "000" but no data; it yields a given page of 0 rows, and step 7 then sends nothing.
TEST_F(SystemMessageServiceTest, PagesFollowTheRule) {
    struct Step {
        long mode;
        std::optional<SampleReply> reply;  // nothing: the server's own answer
        std::optional<long long> asked;    // the page sent, nothing: no request
        std::optional<std::size_t> rows;   // nothing: no page given
        std::string text;
    };
    // The text column is what the callback reports: the success text, the server's respDesc on a
    // refusal, or the no-more text when no request is sent.
    const std::vector<Step> steps = {
        {0, {}, 1, 10, "刷新成功!"},
        {1, {}, 2, 10, "刷新成功!"},
        {1, refused("服务器繁忙"), 3, {}, "服务器繁忙"},  // refused: its text, no page
        {1, {}, 3, 3, "刷新成功!"},                       // asked again, not skipped
        {1, {}, {}, {}, "没有更多消息了!"},               // after 3: nothing sent
        {0, {}, 1, 10, "刷新成功!"},                      // a refresh is page 1 whatever came before
        {1, SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "000"}})), 2, 0, "刷新成功!"},
        {1, {}, {}, {}, "没有更多消息了!"},  // a reply without data ends the pages
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        // Only steps that carry a reply override the server; the others get the sample server's
        // own page.
        if (step.reply) server().setNextReply("sysmsg/listMsg", *step.reply);
        // `sent` accumulates across steps, so the count before the call lets each step check
        // whether exactly one request was added.
        const std::size_t before = sent("sysmsg/listMsg").size();
        Outcome outcome = list(step.mode);
        auto requests = sent("sysmsg/listMsg");
        ASSERT_TRUE(outcome.called);
        if (step.asked) {
            ASSERT_EQ(requests.size(), before + 1);
            EXPECT_EQ(requests.back()["page"], fnd::Value(*step.asked));
            // The page goes as a number and the size as the string "10", so comparing size against
            // a numeric value would fail.
            EXPECT_EQ(requests.back()["size"], fnd::Value("10")) << "size goes as text";
        } else {
            EXPECT_EQ(requests.size(), before);
        }
        // A page of 0 rows still counts as given; only a refusal or a no-more answer leaves the
        // page empty.
        EXPECT_EQ(outcome.page.has_value(), step.rows.has_value());
        if (step.rows && outcome.page) {
            EXPECT_EQ(outcome.page->size(), *step.rows);
        }
        EXPECT_EQ(outcome.text, step.text);
    }
}

// A transport failure on page 2 must not advance the page counter, so the next mode-1 call sends
// page 2 again, giving pages 1, 2, 2.
TEST_F(SystemMessageServiceTest, AFailedNextPageIsAskedAgain) {
    ASSERT_EQ(list(0).page->size(), 10u);
    server().setNextReply("sysmsg/listMsg", broken());
    Outcome failed = list(1);
    EXPECT_FALSE(failed.page);
    EXPECT_EQ(failed.text, "请求消息列表失败!");
    ASSERT_TRUE(list(1).page);
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1, 2, 2}));
}

// The adapter reads everything under noticeData. The description sits inside liveCourseData but
// lands in htmlDesc on the model.
TEST_F(SystemMessageServiceTest, TheNoticeAdapterReadsWhatItFinds) {
    auto full = QXSystemMessageProxy::adapterDataWithMap(fnd::Value(fnd::Dictionary{
        {"noticeData", fnd::Dictionary{{"lessonId", "30103"},
                                       {"lessonStatus", -1},
                                       {"leftTime", 3725},
                                       {"liveCourseData", fnd::Dictionary{{"courseTitle", "行测数量关系系统精讲班"},
                                                                          {"description", "<p>课程介绍</p>"}}}}}}));
    EXPECT_EQ(full->lessonId, 30103);
    EXPECT_EQ(full->lessonStatus, -1);
    EXPECT_EQ(full->leftTime, 3725);
    EXPECT_EQ(full->htmlDesc, "<p>课程介绍</p>");
    ASSERT_TRUE(full->liveCourseData);
    EXPECT_EQ(full->liveCourseData->courseTitle, "行测数量关系系统精讲班");

    // With only lessonId present, every other field falls back: status 0, no course model, empty
    // description.
    auto bare = QXSystemMessageProxy::adapterDataWithMap(
        fnd::Value(fnd::Dictionary{{"noticeData", fnd::Dictionary{{"lessonId", 5}}}}));
    EXPECT_EQ(bare->lessonStatus, 0) << "no lessonStatus counts as not begun";
    EXPECT_FALSE(bare->liveCourseData);
    EXPECT_EQ(bare->htmlDesc, "");
}

// The detail request for message 33 goes to livePersonal/liveNotice with msgId sent as a number;
// the sample notice is not begun and has time left.
TEST_F(SystemMessageServiceTest, TheNoticeComesFromTheServer) {
    QXSystemMesageDetailModelPtr notice;
    std::string text;
    proxy->requestMsgDetailData(33, [&](const QXSystemMesageDetailModelPtr& model, const std::string& t) {
        notice = model;
        text = t;
    });
    ASSERT_TRUE(settled());
    ASSERT_TRUE(notice);
    EXPECT_EQ(text, "刷新成功!");
    EXPECT_EQ(notice->lessonId, 30104);
    EXPECT_EQ(notice->lessonStatus, 0);
    EXPECT_GT(notice->leftTime, 0);
    EXPECT_EQ(sent("livePersonal/liveNotice").back()["msgId"], fnd::Value(33));
}

// Routes notifications to the mediator, which pushes screens on the navigation controller whose
// view it is given in SetUp.
class MediatorTest : public SystemMessageServiceTest {
protected:
    void SetUp() override {
        SystemMessageServiceTest::SetUp();
        // Stops if the base setup failed, so the mediator is never given a view from a broken
        // fixture.
        if (HasFatalFailure()) return;
        mediator->setViewComponent(navigation()->view());
    }
    // Posts the notification with the lessonId as its value, waits for the server, then steps 0.3
    // so any push or alert is shown before the checks.
    void send(const char* name, long long lessonId) {
        WQClient::getInstance()->sendNotification(name, fnd::Value(lessonId));
        ASSERT_TRUE(settled());
        driver.step(0.3);
    }
};

// Three cases in order on one screen stack. First, allow 0 shows an alert and pushes nothing.
// Second, a broken reply shows the network toast and pushes nothing. Third, the sample reply
// pushes a live room holding a play model.
TEST_F(MediatorTest, LiveNoticeEntersTheRoomUnlessRefused) {
    auto below = top();
    server().setNextReply("api/liveCourse/enterRoom",
                          SampleReply::withBody(fnd::Value(fnd::Dictionary{
                              {"respCode", "000"}, {"data", fnd::Dictionary{{"allow", 0}, {"livePlayerUrl", "x"}}}})));
    send(QXSystemMessageMeditaor::kGotoLive, 30103);
    EXPECT_TRUE(driver.hasAlert());
    EXPECT_TRUE(showsText("当前不允许进入直播房间"));
    EXPECT_TRUE(driver.tapAlertButton("好的"));
    EXPECT_EQ(top(), below) << "allow 0 opens no room";

    server().setNextReply("api/liveCourse/enterRoom", broken());
    send(QXSystemMessageMeditaor::kGotoLive, 30103);
    EXPECT_TRUE(showsText("网络不给力啊!"));
    EXPECT_EQ(top(), below);

    send(QXSystemMessageMeditaor::kGotoLive, 30103);
    EXPECT_EQ(sent("api/liveCourse/enterRoom").back()["lessonId"], fnd::Value(30103));
    auto room = std::dynamic_pointer_cast<QXLiveViewController>(top());
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->playModel);
    // The room is popped and time stepped so it is gone before teardown.
    navigation()->popViewControllerAnimated(false);
    driver.step(0.5);
}

// The playback notification asks liveLesson/playback for the lesson and opens the same controller
// type, this time holding a playback model with a non-empty playbakUrl.
TEST_F(MediatorTest, EndedNoticeOpensTheRecording) {
    send(QXSystemMessageMeditaor::kGotoPlayBack, 30101);
    EXPECT_EQ(sent("liveLesson/playback").back()["lessonId"], fnd::Value(30101));
    auto room = std::dynamic_pointer_cast<QXLiveViewController>(top());
    ASSERT_TRUE(room);
    ASSERT_TRUE(room->playBackModel);
    EXPECT_NE(room->playBackModel->lesson->playbakUrl, "");
    navigation()->popViewControllerAnimated(false);
    driver.step(0.5);
}

// In order: the default reply reads true; code "999" reads false and toasts; a broken reply reads
// false and toasts; a "500" refusal reads false without a toast; code "0" reads true. Only the
// first and last count as marked read.
TEST_F(SystemMessageServiceTest, ReadMarkAnswersAndToastsFor999) {
    struct Case {
        std::optional<SampleReply> reply;
        bool read;
        bool toast;
    };
    const std::vector<Case> cases = {
        {{}, true, false},
        {refused("校验失败", "999"), false, true},
        {broken(), false, true},
        {refused("消息不存在"), false, false},
        // The server also marks a message read with the code "0".
        {refused("成功", "0"), true, false},
    };
    for (const Case& c : cases) {
        if (c.reply) server().setNextReply("sysmsg/editRead", *c.reply);
        std::optional<bool> answered;
        proxy->requestEditReadMsgWithId(8, [&](bool read) { answered = read; });
        ASSERT_TRUE(settled());
        ASSERT_TRUE(answered);
        EXPECT_EQ(*answered, c.read);
        EXPECT_EQ(showsText("拉取验证未读消息数据失败"), c.toast);
        // Two seconds lets each case's toast leave, so showsText in the next case sees only that
        // case's toast.
        driver.step(2.0);  // the toast goes
    }
    // After all cases the sample server holds message 8 as read.
    EXPECT_EQ(server().state()["handlers"]["sysmsg"]["messages"]["8"]["isRead"], fnd::Value(1));
}

}  // namespace
