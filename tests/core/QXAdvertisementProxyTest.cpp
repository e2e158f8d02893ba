// The start-data service against the sample server: the display window with
// both ends included (on the manual clock), a valid reply reaching its
// callback with the decision, the invalid-reply toast, the flag on transport
// failures, and one advertisement's detail.
#include "core/QXAdvertisementProxy.h"

#include <gtest/gtest.h>

#include <ctime>

#include "core/QXSimpleAPI.h"
#include "core/QXStartDataModel.h"
#include "tests/core/NavigationStandIn.h"
#include "tests/support/ServerAccessTest.h"

namespace {

// Used both to script the server's replies and to count and read requests; the
// advertisement-detail request in the last test is also expected on this path.
constexpr const char* kStartData = "system/startData";
constexpr std::string_view kFormat = "yyyy-MM-dd HH:mm:ss";

// Held by shared_ptr and captured by value in the callback, so it outlives requestStartData.
// Because calls counts every callback, 0 means none came and 2 would reveal a duplicate.
struct StartDataOutcome {
    int calls = 0;
    std::shared_ptr<QXHttpObject> envelope;
    bool needDisplay = false;
};

class QXAdvertisementProxyTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        proxy = mvc::Proxy::withProxyName<QXAdvertisementProxy>("QXAdvertisementProxy");
        WQClient::getInstance()->registerProxy(proxy);
        navigation = qd::test::NavigationStandIn::install();
    }

    // Sets the clock to a local (Asia/Shanghai) time.
    void setNow(std::string_view local) {
        // The parsed result becomes whole seconds on the manual clock, and checkNeedDispaly
        // compares against that clock.
        clock().set(static_cast<double>(QXSimpleAPI::dateTimeWithFormat(kFormat, local)));
    }

    std::shared_ptr<StartDataOutcome> requestStartData(bool flag) {
        auto outcome = std::make_shared<StartDataOutcome>();
        proxy->requestSystemStartDataInfoWithCallback(
            [outcome](const std::shared_ptr<QXHttpObject>& envelope, bool needDisplay) {
                ++outcome->calls;
                outcome->envelope = envelope;
                outcome->needDisplay = needDisplay;
            },
            flag);
        // Answered and handled, whether or not the answer calls back (a
        // transport failure may not): waiting for the call would last the
        // wait's whole time where none comes.
        waitFor([&] { return server().requests(kStartData).count() > 0 && networkIdle(); }, 3);
        // Runs the callbacks already queued on the main queue, so outcome is filled before it is
        // returned.
        drainMainQueue();
        return outcome;
    }

    // Every reply built here carries maxNewsId 1300 and ad id 5; the tests read these values back
    // from the envelope and the model.
    static qd::test::SampleReply adWindow(const char* start, const char* end) {
        return qd::test::SampleReply::withBody(fnd::Dictionary{
            {"data", fnd::Dictionary{{"maxNewsId", 1300},
                                     {"ad", fnd::Dictionary{{"id", 5}, {"startTime", start}, {"endTime", end}}}}}});
    }

    std::shared_ptr<QXAdvertisementProxy> proxy;
    std::shared_ptr<qd::test::NavigationStandIn> navigation;
};

TEST_F(QXAdvertisementProxyTest, TheDisplayWindowIncludesBothEnds) {
    setNow("2026-12-13 10:00:00");
    struct Case {
        const char* start;
        const char* end;
        bool open;
    };
    const Case cases[] = {
        {"2026-12-13 10:00:00", "2026-12-20 00:00:00", true},   // starts this second
        {"2026-12-01 00:00:00", "2026-12-13 10:00:00", true},   // ends this second
        {"2026-12-13 10:00:00", "2026-12-13 10:00:00", true},   // one-second window
        {"2026-12-13 10:00:01", "2026-12-20 00:00:00", false},  // a second early
        {"2026-12-01 00:00:00", "2026-12-13 09:59:59", false},  // a second late
        {"2026-12-20 00:00:00", "2026-12-01 00:00:00", false},  // reversed
        {"不是时间", "2026-12-20 00:00:00", true},              // unreadable start counts as 0
        {"2026-12-01 00:00:00", "", false},                     // unreadable end counts as 0
    };
    // The window is open when start ≤ now ≤ end, counted in whole seconds. An unreadable start
    // becomes 0, so start ≤ now always holds. An unreadable end becomes 0, so now > end and the
    // window is closed.
    for (const auto& c : cases) {
        EXPECT_EQ(proxy->checkNeedDispaly(c.start, c.end), c.open) << c.start << " – " << c.end;
    }
    // The fraction of the present second does not count.
    clock().set(clock().now() + 0.75);
    EXPECT_TRUE(proxy->checkNeedDispaly("2026-12-01 00:00:00", "2026-12-13 10:00:00"));
}

