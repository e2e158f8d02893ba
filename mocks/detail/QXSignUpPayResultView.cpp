/*
 * The panel laid over the sign-up form after a payment outcome: a box with the mock's name,
 * setter, price and phone, then three tips views of which at most one is shown. setInfoModel and
 * setPhoneNumberStr fill the box, and showTipsViewWithStatus picks the tips view by its index in
 * mTipsViewArray and then decides whether the bind buttons show.
 */
#include "mocks/detail/QXSignUpPayResultView.h"

#include "core/CurrentUserInfo.h"
#include "core/QXSimpleAPI.h"
#include "core/TextFields.h"
#include "core/WQClient.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/detail/MockDetailLabel.h"
#include "mocks/detail/QXOnlineMockDetailsContent.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/VStackLayout.h"

namespace {

constexpr double kSide = 15;
constexpr std::uint32_t kTheme = QXOnlineMockDetailsContent::kTheme;

// A read-only field of the panel (setter, phone).
std::shared_ptr<ui::TextField> shownField(const std::string& identifier) {
    auto field = std::make_shared<ui::TextField>(ui::Rect{0, 0, 0, 24});
    field->setFont(ui::Font::systemFontOfSize(14));
    field->setTextColor(ui::Color::hex(0x666666));
    field->setEnabled(false);
    field->accessibilityIdentifier = identifier;
    return field;
}

// Empty parts are kept: "a--b" gives {"a", "", "b"}. A text without the separator gives one part,
// and an empty text gives {""}.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        // The next search starts just after this separator.
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

}  // namespace

std::shared_ptr<QXSignUpPayResultView> QXSignUpPayResultView::make(const ui::Rect& frame) {
    auto panel = std::make_shared<QXSignUpPayResultView>();
    panel->setFrame(frame);
    panel->build();
    return panel;
}

QXSignUpPayResultView::Status QXSignUpPayResultView::statusFor(bool paid, long long leftHourToExam) {
    if (!paid) return PaymentFailed;
    // Under one minute left, including 0 or negative values, counts as the exam being open.
    return leftHourToExam < 1 ? PaidExamOpen : PaidExamToCome;
}

std::string QXSignUpPayResultView::timeTip(long long startTime) {
    // The calendar year ("yyyy"): the week-based year would be wrong around the new year.
    const fnd::DateFormatter formatter("yyyy-MM-dd-HH-mm-ss");
    // startTime is in milliseconds; the integer division drops the remainder before the date is
    // made. Joining every field with '-' lets the split below pick them by position.
    const auto parts = split(formatter.stringFromDate(fnd::Date{static_cast<double>(startTime / 1000)}), '-');
    // Any split other than six parts gives the tip without a time.
    if (parts.size() != 6) return "记得准时来参加考试哦!";
    // The parts used are month, day, hour and minute; the year and seconds are dropped.
    return fnd::format("记得%@月%@日%@:%@准时来参加考试哦!", parts[1], parts[2], parts[3], parts[4]);
}

