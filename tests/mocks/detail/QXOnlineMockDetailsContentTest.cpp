// What the mock detail shows, worked out from the record: the price, the
// days to the exam and where the count sits, the count's orange digits,
// the action button over the candidate's state, and the result panel's
// status and time tip.
#include "mocks/QXMocksNotifications.h"
#include "mocks/detail/QXOnlineMockDetailsContent.h"

#include <gtest/gtest.h>

#include "mocks/detail/QXSignUpPayResultView.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Content = QXOnlineMockDetailsContent;
using Place = Content::CountPlace;

// This is converted once, and orangePieces compares each run's colour against it.
const ui::Color kOrange = ui::Color::hex(Content::kOrange);

// The buyer count, title, author and time are fixed, so the tests vary only the price,
// leftHourToExam and the three statuses. The days test passes minutes as leftHourToExam.
std::shared_ptr<QXOnlineMockModel> mock(long long price, long long leftHourToExam, long long buyerStatus = 0,
                                        long long startStatus = 0, long long doExamStatus = 0) {
    auto made = std::make_shared<QXOnlineMockModel>();
    made->price = price;
    made->leftHourToExam = leftHourToExam;
    made->buyerStatus = buyerStatus;
    made->startStatus = startStatus;
    made->doExamStatus = doExamStatus;
    made->buyerCount = 3357;
    made->subjectTitle = "2027国考行测万人模考";
    made->author = "周文博";
    made->examTime = "12月20日 09:00-11:00";
    return made;
}

// The text's pieces drawn in orange.
std::vector<std::string> orangePieces(const ui::AttributedString& text) {
    std::vector<std::string> pieces;
    // Each piece is cut starting at the first digit of the whole string, with the run's length. So
    // an orange run is read as if it begins there, and a count such as 3357 with a 4-long run
    // yields "3357".
    for (const auto& run : text.runs()) {
        if (run.attributes.foregroundColor != kOrange) continue;
        // The texts are Chinese and digits: a digit is one UTF-16 unit and one byte.
        pieces.push_back(text.string().substr(text.string().find_first_of("0123456789"), run.range.length));
    }
    return pieces;
}

// Prices are in hundredths of a yuan and shown with two decimals: 990 gives ￥9.90 and 1 gives
// ￥0.01. Zero or negative gives no price text, which the view shows as free.
TEST(QXOnlineMockDetailsContentTest, ThePriceReadsInYuanOrFree) {
    struct Case {
        long long price;
        const char* shown;  // nullptr: "免费"
    } cases[] = {{0, nullptr}, {-5, nullptr}, {1, "￥0.01"}, {990, "￥9.90"}, {1490, "￥14.90"}};
    for (const auto& c : cases) {
        auto price = Content::priceText(c.price);
        ASSERT_EQ(price.has_value(), c.shown != nullptr) << c.price;
        if (!price) continue;
        EXPECT_EQ(price->string(), c.shown);
        // Index 0 is the ￥ sign and index 1 is the first figure digit, so the two sizes split the
        // sign from the amount.
        EXPECT_EQ(price->attributesAtIndex(0).font->pointSize, 14) << "the sign is small";
        EXPECT_EQ(price->attributesAtIndex(1).font->pointSize, 24) << "the figure is large";
    }
}

// A day is 1440 minutes, rounded down: 1439 shows no label and leaves the count Alone, 2879 still
// reads 1 day, and 14400 reads 10 days. With a label, the count sits BesideDays.
TEST(QXOnlineMockDetailsContentTest, TheDaysToTheExamShowFromAWholeDayOfMinutes) {
    struct Case {
        long long minutes;
        const char* days;  // nullptr: no days label
        Place place;
    } cases[] = {
        {0, nullptr, Place::Alone},
        {1439, nullptr, Place::Alone},
        {1440, "距离开考还有1天", Place::BesideDays},
        {2879, "距离开考还有1天", Place::BesideDays},
        {14400, "距离开考还有10天", Place::BesideDays},
    };
    for (const auto& c : cases) {
        const Content content(*mock(990, c.minutes), false);
        ASSERT_EQ(content.days.has_value(), c.days != nullptr) << c.minutes;
        EXPECT_EQ(content.daysHidden, c.days == nullptr) << c.minutes;
        EXPECT_EQ(content.countPlace, c.place) << c.minutes;
        if (!content.days) continue;
        EXPECT_EQ(content.days->string(), c.days);
        // The digit is cut by the byte length of the Chinese prefix, then one byte, so both "1天"
        // and "10天" expect just "1" in orange.
        const std::string firstDigit = std::string(c.days).substr(std::string("距离开考还有").size(), 1);
        EXPECT_EQ(orangePieces(*content.days), std::vector<std::string>{firstDigit})
            << "the first digit in orange, also of a count of ten days or more";
    }
}

TEST(QXOnlineMockDetailsContentTest, TheSignUpCountHasItsDigitsInOrange) {
    // Zero is included to show that even a count of 0 has its digit coloured.
    for (long long count : {0LL, 7LL, 3357LL}) {
        auto text = Content::buyerCountText(count);
        EXPECT_EQ(text.string(), "已有" + std::to_string(count) + "人购买");
        EXPECT_EQ(orangePieces(text), std::vector<std::string>{std::to_string(count)});
    }
}