TEST_F(QXAdvertisementProxyTest, AValidReplyReachesTheCallbackWithTheDecision) {
    setNow("2026-12-13 10:00:00");
    // The two replies are used in order. The first opens at the current second and the second
    // starts later, so the first request displays and the second does not.
    server().setNextReplies(kStartData, {adWindow("2026-12-13 10:00:00", "2026-12-31 23:59:59"),
                                         adWindow("2026-12-14 00:00:00", "2026-12-31 23:59:59")});

    auto open = requestStartData(false);
    ASSERT_EQ(open->calls, 1);
    EXPECT_TRUE(open->needDisplay);
    EXPECT_TRUE(open->envelope->isValid());
    EXPECT_EQ(open->envelope->originalData["ad"]["id"].integerValue(), 5);
    auto model = open->envelope->data.objectAs<QXStartDataModel>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->maxNewsId, 1300);
    EXPECT_EQ(model->ad->advertiseId, 5);

    auto later = requestStartData(false);
    ASSERT_EQ(later->calls, 1);
    EXPECT_FALSE(later->needDisplay);

    // The request body must hold exactly these three fields and no others.
    fnd::Value sent = lastRequest(kStartData)["data"];
    EXPECT_EQ(sent, fnd::Value(fnd::Dictionary{{"platform", 2}, {"versionNo", 28}, {"channelNo", "1"}}));
}

TEST_F(QXAdvertisementProxyTest, TheServersCurrentAdvertisementIsShownToday) {
    // Puts the manual clock on the real current time, so the decision is made against the server's
    // present advertisement window.
    clock().set(static_cast<double>(std::time(nullptr)));
    auto outcome = requestStartData(false);
    ASSERT_EQ(outcome->calls, 1);
    EXPECT_TRUE(outcome->needDisplay);
    auto model = outcome->envelope->data.objectAs<QXStartDataModel>();
    ASSERT_TRUE(model && model->ad);
    EXPECT_FALSE(model->version);  // this build is the current one
    EXPECT_NE(model->ad->adImage.find("/qxapp_server/ad/picture?id="), std::string::npos);
}

TEST_F(QXAdvertisementProxyTest, AnInvalidReplyShowsTheToastAndCallsNothing) {
    errorRoad->handBack = true;
    // A body with only respCode "500" is invalid: the proxy shows the toast and never calls back,
    // even though the flag asks for a callback.
    server().setNextReply(kStartData, qd::test::SampleReply::withBody(fnd::Dictionary{{"respCode", "500"}}));
    auto outcome = requestStartData(true);
    waitFor([&] { return !navigation->toastTexts().empty(); }, 3);
    EXPECT_EQ(outcome->calls, 0);
    EXPECT_EQ(navigation->toastTexts(), std::vector<std::string>{"请求广告数据无效"});
}

TEST_F(QXAdvertisementProxyTest, ATransportFailureCallsBackOnlyWhenTheFlagAsks) {
    server().setNextReplies(kStartData, {serverDown(), serverDown()});
    auto quiet = requestStartData(false);
    // With the flag false, waiting for the single request and draining the main queue gives any
    // late callback the chance to run before calls is checked.
    waitFor([&] { return server().requests(kStartData).count() == 1; }, 3);
    drainMainQueue();
    EXPECT_EQ(quiet->calls, 0);

    // With the flag true, the same failure calls back once, with an invalid envelope and
    // needDisplay false, and shows no toast.
    auto told = requestStartData(true);
    ASSERT_EQ(told->calls, 1);
    EXPECT_FALSE(told->envelope->isValid());
    EXPECT_FALSE(told->needDisplay);
    EXPECT_TRUE(navigation->toastTexts().empty());
}

TEST_F(QXAdvertisementProxyTest, OneAdvertisementComesBackAsAnEnvelopeAndUnknownOnesAreRefused) {
    errorRoad->handBack = true;
    std::vector<std::shared_ptr<QXHttpObject>> envelopes;
    auto keep = [&](const std::shared_ptr<QXHttpObject>& envelope) { envelopes.push_back(envelope); };
    proxy->requsetAdInfoWithAdvertiseId(3, keep);
    ASSERT_TRUE(waitFor([&] { return envelopes.size() == 1; }));
    EXPECT_TRUE(envelopes[0]->isValid());
    EXPECT_EQ(envelopes[0]->originalData["type"], fnd::Value("1"));
    EXPECT_FALSE(envelopes[0]->originalData["content"].stringValue().empty());
    EXPECT_EQ(lastRequest(kStartData)["data"], fnd::Value(fnd::Dictionary{{"id", 3}}));
    EXPECT_EQ(envelopes[0]->originalData["id"], fnd::Value(3)) << "that advertisement, not the start data";
    EXPECT_EQ(server().requests("ad/info").count(), 0u);

    // An unknown id still produces an envelope, carrying the server's 404 code and its
    // description.
    proxy->requsetAdInfoWithAdvertiseId(404040, keep);
    ASSERT_TRUE(waitFor([&] { return envelopes.size() == 2; }));
    EXPECT_EQ(envelopes[1]->respCode, fnd::Value("404"));
    EXPECT_EQ(envelopes[1]->respDesc, fnd::Value("广告不存在或已下线"));

    proxy->requsetAdInfoWithAdvertiseId(3, nullptr);  // a missing callback is skipped
    // Waiting for the third request and draining the main queue lets its reply be handled within
    // this test.
    waitFor([&] { return server().requests(kStartData).count() == 3; }, 3);
    drainMainQueue();
}

}  // namespace