void QXSignUpPayResultView::build() {
    setBackgroundColor(ui::Color::hex(0xF0F0F0));
    autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    accessibilityIdentifier = "QXSignUpPayResultView";
    auto column = std::make_shared<ui::VStackLayout>(ui::EdgeInsets{0, 0, 0, 0}, 10);
    // The column has no insets, so the white boxes run edge to edge with 10 points between them.
    ui::Layout::install(self<ui::View>(), column);

    auto item = std::make_shared<ui::View>();
    item->setBackgroundColor(ui::Color::whiteColor());
    auto itemStack = std::make_shared<ui::VStackLayout>(ui::EdgeInsets{12, kSide, 12, kSide}, 6);
    itemStack->resizesContainer = true;
    ui::Layout::install(item, itemStack);
    _mpItemNameLabel = mockdetail::label(16, 0x333333, 0);
    _mpVolumePeopleLabel = shownField("payResultSetter");
    _mpItemPriceLabel = mockdetail::label(24, QXOnlineMockDetailsContent::kOrange);
    _mpPehoneNumberFiled = shownField("payResultPhone");
    auto phoneHeading = mockdetail::label(14, 0x999999);
    phoneHeading->setText("联系手机");
    // Labels are fitted to their text; the two read-only fields keep their 24-point height.
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
             _mpItemNameLabel, _mpVolumePeopleLabel, _mpItemPriceLabel, phoneHeading, _mpPehoneNumberFiled})
        itemStack->addView(part, {.alignment = ui::VStackLayout::Alignment::Fill,
                                  .fitting = std::dynamic_pointer_cast<ui::Label>(part) != nullptr});
    column->addView(item, {.alignment = ui::VStackLayout::Alignment::Fill, .fitting = true});

    _mpTimeTipsLabelOne = mockdetail::label(14, 0x666666, 0);
    _mpOneViewBindBtn =
        button("绑定手机号，接收考试提醒", "payResultBindOne", kTheme, &QXSignUpPayResultView::onOneViewBind);
    _mpPaySuccessNonExamTipsView = tipsView("报名成功", kTheme, {_mpTimeTipsLabelOne, _mpOneViewBindBtn});

    _mpTimeTipsLabelTwo = mockdetail::label(14, 0x666666, 0);
    auto enter = button("进入考场", "payResultEnterExam", kTheme, &QXSignUpPayResultView::onGotoExam);
    _mpTwoViewBindBtn = button("绑定手机号", "payResultBindTwo", kTheme, &QXSignUpPayResultView::onTwoViewBind);
    _mpPaySuccessAndExamTipsView =
        tipsView("报名成功，考试已经开始", kTheme, {_mpTimeTipsLabelTwo, enter, _mpTwoViewBindBtn});

    auto again =
        button("重新支付", "payResultPayAgain", QXOnlineMockDetailsContent::kOrange, &QXSignUpPayResultView::onGotoPay);
    _mpPayFailureTipsView = tipsView("支付失败", QXOnlineMockDetailsContent::kOrange, {again});

    // This order defines the status values: index 0 is paid with the exam to come, 1 is paid with
    // the exam open, 2 is failed.
    mTipsViewArray = {_mpPaySuccessNonExamTipsView, _mpPaySuccessAndExamTipsView, _mpPayFailureTipsView};
    for (const auto& tips : mTipsViewArray)
        column->addView(tips, {.alignment = ui::VStackLayout::Alignment::Fill, .fitting = true});
}

std::shared_ptr<ui::View> QXSignUpPayResultView::tipsView(const std::string& heading, std::uint32_t colour,
                                                          const std::vector<std::shared_ptr<ui::View>>& parts) {
    auto tips = std::make_shared<ui::View>();
    tips->setBackgroundColor(ui::Color::whiteColor());
    auto stack = std::make_shared<ui::VStackLayout>(ui::EdgeInsets{16, kSide, 16, kSide}, 12);
    stack->resizesContainer = true;
    ui::Layout::install(tips, stack);
    auto title = mockdetail::label(20, colour);
    // The title is set in bold after creation, replacing the plain font the label helper gives.
    title->setFont(ui::Font::boldSystemFontOfSize(20));
    title->setText(heading);
    stack->addView(title, {.alignment = ui::VStackLayout::Alignment::Fill, .fitting = true});
    // Labels measure their text; buttons keep their own height.
    for (const auto& part : parts)
        stack->addView(part, {.alignment = ui::VStackLayout::Alignment::Fill,
                              .fitting = std::dynamic_pointer_cast<ui::Label>(part) != nullptr});
    return tips;
}

std::shared_ptr<ui::Button> QXSignUpPayResultView::button(
    const std::string& title, const std::string& identifier, std::uint32_t colour,
    void (QXSignUpPayResultView::*action)(const fnd::ObjectPtr&)) {
    auto made = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // 40 points high; the stack stretches the width.
    made->setFrame({0, 0, 0, 40});
    made->setTitle(title, ui::ControlState::Normal);
    made->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    made->setBackgroundColor(ui::Color::hex(colour));
    made->layer().setCornerRadius(4);
    made->accessibilityIdentifier = identifier;
    // The action is bound to the panel as owner, and the identifier also names the target.
    made->addTarget(ui::TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(this, action), identifier),
                    ui::ControlEvent::TouchUpInside);
    return made;
}