// With no purchase (buyerStatus 0), the start and exam statuses never matter. A purchase before
// the start waits, grey and disabled, with no notification. After the start it enters the room,
// unless startStatus 2 is paired with doExamStatus 1, which opens the transcript.
TEST(QXOnlineMockDetailsContentTest, TheActionButtonFollowsTheStateOfTheCandidate) {
    const std::string enter = kMocksEnterTheExaminationRoomVCNotification;
    struct Case {
        long long buyerStatus, startStatus, doExamStatus;
        const char* title;
        std::uint32_t background;
        bool enabled;
        std::string notification;
    } cases[] = {
        {0, 0, 0, "立即报名", Content::kOrange, true, kPushToMocksSignUpVCNotification},
        {0, 1, 0, "立即报名", Content::kOrange, true, kPushToMocksSignUpVCNotification},
        {0, 2, 1, "立即报名", Content::kOrange, true, kPushToMocksSignUpVCNotification},
        {1, 0, 0, "等待考试", Content::kWaitingGrey, false, ""},
        {1, 0, 1, "等待考试", Content::kWaitingGrey, false, ""},
        {1, 1, 0, "进入考场", Content::kTheme, true, enter},
        {1, 1, 1, "进入考场", Content::kTheme, true, enter},
        {1, 2, 0, "进入考场", Content::kTheme, true, enter},
        {1, 2, 1, "查看成绩", Content::kTheme, true, kPushToViewTranscriptsVCNotification},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buyerStatus << "/" << c.startStatus << "/" << c.doExamStatus);
        // 2000 minutes is over a day, so when daysHidden is true it comes from the purchase alone,
        // not from the time left.
        const Content content(*mock(990, 2000, c.buyerStatus, c.startStatus, c.doExamStatus), false);
        EXPECT_EQ(content.button.title, c.title);
        EXPECT_EQ(content.button.background, ui::Color::hex(c.background));
        EXPECT_EQ(content.button.enabled, c.enabled);
        EXPECT_EQ(content.button.notificationName, c.notification);
        EXPECT_EQ(content.signedUp, c.buyerStatus != 0);
        EXPECT_EQ(content.priceHidden, c.buyerStatus != 0);
        EXPECT_EQ(content.daysHidden, c.buyerStatus != 0);
        if (c.buyerStatus) {
            EXPECT_EQ(content.countPlace, Place::SignedUp);
        }
    }
    // A payment just made shows the signed-up layout although the record says otherwise.
    const Content paid(*mock(990, 2000, 0, 2, 0), true);
    EXPECT_TRUE(paid.signedUp);
    // With startStatus 2 and doExamStatus 0, the just-paid flag gives the same button as the
    // bought row {1,2,0}.
    EXPECT_EQ(paid.button.title, "进入考场");
}

TEST(QXOnlineMockDetailsContentTest, TheTextsOfTheMock) {
    // A price of 0 and 0 minutes left give a free mock with no days label. The setter and time
    // gain their label prefixes.
    const Content content(*mock(0, 0), false);
    EXPECT_EQ(content.title, "2027国考行测万人模考");
    EXPECT_EQ(content.setter, "出卷人：周文博");
    EXPECT_EQ(content.time, "时间：12月20日 09:00-11:00");
    EXPECT_FALSE(content.price);
}

TEST(QXSignUpPayResultStatusTest, ThePanelsStatusByPaymentAndTheExamsStart) {
    // For a paid result, a second argument of 0 gives PaidExamOpen and each tested positive value
    // gives PaidExamToCome. An unpaid result is PaymentFailed.
    EXPECT_EQ(QXSignUpPayResultView::statusFor(true, 0), QXSignUpPayResultView::PaidExamOpen);
    EXPECT_EQ(QXSignUpPayResultView::statusFor(true, 1), QXSignUpPayResultView::PaidExamToCome);
    EXPECT_EQ(QXSignUpPayResultView::statusFor(true, 5000), QXSignUpPayResultView::PaidExamToCome);
    EXPECT_EQ(QXSignUpPayResultView::statusFor(false, 0), QXSignUpPayResultView::PaymentFailed);
}

// The fixture supplies the device time zone that timeTip formats in.
class QXSignUpPayResultTimeTipTest : public qd::test::PlatformTest {};

TEST_F(QXSignUpPayResultTimeTipTest, TheTimeTipNamesTheStartInTheDevicesZone) {
    // 2027-05-03 09:05 in Shanghai (the tests' device zone) is 01:05 UTC.
    const long long start = 1809306300LL * 1000;
    EXPECT_EQ(QXSignUpPayResultView::timeTip(start), "记得05月03日09:05准时来参加考试哦!");
    // The last days of a year keep their calendar year's month and day.
    const long long newYearsEve = 1830255900LL * 1000;  // 2027-12-31 20:25 in Shanghai
    EXPECT_EQ(QXSignUpPayResultView::timeTip(newYearsEve), "记得12月31日20:25准时来参加考试哦!");
}

}  // namespace
