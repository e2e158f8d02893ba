// The live service against the sample server: what each request sends (the
// edge cases: pages from 1 on the wire, the chat page left out when
// negative, the lesson id as a number for a room and as text for a
// recording, absent texts left out), the records each reply maps to, and
// envelopes for refusals, replies without their list, and failures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "live/QXLiveLessonListModel.h"
#include "live/QXLiveListModel.h"
#include "live/QXLiveLivePlayModel.h"
#include "live/QXLive_ViewModel.h"
#include "live/chat/QXLivePlaybackModel.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/ServerAccessTest.h"

namespace {

using Envelope = std::shared_ptr<QXHttpObject>;
using Completion = QXLive_ViewModel::Completion;

// Fixture for the live service: each case hands a request to `run`, which waits for the envelope
// its completion receives from the sample server.
class LiveServiceTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        errorRoad->handBack = true;  // as the error-code handler does
    }

    // Stores the login reply's userToken, written as JSON text, under UserLoginTokenKey, or an
    // empty string if the write fails. The ASSERT only returns from this helper, so a test calling
    // it goes on after a failed login.
    void logIn() {
        auto login = post("up5/user/login", fnd::Dictionary{{"uName", "13800138000"}, {"password", "123456"}});
        ASSERT_TRUE(login->succeeded);
        fnd::UserDefaults::standard().setObject(fnd::json::write(login->reply["data"]["userToken"]).value_or(""),
                                                "UserLoginTokenKey");
    }

    // The completion keeps whatever envelope it is given. If none arrives before the wait gives
    // up, a failure is recorded and a null envelope is returned, so a caller that reads it must
    // check it first.
    Envelope run(const std::function<void(Completion)>& request) {
        Envelope envelope;
        request([&envelope](const Envelope& got) { envelope = got; });
        EXPECT_TRUE(waitFor([&] { return envelope != nullptr; })) << "no envelope";
        return envelope;
    }

    // Every case goes through the one shared view model, not a fresh instance.
    static std::shared_ptr<QXLive_ViewModel> service() { return QXLive_ViewModel::sharedViewModel(); }
};

TEST_F(LiveServiceTest, EachRequestSendsItsPathAndParameters) {
    struct Case {
        const char* name;
        std::function<void(Completion)> request;
        const char* path;
        const char* data;
    };
    // An empty optional stands for an absent id or login. Each such text is left out of the data,
    // except the room's lessonId, which goes out as 0.
    const std::optional<std::string> none;
    // Worked cases: page index 0 goes out as page 1 and index 3 as page 4. Room id "0123" goes out
    // as the number 123, while playback keeps "30101" as text. Chat page -1 omits "page", but page
    // 0 sends it.
    const Case cases[] = {
        {"courses, first page", [](Completion c) { service()->requestGetLiveCourseListWithPage(0, 20, c); },
         "api/liveCourse/list", R"({"page":1,"size":20})"},
        {"courses, page index 3", [](Completion c) { service()->requestGetLiveCourseListWithPage(3, 20, c); },
         "api/liveCourse/list", R"({"page":4,"size":20})"},
        {"my courses", [](Completion c) { service()->requestGetLiveMyLessonListWithPage(1, 20, c); },
         "livePersonal/myCourse/list", R"({"page":2,"size":20})"},
        {"lessons", [](Completion c) { service()->requestLessonsListWithId("301", c); }, "livePersonal/lessons",
         R"({"courseId":"301"})"},
        {"lessons without id", [none](Completion c) { service()->requestLessonsListWithId(none, c); },
         "livePersonal/lessons", "{}"},
        {"room, id 0123", [](Completion c) { service()->requestLessonLiveInfoWithId("0123", c); },
         "api/liveCourse/enterRoom", R"({"lessonId":123})"},
        {"room without id", [none](Completion c) { service()->requestLessonLiveInfoWithId(none, c); },
         "api/liveCourse/enterRoom", R"({"lessonId":0})"},
        {"chat, no page", [](Completion c) { service()->requestChatListWithLessonId(30103, 1765000000000, -1, 20, c); },
         "chatlog/liveChatLog", R"({"lessonId":30103,"milliseconds":1765000000000,"size":20})"},
        {"chat, page 0", [](Completion c) { service()->requestChatListWithLessonId(30103, 5, 0, 20, c); },
         "chatlog/liveChatLog", R"({"lessonId":30103,"milliseconds":5,"page":0,"size":20})"},
        {"playback", [](Completion c) { service()->requestLessonPlayBackWithId("30101", c); }, "liveLesson/playback",
         R"({"lessonId":"30101"})"},
        {"playback without id", [none](Completion c) { service()->requestLessonPlayBackWithId(none, c); },
         "liveLesson/playback", "{}"},
        {"credentials",
         [](Completion c) { service()->requestUserCredentialsWithAccount("13800138000", "123456", "2", c); },
         "credentials/generate", R"({"account":"13800138000","password":"123456","platform":"2"})"},
        {"credentials without login",
         [none](Completion c) { service()->requestUserCredentialsWithAccount(none, none, "2", c); },
         "credentials/generate", R"({"platform":"2"})"},
    };
    // The recorded requests are cleared before each case so that exactly one can be counted. An
    // ASSERT failing here ends the whole test at that case, and the case's name is shown with it.
    for (const auto& testCase : cases) {
        server().control("DELETE", "requests");
        ASSERT_TRUE(run(testCase.request)) << testCase.name;
        fnd::Value sent = server().requests();
        ASSERT_EQ(sent.count(), 1u) << testCase.name;
        EXPECT_EQ(sent.at(0)["path"].stringValue(), testCase.path) << testCase.name;
        // The recorded data is compared with the parsed expected JSON, so a number and a text
        // holding the same digits do not match.
        EXPECT_EQ(sent.at(0)["data"], fnd::json::parse(testCase.data)) << testCase.name;
    }
}

