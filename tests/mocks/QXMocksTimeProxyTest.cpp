// The exam clock on the run loop's manual clock: one countdown mission per
// subject ticking 1.0 s after its start and storing every second before it
// reports it, the remaining time per user and subject (expired is 0, only
// nothing stored falls back to the list's length), time up at 0, the
// seconds per question, and stop, pause and resume on the clock's own
// schedulers only.
#include <gtest/gtest.h>

#include "account/QXUserAccountInfoProxy.h"
#include "account/QXUserLoginProxy.h"
#include "core/QXDataBaseProxy.h"
#include "core/UQTimer.h"
#include "core/WQClient.h"
#include "mocks/clock/QXMocksSurplusTime.h"
#include "mocks/clock/QXMocksTimeProxy.h"
#include "mocks/hall/QXMocksExamHallProxy.h"
#include "mocks/lists/QXMocksProxy.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

class QXMocksTimeProxyTest : public qd::test::PlatformTest {
protected:
    // Resets the facade before registering so no proxy from an earlier test is retrieved, and logs
    // in user 35 only after every proxy is registered, so each test starts with 35 as the owner of
    // stored and noted times.
    void SetUp() override {
        PlatformTest::SetUp();
        mvc::Facade::resetInstance();
        auto facade = WQClient::getInstance();
        login = mvc::Proxy::withProxyName<QXUserLoginProxy>("QXUserLoginProxy");
        facade->registerProxy(login);
        facade->registerProxy(mvc::Proxy::withProxyName<QXUserAccountInfoProxy>("kQXUserAccountInfoProxy"));
        lists = mvc::Proxy::withProxyName<QXMocksProxy>("QXMocksProxy");
        facade->registerProxy(lists);
        // The remaining time lives in the answers' database.
        facade->registerProxy(mvc::Proxy::withProxyName<QXDataBaseProxy>("QXDataBaseProxy"));
        facade->registerProxy(mvc::Proxy::withProxyName<QXMocksExamHallProxy>("QXMocksExamHallProxy"));
        clock = mvc::Proxy::withProxyName<QXMocksTimeProxy>("QXMocksTimeProxy");
        facade->registerProxy(clock);
        logInAs(35);
    }
    // The countdown callback from start captures this fixture. Stopping every UQTimer after the
    // reset keeps a scheduler from this test from firing into a later one.
    void TearDown() override {
        clock.reset();
        mvc::Facade::resetInstance();
        UQTimer::allTimerStop();
        PlatformTest::TearDown();
    }

    // Saves the id as a string and a token built from it, so logInAs(36) stores userId "36" and
    // token "t36". Reads and writes of times that follow go to that user.
    void logInAs(long long userId) {
        login->saveUserLoginData(
            fnd::Value(fnd::Dictionary{{"userInfo", fnd::Dictionary{{"userId", std::to_string(userId)}}},
                                       {"userToken", fnd::Dictionary{{"token", "t" + std::to_string(userId)}}}}));
    }
    // The exam lengths an online-mock list would have brought.
    void listLength(long long subjectId, long long seconds) {
        // Hands the list proxy a one-mock array, for example subject 2002 with doTime 5400. This
        // is the length the clock falls back to when nothing is stored.
        auto mock = QXOnlineMockModel::initWithDict(
            fnd::Value(fnd::Dictionary{{"questionSubjectId", subjectId}, {"doTime", seconds}}));
        lists->saveExamTime(fnd::Array{fnd::Value(mock)});
    }
    // A countdown whose ticks are collected.
    void start(long long subjectId) {
        // Every reported remaining second is appended to ticks. Starting again on the same subject
        // continues that subject's single mission; it does not add a second one.
        clock->powerUpExamTimeWithId(subjectId, [this](long long remaining) { ticks.push_back(remaining); });
    }

