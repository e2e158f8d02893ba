// What a row of the online-mock list shows of a mock: the user status and
// its colour by state (tested in the order the states are tried), the running mark and the
// title colour, the window before the close and the whole minutes from the
// moment of the close on.
#include <gtest/gtest.h>

#include "mocks/lists/QXOnlineMockViewModel.h"
#include "platform/foundation/Date.h"
#include "tests/support/TestEnvironment.h"

namespace {

using VM = QXOnlineMockViewModel;

class QXOnlineMockViewModelTest : public qd::test::PlatformTest {
protected:
    static long long nowMs() { return static_cast<long long>(fnd::Date::now().since1970 * 1000); }

    static std::shared_ptr<QXOnlineMockModel> mock(fnd::Dictionary fields) {
        fields.set("subjectTitle", "2027国考行测全真模考（第二期）");
        fields.set("examTime", "12月14日 09:00-21:00");
        fields.set("buyerCount", 1520);
        return QXOnlineMockModel::initWithDict(fnd::Value(std::move(fields)));
    }
};

TEST_F(QXOnlineMockViewModelTest, StatusTextAndColoursFollowTheStateInThePartsOrder) {
    struct Case {
        long long buyerStatus, startStatus, doExamStatus;
        const char* userStatus;
        ui::Color userColour;
        bool running;
    } cases[] = {
        {0, 1, 0, "立即报名", VM::kThemeColor, true},  // not signed up, whatever else
        {0, 0, 1, "立即报名", VM::kThemeColor, false},
        {1, 1, 1, "进入考场", VM::kGreenColor, true},  // open now goes before handed in
        {1, 0, 0, "已报名,等待考试", VM::kLightGreyColor, false},
        {1, 2, 1, "已参加", VM::kLightGreyColor, false},
        {1, 2, 0, "进入考场", VM::kGreenColor, false},  // opened without the running mark
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buyerStatus << "/" << c.startStatus << "/" << c.doExamStatus);
        auto row = VM::initWithModel(
            mock({{"buyerStatus", c.buyerStatus}, {"startStatus", c.startStatus}, {"doExamStatus", c.doExamStatus}}));
        EXPECT_EQ(row->userStatusText, c.userStatus);
        EXPECT_EQ(row->userStatusColor, c.userColour);
        EXPECT_EQ(row->showExamStatus, c.running);
        EXPECT_EQ(row->examStatusText, c.running ? "进行中" : "");
        EXPECT_EQ(row->titleColor, c.running ? VM::kThemeColor : VM::kTitleGreyColor);
        EXPECT_EQ(row->title, "2027国考行测全真模考（第二期）");
        EXPECT_EQ(row->registedCountText, "已有1520人参加");
    }
}

// Sign-ups are a count: a negative or out-of-range number (or other text)
// is refused and reads as none, never "已有-3人参加".
TEST_F(QXOnlineMockViewModelTest, SignUpsOutOfRangeAreRefused) {
    const struct {
        fnd::Value sent;
        const char* shown;
    } cases[] = {
        {fnd::Value(0), "已有0人参加"},      {fnd::Value("88"), "已有88人参加"},
        {fnd::Value(-3), "已有0人参加"},     {fnd::Value("-3"), "已有0人参加"},
        {fnd::Value(1e15), "已有0人参加"},   {fnd::Value(9223372036854775807LL), "已有0人参加"},
        {fnd::Value("很多"), "已有0人参加"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent.description());
        auto made = QXOnlineMockModel::initWithDict(fnd::Value(fnd::Dictionary{{"buyerCount", c.sent}}));
        EXPECT_EQ(VM::initWithModel(made)->registedCountText, c.shown);
    }
}

TEST_F(QXOnlineMockViewModelTest, TheWindowShowsUntilTheCloseThenTheWholeMinutes) {
    struct Case {
        long long endFromNowMs;
        long long doTime;
        const char* timeText;
    } cases[] = {
        {1, 7200, "12月14日 09:00-21:00"},  // a millisecond before the close
        {0, 7200, "考试时间:120分钟"},      // at the close
        {-3600 * 1000, 7200, "考试时间:120分钟"},
        {-1, 5399, "考试时间:89分钟"},  // the remainder is dropped
        {-1, 59, "考试时间:0分钟"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeText);
        auto row = VM::initWithModel(mock({{"endTime", nowMs() + c.endFromNowMs}, {"doTime", c.doTime}}));
        EXPECT_EQ(row->timeText, c.timeText);
    }
}

TEST_F(QXOnlineMockViewModelTest, AMissingRecordGivesARowOfNothing) {
    auto row = VM::initWithModel(nullptr);
    ASSERT_TRUE(row->mocksModel);
    EXPECT_EQ(row->title, "");
    EXPECT_EQ(row->userStatusText, "立即报名");
    EXPECT_EQ(row->timeText, "考试时间:0分钟");
}

}  // namespace