TEST_F(LiveServiceTest, RepliesMapToTheirRecords) {
    logIn();
    Envelope courses = run([](auto c) { service()->requestGetLiveCourseListWithPage(1, 20, c); });
    ASSERT_TRUE(courses->isValid());
    // Page index 1 with size 20 is wire page 2, so it holds courses 21 to 23: 23 − 20 = 3.
    ASSERT_EQ(courses->data.count(), 3u) << "23 courses: the second page holds 3";
    EXPECT_TRUE(courses->data.at(0).objectAs<QXLiveListModel>());

    Envelope lessons = run([](auto c) { service()->requestLessonsListWithId("301", c); });
    auto groups = lessons->data.objectAs<QXLiveLessonListModel>();
    ASSERT_TRUE(groups);
    EXPECT_EQ(groups->livingLesson.front()->lessonTitle, "第3讲 工程问题的三种解法");

    Envelope room = run([](auto c) { service()->requestLessonLiveInfoWithId("30103", c); });
    auto play = room->data.objectAs<QXLiveLivePlayModel>();
    ASSERT_TRUE(play && play->lesson);
    EXPECT_EQ(play->lesson->id, "30103");

    // With no page given, the server answers with the newest page. A count of 45 in pages of 20
    // makes indices 0, 1 and 2, and the last one holds 45 − 40 = 5.
    Envelope chat = run([](auto c) { service()->requestChatListWithLessonId(30101, 1765000000000, -1, 20, c); });
    EXPECT_EQ(chat->data.count(), 5u);
    EXPECT_EQ(chat->originalData["index"], fnd::Value(2));
    EXPECT_EQ(chat->originalData["count"], fnd::Value(45));

    Envelope recording = run([](auto c) { service()->requestLessonPlayBackWithId("30101", c); });
    auto playback = recording->data.objectAs<QXLivePlaybackModel>();
    ASSERT_TRUE(playback && playback->lesson);
    EXPECT_FALSE(playback->chatLogs.empty());

    Envelope credentials =
        run([](auto c) { service()->requestUserCredentialsWithAccount("13800138000", "123456", "2", c); });
    // The credentials reply carries no record: its text stays in originalData and data is nil.
    EXPECT_TRUE(credentials->data.isNil());
    EXPECT_TRUE(credentials->originalData["credentials"].isText());
}

TEST_F(LiveServiceTest, RefusalsRepliesWithoutTheirListAndFailuresStillComplete) {
    qd::test::SampleReply noList;
    // A reply whose data dictionary lacks the list is still valid, and it maps to an empty array
    // rather than nil.
    noList.body = fnd::Dictionary{{"data", fnd::Dictionary{}}};
    server().setNextReply("api/liveCourse/list", noList);
    Envelope empty = run([](auto c) { service()->requestGetLiveCourseListWithPage(0, 20, c); });
    EXPECT_TRUE(empty->isValid());
    EXPECT_TRUE(empty->data.isArray());
    EXPECT_EQ(empty->data.count(), 0u);

    // The sample server refuses lesson 30104. The envelope is invalid, carries the server's
    // description and no data.
    Envelope refused = run([](auto c) { service()->requestLessonLiveInfoWithId("30104", c); });
    EXPECT_FALSE(refused->isValid());
    EXPECT_EQ(refused->respDesc, fnd::Value("直播课程不存在或已结束"));
    EXPECT_TRUE(refused->data.isNil());

    // The next reply of this path fails as if the server were down. The envelope still completes
    // with some description and nil originalData.
    server().setNextReply("livePersonal/lessons", serverDown());
    Envelope failed = run([](auto c) { service()->requestLessonsListWithId("301", c); });
    EXPECT_FALSE(failed->isValid());
    EXPECT_FALSE(failed->respDesc.stringValue().empty());
    EXPECT_TRUE(failed->originalData.isNil());
}

}  // namespace
