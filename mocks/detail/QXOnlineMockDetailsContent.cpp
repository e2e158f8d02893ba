/*
 * Works out, from one mock model and whether a payment for it was just made, every text, style and
 * flag the detail screen shows, so the view only copies them. The constructor builds the count,
 * price and days texts through the static builders, then derives from the signed-up state what is
 * hidden, where the count sits and which button is offered.
 */
#include "mocks/detail/QXOnlineMockDetailsContent.h"

#include "core/TextFields.h"
#include "mocks/QXMocksNotifications.h"
#include "platform/foundation/Format.h"

namespace {

ui::TextAttributes orange() {
    ui::TextAttributes attributes;
    attributes.foregroundColor = ui::Color::hex(QXOnlineMockDetailsContent::kOrange);
    return attributes;
}

ui::TextAttributes systemFont(double size) {
    ui::TextAttributes attributes;
    attributes.font = ui::Font::systemFontOfSize(size);
    return attributes;
}

// The digits of a text that holds one number, as a UTF-16 range (the texts around them are Chinese).
ui::Range digitsIn(const ui::AttributedString& text, std::size_t from, std::size_t after) {
    // Example: buyerCount 12 gives "已有12人购买", 7 units long; with from 2 and after 3 the range is
    // {2, 2}. A text no longer than the two fixed parts gives an empty range at from, so nothing
    // is coloured.
    const std::size_t length = text.length();
    if (from + after >= length) return {from, 0};
    return {from, length - from - after};
}

}  // namespace

QXOnlineMockDetailsContent::QXOnlineMockDetailsContent(const QXOnlineMockModel& mock, bool paidJustNow)
    : title(textfields::textOrEmpty(mock.subjectTitle)),
      description(textfields::textOrEmpty(mock.description_)),
      time(fnd::format("时间：%@", textfields::textOrEmpty(mock.examTime))),
      setter(fnd::format("出卷人：%@", textfields::textOrEmpty(mock.author))),
      count(buyerCountText(mock.buyerCount)),
      price(priceText(mock.price)),
      days(daysText(mock.leftHourToExam)),
      signedUp(mock.buyerStatus != 0 || paidJustNow) {
    priceHidden = signedUp;
    // Days also stay hidden when daysText gave nothing, which happens with under a day to go; the
    // count then sits alone.
    daysHidden = signedUp || !days;
    if (signedUp) countPlace = CountPlace::SignedUp;
    else countPlace = days ? CountPlace::BesideDays : CountPlace::Alone;
    // The constructor passes enabled as true, so a signed-up mock still waiting for its exam gets
    // the grey button disabled (it receives !enabled).
    button = signedUp ? actionButton(mock.startStatus, mock.doExamStatus, true) : signUpButton();
}

QXOnlineMockDetailsContent::ActionButton QXOnlineMockDetailsContent::actionButton(long long startStatus,
                                                                                  long long doExamStatus,
                                                                                  bool enabled) {
    const ui::Color theme = ui::Color::hex(kTheme);
    // The checks run in this order, so startStatus 0 wins over doExamStatus; the transcript
    // button, always enabled, is left for when none of the first conditions holds.
    if (startStatus == 0) return {"等待考试", ui::Color::hex(kWaitingGrey), !enabled, ""};
    if (startStatus == 1 || doExamStatus == 0)
        return {"进入考场", theme, enabled, kMocksEnterTheExaminationRoomVCNotification};
    return {"查看成绩", theme, true, kPushToViewTranscriptsVCNotification};
}

QXOnlineMockDetailsContent::ActionButton QXOnlineMockDetailsContent::signUpButton() {
    return {"立即报名", ui::Color::hex(kOrange), true, kPushToMocksSignUpVCNotification};
}

ui::AttributedString QXOnlineMockDetailsContent::buyerCountText(long long buyerCount) {
    ui::AttributedString text(fnd::format("已有%lld人购买", buyerCount));
    text.addAttributes(orange(), digitsIn(text, 2, 3));
    return text;
}

std::optional<ui::AttributedString> QXOnlineMockDetailsContent::priceText(long long price) {
    const double yuan = static_cast<double>(price) / 100.0;
    // The price is in fen: 1999 gives 19.99 and "￥19.99"; 0 or less gives nothing, which the view
    // shows as free.
    if (!(yuan > 0)) return std::nullopt;
    ui::AttributedString text(fnd::format("￥%.2f", yuan), systemFont(24));
    // The range {0, 1} covers the currency sign alone, set to 14 points against the 24-point
    // figure.
    text.addAttributes(systemFont(14), {0, 1});
    return text;
}

std::optional<ui::AttributedString> QXOnlineMockDetailsContent::daysText(long long leftHourToExam) {
    // Whole days, rounded down: 2880 minutes gives 2 and "距离开考还有2天", where the six characters
    // before it put the digit at unit 6. 1439 gives nothing.
    if (leftHourToExam < kMinutesPerDay) return std::nullopt;
    ui::AttributedString text(fnd::format("距离开考还有%lld天", leftHourToExam / kMinutesPerDay));
    // Only the leading digit is orange, also when the count has more than one.
    text.addAttributes(orange(), {6, 1});
    return text;
}
