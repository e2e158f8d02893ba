// What the mock detail screen shows of one mock, worked out apart from the
// view: the texts, the price and count styling, where the count sits, and
// the action button by the candidate's state.
//
// Signed up = the mock's `buyerStatus`, or a payment just made for this very
// mock (the screen remembers the mock id the payment was for, so another
// mock shown next never looks signed up). Not signed up: "立即报名" in
// orange, which opens the sign-up. Signed up: by `startStatus` and
// `doExamStatus`, "等待考试" (grey, disabled), "进入考场" or "查看成绩".
#pragma once

#include <optional>
#include <string>

#include "mocks/lists/QXOnlineMockModel.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"

class QXOnlineMockDetailsContent {
public:
    struct ActionButton {
        std::string title;
        ui::Color background;
        bool enabled = false;
        // The facade notification the button sends with the mock; empty: none.
        std::string notificationName;
    };

    // Where the sign-up count sits in the bottom bar.
    enum class CountPlace {
        BesideDays,  // above the days to the exam
        Alone,       // centred, no days label (top 15, bottom 14)
        SignedUp,    // in the price's place, 14 points (top and bottom 13)
    };

    static constexpr std::uint32_t kOrange = 0xFF6600;
    static constexpr std::uint32_t kTheme = 0x24ACC7;
    static constexpr std::uint32_t kWaitingGrey = 0xD0D0D0;
    // A day in `leftHourToExam`, which counts minutes.
    static constexpr long long kMinutesPerDay = 1440;

    QXOnlineMockDetailsContent(const QXOnlineMockModel& mock, bool paidJustNow);

    static ActionButton actionButton(long long startStatus, long long doExamStatus, bool enabled);
    static ActionButton signUpButton();
    // "已有%ld人购买", the digits in orange.
    static ui::AttributedString buyerCountText(long long buyerCount);
    // "￥%.2f" of the price in fen (the sign at 14 points, the figure at 24); nothing when free.
    static std::optional<ui::AttributedString> priceText(long long price);
    // "距离开考还有%ld天" in whole days, its first digit in orange; nothing under a day.
    static std::optional<ui::AttributedString> daysText(long long leftHourToExam);

    std::string title;
    std::string description;
    std::string time;
    std::string setter;
    ui::AttributedString count;
    std::optional<ui::AttributedString> price;  // nothing: "免费"
    std::optional<ui::AttributedString> days;
    bool signedUp = false;
    bool priceHidden = false;
    bool daysHidden = false;
    CountPlace countPlace = CountPlace::BesideDays;
    ActionButton button;
};