void QXSignUpPayResultView::setInfoModel(const std::shared_ptr<QXOnlineMockModel>& model) {
    mMocksModel = model;
    // A null model is stored but leaves the previous texts in place.
    if (!model) return;
    _mpItemNameLabel->setText(textfields::textOrEmpty(model->subjectTitle));
    _mpVolumePeopleLabel->setText(fnd::format("出卷人：%@", textfields::textOrEmpty(model->author)));
    // Reuses the detail screen's price styling; no price (0 or less fen) shows "免费".
    if (auto price = QXOnlineMockDetailsContent::priceText(model->price)) _mpItemPriceLabel->setAttributedText(*price);
    else _mpItemPriceLabel->setText("免费");
    // Both time tips get the same text, since only one of their views is ever shown.
    const std::string tip = timeTip(model->startTime);
    _mpTimeTipsLabelOne->setText(tip);
    _mpTimeTipsLabelTwo->setText(tip);
}

void QXSignUpPayResultView::showTipsViewWithStatus(long status) {
    status_ = status;
    for (std::size_t index = 0; index < mTipsViewArray.size(); ++index)
        mTipsViewArray[index]->setHidden(static_cast<long>(index) != status);
    checkBindBtnStatus();
}

void QXSignUpPayResultView::checkBindBtnStatus() {
    auto user = CurrentUserInfo::current();
    // Both bind buttons show only for a paid mock when the current user has no phone passing the
    // mobile check. A missing user counts as having no phone.
    const bool hidden = QXSimpleAPI::checkMobileNumber(user ? user->telphone() : std::string()) || !mMocksModel ||
                        mMocksModel->price < 1;
    _mpOneViewBindBtn->setHidden(hidden);
    _mpTwoViewBindBtn->setHidden(hidden);
}

void QXSignUpPayResultView::setPhoneNumberStr(const std::string& phone) {
    phoneNumberStr_ = phone;
    // An empty number puts a single space in the field.
    _mpPehoneNumberFiled->setText(phone.empty() ? " " : phone);
}

void QXSignUpPayResultView::onGotoExam(const fnd::ObjectPtr&) {
    if (!mMocksModel) return;
    // Sends the mock with the notification that opens the exam room; nothing is sent before a
    // model is set.
    WQClient::getInstance()->sendNotification(kMocksEnterTheExaminationRoomVCNotification, fnd::Value(mMocksModel));
}

void QXSignUpPayResultView::onGotoPay(const fnd::ObjectPtr&) {
    const double width = bounds().width();
    // Slides the panel out by its own width over 0.7 seconds, uncovering the form for another
    // payment.
    ui::View::animateWithDuration(
        0.7, 0, ui::AnimationOption::CurveLinear,
        [this, width] {
            ui::Rect moved = frame();
            moved.origin.x = width;
            setFrame(moved);
        },
        fnd::bindToOwner<bool>(this, [this](bool) {
            // Once hidden, the panel is moved back to x 0, so the next setHidden(false) in
            // updateContent shows it in place.
            setHidden(true);
            ui::Rect back = frame();
            back.origin.x = 0;
            setFrame(back);
        }));
}

void QXSignUpPayResultView::askForBinding(long status) {
    if (!mMocksModel) return;
    // Sends the mock and which tips view asked (0 for the first, 1 for the second) to the
    // phone-binding screen.
    WQClient::getInstance()->sendNotification(kPushToUserUserBindTelphoneNumberVcNotification,
                                              fnd::Dictionary{{"model", fnd::Value(mMocksModel)}, {"status", status}},
                                              "0");
}

void QXSignUpPayResultView::onOneViewBind(const fnd::ObjectPtr&) { askForBinding(0); }

void QXSignUpPayResultView::onTwoViewBind(const fnd::ObjectPtr&) { askForBinding(1); }