    std::shared_ptr<QXUserLoginProxy> login;
    // Kept so that tests can give exam lengths without a list request.
    std::shared_ptr<QXMocksProxy> lists;
    std::shared_ptr<QXMocksTimeProxy> clock;
    // Ticks in the order reported. Only the time-up test clears it.
    std::vector<long long> ticks;
};

// Traced: 1200 stored, nothing at 0.9 s, 1199 at 1.0 s. The restart reads the stored 1199 and
// ticks 1198 to 1196 in 3 s. Two missions would have given six new entries.
TEST_F(QXMocksTimeProxyTest, TheFirstTickComesOneSecondAfterTheStartAndEachSubjectHasOneMission) {
    EXPECT_EQ(QXMocksTimeProxy::countdownMissionKey(1024), "OnlineMockExamTimer+1024");
    clock->setExamSurplusTimeStrWithId(1024, 1200);
    start(1024);
    advance(0.9);
    EXPECT_TRUE(ticks.empty());
    advance(0.1);
    EXPECT_EQ(ticks, std::vector<long long>{1199});

    start(1024);  // again, from the 1199 stored
    advance(3.0);
    EXPECT_EQ(ticks, (std::vector<long long>{1199, 1198, 1197, 1196}));
    EXPECT_TRUE(clock->hasCountdownWithId(1024));

    // After the shutdown, five more seconds add no tick and the stored value stays at the last
    // tick, 1196.
    clock->shutDownExamTimerWIthId(1024);
    EXPECT_FALSE(clock->hasCountdownWithId(1024));
    advance(5.0);
    EXPECT_EQ(ticks.size(), 4u);
    EXPECT_EQ(clock->getExamSurplusTimeStrWithId(1024), 1196);
}

TEST_F(QXMocksTimeProxyTest, EveryTickIsCommittedToTheAnswersDatabaseBeforeItIsReported) {
    clock->setExamSurplusTimeStrWithId(1024, 600);
    std::vector<std::optional<long long>> storedAtTick;
    // The same file the proxy writes, opened below through a separate connection to show the tick
    // is already committed when reported.
    auto file = WQClient::getInstance()->retrieveProxyAs<QXDataBaseProxy>("QXDataBaseProxy")->dataBasePath();
    clock->powerUpExamTimeWithId(1024, [&](long long) {
        // What a process started now would read: the file through a connection of its own.
        QXMocksLocalDatabase other(file);
        storedAtTick.push_back(other.readSurplusTime({35, 1024}));
    });
    advance(3.0);
    EXPECT_EQ(storedAtTick, (std::vector<std::optional<long long>>{599, 598, 597}));
}

// Each row uses a fresh subject, so its only list length and stored value are its own. `kept` is
// what the store holds afterwards: a stored -3 is kept as 0, and a row never stored keeps nothing.
TEST_F(QXMocksTimeProxyTest, RemainingTimeIsStoredPerUserAndReadWithTheListsLengthOnlyWhenNothingIsStored) {
    struct Row {
        const char* name;
        std::optional<long long> store;  // nothing: never stored
        long long listed;                // 0: no list brought the mock
        long long expected;
        std::optional<long long> kept;
    } rows[] = {
        {"nothing stored, no length", std::nullopt, 0, 0, std::nullopt},
        {"nothing stored, listed", std::nullopt, 5400, 5400, std::nullopt},
        {"expired, listed", 0, 5400, 0, 0},
        {"below zero is expired, never a fresh 7200", -3, 0, 0, 0},
        {"one second", 1, 5400, 1, 1},
        {"stored wins over the list", 1200, 5400, 1200, 1200},
    };
    long long subject = 2000;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ++subject;
        // A listed length of 0 means no list entry is saved at all.
        if (row.listed) listLength(subject, row.listed);
        if (row.store) {
            // The setter reports success for 0 and for -3 too.
            EXPECT_TRUE(clock->setExamSurplusTimeStrWithId(subject, *row.store));
        }
        EXPECT_EQ(clock->getExamSurplusTimeStrWithId(subject), row.expected);
        EXPECT_EQ(QXMocksSurplusTime::stored(35, subject), row.kept);
    }
    // Traced: user 35 stores 1200 for 1024. User 36 has nothing stored and no list length, so
    // reads 0, then stores 30. Back as 35 the read is 1200 again.
    clock->setExamSurplusTimeStrWithId(1024, 1200);
    logInAs(36);
    EXPECT_EQ(clock->getExamSurplusTimeStrWithId(1024), 0) << "another user's time is their own";
    clock->setExamSurplusTimeStrWithId(1024, 30);
    logInAs(35);
    EXPECT_EQ(clock->getExamSurplusTimeStrWithId(1024), 1200);
}

