// The play log against the sample server, as a table of closes: what is
// uploaded (time of opening, id, position) or not (no position, no id), the
// play-count notification every close posts, a followed video getting its
// own record and count, a refused upload that stays pending, unsent again,
// and one whose session ended, which leaves the list.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

#include "platform/foundation/DateFormatter.h"
#include "tests/support/HeldReplies.h"
#include "tests/video/VideoDetailTestSupport.h"
#include "video/QXVideoPlayLog.h"

namespace {

class QXVideoPlayLogTest : public qd::test::VideoDetailTest {
protected:
    void SetUp() override {
        VideoDetailTest::SetUp();
        if (HasFatalFailure()) return;
        logIn();
        opened = *fnd::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString("2026-12-14 09:30:08");
        observer = std::make_shared<fnd::Object>();
        fnd::NotificationCenter::defaultCenter().addObserver(
            observer, QXVideoPlayLog::kPlayCountNotification,
            [this](const fnd::Notification& notification) { counts.push_back(notification.userInfo); });
    }
    void TearDown() override {
        observer.reset();
        VideoDetailTest::TearDown();
    }
    fnd::Value logsReceived() { return server().state()["handlers"]["video"]["playLogs"]; }

    std::shared_ptr<fnd::Object> observer;
    std::vector<fnd::Value> counts;
    // In the device's zone, which the fixture sets up before each case.
    fnd::Date opened = {};
};

TEST_F(QXVideoPlayLogTest, EachCloseUploadsWhatItCanAndAlwaysCountsThePlay) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::string openedId;
        double position;
        bool uploaded;
    } cases[] = {
        {"watched to 95.5 s", "501", 95.5, true},
        {"closed while still buffering", "501", nan, false},
        {"opened by a link with only the id", "503", 12.0, true},
        {"opened without an id", "", 12.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = logsReceived().count();
        counts.clear();
        auto log = std::make_shared<QXVideoPlayLog>();
        log->start(c.openedId, opened);
        log->finish(c.position, c.openedId.empty() ? "501" : c.openedId);
        ASSERT_TRUE(waitFor(networkIdle));
        ASSERT_EQ(logsReceived().count(), before + (c.uploaded ? 1u : 0u));
        if (c.uploaded) {
            const fnd::Value received = logsReceived().at(before);
            EXPECT_EQ(received["videoId"], fnd::Value(c.openedId));
            EXPECT_EQ(received["playTime"].text(), "2026-12-14 09:30:08");
            EXPECT_DOUBLE_EQ(received["duration"].doubleValue(), c.position);
            EXPECT_TRUE(log->pendingRecords().empty()) << "a valid reply takes it off the list";
        }
        ASSERT_EQ(counts.size(), 1u) << "the play is counted whatever was uploaded";
        EXPECT_EQ(counts[0]["plusCount"], fnd::Value(1));
    }
}

TEST_F(QXVideoPlayLogTest, AFollowedVideoGetsItsOwnRecordAndItsOwnCount) {
    auto log = std::make_shared<QXVideoPlayLog>();
    log->start("501", opened);
    const fnd::Date followedAt = opened.addingTimeInterval(60);
    log->switchTo("502", 31.5, followedAt);
    log->finish(12.25, "502");
    ASSERT_TRUE(waitFor(networkIdle));
    auto logs = logsReceived();
    ASSERT_EQ(logs.count(), 2u);
    EXPECT_EQ(logs.at(0)["videoId"], fnd::Value("501"));
    EXPECT_EQ(logs.at(0)["playTime"], fnd::Value("2026-12-14 09:30:08"));
    EXPECT_DOUBLE_EQ(logs.at(0)["duration"].doubleValue(), 31.5) << "the first video's own position";
    EXPECT_EQ(logs.at(1)["videoId"], fnd::Value("502"));
    EXPECT_EQ(logs.at(1)["playTime"], fnd::Value("2026-12-14 09:31:08"));
    EXPECT_DOUBLE_EQ(logs.at(1)["duration"].doubleValue(), 12.25);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0]["videoId"], fnd::Value("501"));
    EXPECT_EQ(counts[1]["videoId"], fnd::Value("502"));
}

TEST_F(QXVideoPlayLogTest, ARefusedUploadStaysPendingAndIsNotSentAgainByItself) {
    server().setNextReply("log/uploadVideoLog", qd::test::SampleReply::withBody(
                                                    fnd::Dictionary{{"respCode", "9999"}, {"respDesc", "系统繁忙"}}));
    auto log = std::make_shared<QXVideoPlayLog>();
    log->start("501", opened);
    log->finish(20, "501");
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_EQ(log->pendingRecords().size(), 1u);
    advance(120);
    drainMainQueue();
    EXPECT_EQ(requestCount("log/uploadVideoLog"), 1u) << "no retry, no timer";
    EXPECT_TRUE(windowHUDs().empty()) << "the upload's outcome is never shown";
}

// A reply the error-code handler never hands back leaves the record pending,
// not under way for good: it goes again with the next record.
TEST_F(QXVideoPlayLogTest, AnUploadWhoseReplyIsNeverHandedBackGoesAgainWithTheNextRecord) {
    errorRoad->handBack = false;
    server().setNextReply("log/uploadVideoLog", qd::test::SampleReply::withBody(fnd::Dictionary{{"respCode", "958"}}));
    const std::size_t before = errorRoad->models.size();
    auto log = std::make_shared<QXVideoPlayLog>();
    log->start("501", opened);
    log->finish(20, "501");
    ASSERT_TRUE(waitFor([&] { return errorRoad->models.size() == before + 1; }));
    errorRoad->models.clear();
    drainMainQueue();

    errorRoad->handBack = true;
    log->start("502", opened);
    log->finish(10, "502");
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_EQ(requestCount("log/uploadVideoLog"), 3u) << "the first record again, beside the second";
    EXPECT_TRUE(log->pendingRecords().empty());
    ASSERT_EQ(logsReceived().count(), 2u);
}

// The session ends (another login) while a record's upload is out: the
// record leaves the list, and the next record goes alone, so the server never
// gets it again under the next login.
TEST_F(QXVideoPlayLogTest, AnUploadForAnEndedSessionIsNotSentAgainUnderTheNextLogin) {
    qd::test::holdNextReplies(server(), "log/uploadVideoLog", {qd::test::SampleReply::slow(0)});
    auto log = std::make_shared<QXVideoPlayLog>();
    log->start("501", opened);
    log->finish(20, "501");
    ASSERT_TRUE(waitFor([&] { return requestCount("log/uploadVideoLog") == 1; }));
    logInAnew("newcomer");
    ASSERT_TRUE(waitFor([&] { return qd::test::releaseHeld(server(), "log/uploadVideoLog") == 1; }));
    ASSERT_TRUE(waitFor(networkIdle));
    drainMainQueue();
    EXPECT_TRUE(log->pendingRecords().empty());
    EXPECT_TRUE(windowHUDs().empty());

    log->start("502", opened);
    log->finish(10, "502");
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_EQ(requestCount("log/uploadVideoLog"), 2u) << "the next record alone";
    EXPECT_EQ(lastRequest("log/uploadVideoLog")["data"]["videoId"], fnd::Value("502"));
}

}  // namespace