// Traced: 2 stored gives ticks 1 and 0, and the mission ends, so 5 s yield only two ticks and 0 is
// stored. Then 1024 (stored 0) and 4096 (never stored, no list) each report a single 0.
TEST_F(QXMocksTimeProxyTest, ACountdownEndsAtZeroWithTimeUpAndNeverGoesBelow) {
    clock->setExamSurplusTimeStrWithId(1024, 2);
    start(1024);
    advance(5.0);
    EXPECT_EQ(ticks, (std::vector<long long>{1, 0}));
    EXPECT_FALSE(clock->hasCountdownWithId(1024));
    EXPECT_EQ(QXMocksSurplusTime::stored(35, 1024), 0);
    EXPECT_EQ(clock->getExamSurplusTimeStrWithId(1024), 0);

    // An expired mock, or one with no length known, is up at its first tick.
    for (long long subject : {1024LL, 4096LL}) {
        ticks.clear();
        start(subject);
        advance(3.0);
        EXPECT_EQ(ticks, std::vector<long long>{0}) << subject;
    }
}

// 100 minus four ticks is 96, all stored under 35 although 36 logs in after two ticks.
TEST_F(QXMocksTimeProxyTest, ACountdownStoresForTheUserWhoStartedIt) {
    clock->setExamSurplusTimeStrWithId(1024, 100);
    start(1024);
    advance(2.0);
    logInAs(36);
    advance(2.0);
    EXPECT_EQ(QXMocksSurplusTime::stored(35, 1024), 96);
    EXPECT_EQ(QXMocksSurplusTime::stored(36, 1024), std::nullopt);
}

// The key joins the index with a full-width plus, unlike the ASCII plus after the prefix. Each
// step waits its seconds and then notes (subject, index). A note credits the seconds since the
// previous note to the question noted before. Step 4's -1 is ignored and its 2 s stay pending on
// question 0, so step 5 gives 7+2+2=11. Step 6 credits 6 more to 1024's question 0 (17) before
// 2048/0 becomes current.
TEST_F(QXMocksTimeProxyTest, EachQuestionSumsTheSecondsSpentOnIt) {
    EXPECT_EQ(QXMocksQuestionTimer::missionKey(1024, 3), "OnlineMockAnswerQuestionTimer+1024＋3");
    struct Step {
        const char* name;
        long long subject;
        long long index;  // noted after `seconds`
        double seconds;
        std::map<long long, long long> totals1024;
    } steps[] = {
        {"first note", 1024, 0, 0, {}},
        {"seven seconds on 0", 1024, 1, 7, {{0, 7}}},
        {"three seconds on 1", 1024, 0, 3, {{0, 7}, {1, 3}}},
        {"a negative index changes nothing", 1024, -1, 2, {{0, 7}, {1, 3}}},
        {"the same index again adds its seconds", 1024, 0, 2, {{0, 11}, {1, 3}}},
        {"another mock: pending seconds stay with this one", 2048, 0, 6, {{0, 17}, {1, 3}}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        advance(step.seconds);
        clock->noteAnswerQuestionTimeWithId(step.subject, step.index);
        // A mock with no totals yet compares as an empty map.
        EXPECT_EQ(clock->fetchAllAnswerQuestionTimeWithId(1024).value_or(QXMocksQuestionTimer::Totals{}),
                  step.totals1024);
    }
    // 2048/0 is current but has no total until the next note. secondsSpentOnQuestionWithId adds
    // the pending 4 s; fetch does not. Index 9 and mock 4096 were never noted.
    EXPECT_EQ(clock->getSubjectId(), 2048);
    EXPECT_EQ(clock->getIndex(), 0);
    EXPECT_EQ(clock->fetchAnswerQuestionTimeWithId(2048, 0), 0);
    advance(4.0);
    EXPECT_EQ(clock->fetchAnswerQuestionTimeWithId(2048, 0), 0) << "pending seconds reach the total at the next note";
    EXPECT_EQ(clock->secondsSpentOnQuestionWithId(2048, 0), 4) << "what a pick now has cost";
    EXPECT_EQ(clock->secondsSpentOnQuestionWithId(1024, 0), 17);
    EXPECT_EQ(clock->fetchAnswerQuestionTimeWithId(1024, 9), 0) << "never noted";
    EXPECT_FALSE(clock->fetchAllAnswerQuestionTimeWithId(4096));
}

// User 35's 5 pending seconds end up in 35's total, not 36's. 36 sees 0 for the question, then
// spends 2 s on it.
TEST_F(QXMocksTimeProxyTest, QuestionTimesBelongToTheUserWhoSpentThem) {
    clock->noteAnswerQuestionTimeWithId(1024, 0);
    advance(5.0);
    logInAs(36);
    EXPECT_EQ(clock->secondsSpentOnQuestionWithId(1024, 0), 0);
    clock->noteAnswerQuestionTimeWithId(1024, 0);
    advance(2.0);
    clock->noteAnswerQuestionTimeWithId(1024, 1);
    EXPECT_EQ(clock->fetchAnswerQuestionTimeWithId(1024, 0), 2);
    logInAs(35);
    EXPECT_EQ(clock->fetchAnswerQuestionTimeWithId(1024, 0), 5);
}

// Traced: the tick at 1.0 s gives 99. The pause at 1.4 s freezes both the countdown and the
// question at 1 whole second. After resume the 0.6 s left of the second bring 98 and a question
// total of 2. Resume after stop restarts nothing. The other timer runs through
// 1.4+10+0.5+0.1+3+3=18 s, so 18 ticks.
TEST_F(QXMocksTimeProxyTest, StopPauseAndResumeActOnTheClocksOwnSchedulersOnly) {
    int otherTicks = 0;
    auto other = std::make_shared<UQTimer>();  // a launch advertisement's countdown, say
    other->powerUp(1.0, [&](const fnd::Value&) { ++otherTicks; });

    clock->setExamSurplusTimeStrWithId(1024, 100);
    start(1024);
    clock->noteAnswerQuestionTimeWithId(1024, 0);
    advance(1.4);
    clock->pause();
    advance(10.0);
    EXPECT_EQ(ticks, std::vector<long long>{99});
    EXPECT_EQ(clock->secondsSpentOnQuestionWithId(1024, 0), 1);
    clock->resume();
    advance(0.5);
    EXPECT_EQ(ticks.size(), 1u) << "0.6 s of the second were left";
    advance(0.1);
    EXPECT_EQ(ticks, (std::vector<long long>{99, 98}));
    EXPECT_EQ(clock->secondsSpentOnQuestionWithId(1024, 0), 2);

    clock->stop();
    advance(3.0);
    EXPECT_EQ(ticks.size(), 2u);
    clock->resume();
    advance(3.0);
    EXPECT_EQ(ticks.size(), 2u) << "a stopped clock starts again only with a new start or note";
    EXPECT_EQ(otherTicks, 18) << "other timers kept their rhythm throughout";
    other->shutDown();
}

}  // namespace
