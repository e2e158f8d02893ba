/*
 * Builds the sign-up form once in viewDidLoad and refills it from the held mock every time it
 * appears. Confirmation checks the phone, then either asks for a paid order or hands a free mock
 * to the details mediator's bind check. Payment outcomes for the shown mock lay a result panel
 * over the form and keep state in showResultView that the next refill reads.
 */
#include "mocks/detail/QXOnlineSiguUpViewController.h"

#include "core/CurrentUserInfo.h"
#include "core/QXSimpleAPI.h"
#include "core/TextFields.h"
#include "core/WQClient.h"
#include "mocks/QXMocksDetailsMediator.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/detail/MockDetailLabel.h"
#include "mocks/detail/QXOnlineMockDetailsContent.h"
#include "mocks/payment/QXMocksOrderRequest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toast.h"
#include "platform/ui/VStackLayout.h"

QD_REGISTER_SCREEN(QXOnlineSiguUpViewController);

namespace {

constexpr double kSide = 15;
// The height of the bottom bar. It is also the column's bottom inset, so the stacked boxes end
// above the bar and never sit under it.
constexpr double kBottomHeight = 56;

// A white box whose rows stack inside it.
std::pair<std::shared_ptr<ui::View>, std::shared_ptr<ui::VStackLayout>> box() {
    auto view = std::make_shared<ui::View>();
    view->setBackgroundColor(ui::Color::whiteColor());
    auto stack = std::make_shared<ui::VStackLayout>(ui::EdgeInsets{12, kSide, 12, kSide}, 8);
    stack->resizesContainer = true;
    ui::Layout::install(view, stack);
    return {view, stack};
}

constexpr ui::VStackLayout::Item kFill{.alignment = ui::VStackLayout::Alignment::Fill};
// Fitted rows take their height from their content; kFill rows keep the height of their own frame
// (24 or 36 for the fields, 36 for the pay choices).
constexpr ui::VStackLayout::Item kFitted{.alignment = ui::VStackLayout::Alignment::Fill, .fitting = true};

// "¥%.2f" of the price in fen, or "免费" below one fen.
std::string formPrice(long long price) {
    // Any price under one fen counts as free; 1999 gives "¥19.99".
    if (price < 1) return "免费";
    return fnd::format("¥%.2f", static_cast<double>(price) / 100.0);
}

}  // namespace

// The views must exist before anything is filled in: viewWillAppear runs refill after this, and
// refill returns early until buildViews has made the phone field.
void QXOnlineSiguUpViewController::viewDidLoad() {
    QXOnlineMockScreen::viewDidLoad();
    setUpScreen(kTitle);
    buildViews();
    checkMediator();
}

void QXOnlineSiguUpViewController::buildViews() {
    // The top inset of 10 is the gap under the navigation bar. The bottom inset reserves room for
    // the bar that is added later, outside the column.
    auto column = std::make_shared<ui::VStackLayout>(ui::EdgeInsets{10, 0, kBottomHeight, 0}, 10);
    ui::Layout::install(view(), column);

    auto [item, itemStack] = box();
    _mpItemNameLabel = mockdetail::label(16, 0x333333, 0);
    _mpVolumeUserNameLabel = std::make_shared<ui::TextField>(ui::Rect{0, 0, 0, 24});
    _mpVolumeUserNameLabel->setFont(ui::Font::systemFontOfSize(14));
    _mpVolumeUserNameLabel->setTextColor(ui::Color::hex(0x666666));
    _mpVolumeUserNameLabel->setEnabled(false);
    _mpItemPriceTopLabel = mockdetail::label(20, QXOnlineMockDetailsContent::kOrange);
    _mpItemPriceTopLabel->accessibilityIdentifier = "signUpPrice";
    itemStack->addView(_mpItemNameLabel, kFitted);
    itemStack->addView(_mpVolumeUserNameLabel, kFill);
    itemStack->addView(_mpItemPriceTopLabel, kFitted);
    column->addView(item, kFitted);

    auto [payMode, payStack] = box();
    // Kept so refill can hide the whole payment box for a free mock, and so choose can find the
    // two choices by tag inside it.
    _mpPayModeView = payMode;
    auto heading = mockdetail::label(14, 0x999999);
    heading->setText("支付方式");
    payStack->addView(heading, kFitted);
    payStack->addView(payChoice("支付宝支付", kAlipayTag, "payAlipay", &QXOnlineSiguUpViewController::onChooseAliPay),
                      kFill);
    payStack->addView(payChoice("微信支付", kWeChatTag, "payWeChat", &QXOnlineSiguUpViewController::onChooseWXPay),
                      kFill);
    column->addView(payMode, kFitted);

    auto [phone, phoneStack] = box();
    auto phoneHeading = mockdetail::label(14, 0x999999);
    phoneHeading->setText("联系手机（接收考试提醒）");
    _mpPhoneNumberTF = std::make_shared<ui::TextField>(ui::Rect{0, 0, 0, 36});
    _mpPhoneNumberTF->setFont(ui::Font::systemFontOfSize(16));
    _mpPhoneNumberTF->setPlaceholder("请输入手机号码");
    _mpPhoneNumberTF->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    _mpPhoneNumberTF->keyboardType = 5;  // the phone pad
    _mpPhoneNumberTF->accessibilityIdentifier = "signUpPhone";
    // Makes this controller the field's delegate, so editing ends and the return key reach
    // textFieldDidEndEditing and textFieldShouldReturn.
    _mpPhoneNumberTF->delegate = std::static_pointer_cast<ui::TextFieldDelegate>(self<QXOnlineSiguUpViewController>());
    phoneStack->addView(phoneHeading, kFitted);
    phoneStack->addView(_mpPhoneNumberTF, kFill);
    column->addView(phone, kFitted);

    // The bar is placed by frame from the bounds at build time. Its autoresizing keeps it full
    // width and pinned to the bottom when the view later resizes.
    const ui::Rect bounds = view()->bounds();
    _mpBottomView =
        std::make_shared<ui::View>(ui::Rect{0, bounds.height() - kBottomHeight, bounds.width(), kBottomHeight});
    _mpBottomView->setBackgroundColor(ui::Color::whiteColor());
    _mpBottomView->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleTopMargin;
    _mpItemPriceBottomLabel = mockdetail::label(20, QXOnlineMockDetailsContent::kOrange);
    // The price takes the left half of the bar, starting at the side margin.
    _mpItemPriceBottomLabel->setFrame({kSide, 8, bounds.width() / 2 - kSide, 40});
    _mpBottomView->addSubview(_mpItemPriceBottomLabel);
    _mpConfirmBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // The 120-point button sits one margin in from the right edge; its flexible left margin keeps
    // it there as the width changes.
    _mpConfirmBtn->setFrame({bounds.width() - kSide - 120, 8, 120, 40});
    _mpConfirmBtn->autoresizingMask = ui::Autoresizing::FlexibleLeftMargin;
    _mpConfirmBtn->setTitle("确认报名", ui::ControlState::Normal);
    _mpConfirmBtn->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    _mpConfirmBtn->setBackgroundColor(ui::Color::hex(QXOnlineMockDetailsContent::kOrange));
    _mpConfirmBtn->layer().setCornerRadius(4);
    _mpConfirmBtn->accessibilityIdentifier = "signUpConfirm";
    _mpConfirmBtn->addTarget(ui::TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(
                                                         this, &QXOnlineSiguUpViewController::onConfirmation),
                                                     "onConfirmation:"),
                             ui::ControlEvent::TouchUpInside);
    _mpBottomView->addSubview(_mpConfirmBtn);
    view()->addSubview(_mpBottomView);
}

std::shared_ptr<ui::Button> QXOnlineSiguUpViewController::payChoice(
    const std::string& choiceTitle, long tag, const std::string& identifier,
    void (QXOnlineSiguUpViewController::*action)(const fnd::ObjectPtr&)) {
    auto choice = ui::Button::buttonWithType(ui::ButtonType::Custom);
    choice->setFrame({0, 0, 0, 36});
    // The tag is how choose finds this button again inside the payment box; the two tag constants
    // must differ.
    choice->tag = tag;
    choice->setTitle(choiceTitle, ui::ControlState::Normal);
    choice->setTitleColor(ui::Color::hex(0x333333), ui::ControlState::Normal);
    choice->setImage(ui::Image::imageNamed("content_选项单选未选中"), ui::ControlState::Normal);
    // The radio look comes from the Selected state alone, which choose switches.
    choice->setImage(ui::Image::imageNamed("content_选项单选选中"), ui::ControlState::Selected);
    choice->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Left;
    // Moves the title 10 points clear of the radio image.
    choice->setTitleEdgeInsets({0, 10, 0, -10});
    choice->accessibilityIdentifier = identifier;
    choice->addTarget(ui::TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(this, action), identifier),
                      ui::ControlEvent::TouchUpInside);
    return choice;
}

void QXOnlineSiguUpViewController::handlePayNotification(const mvc::Notification& notification) {
    // The one form shows one mock at a time: an outcome of another mock's
    // order (an earlier sign-up, answered while this one is on show) is not
    // this form's to say.
    if (!isOutcomeOfShownMock(notification)) return;
    // The outcome's body is taken as the phone number the result panel shows.
    mPhoneNumberStr = textfields::textOrEmpty(notification.body());
    updateContent(notification.name() == kPayOrderSuccessNotification);
}

void QXOnlineSiguUpViewController::viewWillAppear(bool animated) {
    QXOnlineMockScreen::viewWillAppear(animated);
    refill();
}

void QXOnlineSiguUpViewController::refill() {
    if (!mOnlineMockModel || !_mpPhoneNumberTF) return;
    // Resets the choice to WeChat on every showing, even when another way was picked last time.
    onChooseWXPay(nullptr);
    const bool free = mOnlineMockModel->price < 1;
    _mpPayModeView->setHidden(free);
    // A panel left from a paid outcome stays visible through one refill; a failed one is hidden.
    // Clearing the flag at the end means the showing after that hides either.
    if (_mpResultView) _mpResultView->setHidden(!showResultView);
    _mpItemNameLabel->setText(textfields::textOrEmpty(mOnlineMockModel->subjectTitle));
    _mpVolumeUserNameLabel->setText(fnd::format("出卷人：%@", textfields::textOrEmpty(mOnlineMockModel->author)));
    _mpItemPriceTopLabel->setText(formPrice(mOnlineMockModel->price));
    _mpItemPriceBottomLabel->setText(formPrice(mOnlineMockModel->price));
    _mpConfirmBtn->setTitle(free ? "免费报名" : "确认支付", ui::ControlState::Normal);
    auto user = CurrentUserInfo::current();
    // The phone is prefilled from the current user, or left empty when no user is signed in.
    _mpPhoneNumberTF->setText(user ? user->telphone() : std::string());
    showResultView = false;
}

// A tag that finds no button is skipped, but mPayMode is still set to the chosen mode.
void QXOnlineSiguUpViewController::choose(long chosenTag, long otherTag, unsigned long mode) {
    if (!_mpPayModeView) return;
    if (auto chosen = std::dynamic_pointer_cast<ui::Button>(_mpPayModeView->viewWithTag(chosenTag)))
        chosen->setSelected(true);
    if (auto other = std::dynamic_pointer_cast<ui::Button>(_mpPayModeView->viewWithTag(otherTag)))
        other->setSelected(false);
    mPayMode = mode;
}

void QXOnlineSiguUpViewController::onChooseAliPay(const fnd::ObjectPtr&) {
    choose(kAlipayTag, kWeChatTag, QXMocksOrderRequest::Alipay);
}

void QXOnlineSiguUpViewController::onChooseWXPay(const fnd::ObjectPtr&) {
    choose(kWeChatTag, kAlipayTag, QXMocksOrderRequest::WeChat);
}

void QXOnlineSiguUpViewController::showWrongPhone() {
    auto navigation = navigationController();
    // Shown on the navigation controller's view when there is one, so the toast centres on the
    // whole screen rather than under the bar; it lasts 2 seconds.
    ui::makeToast(navigation ? navigation->view() : view(), kWrongPhone, 2.0, ui::ToastPosition::Center);
}

void QXOnlineSiguUpViewController::textFieldDidEndEditing(const std::shared_ptr<ui::TextField>& textField) {
    if (!textField) return;
    // An invalid number shows the warning and keeps the last valid value. onConfirmation checks
    // the field's text again, not this stored value.
    if (!QXSimpleAPI::checkMobileNumber(textField->text())) {
        showWrongPhone();
        return;
    }
    mPhoneNumberStr = textField->text();
}

bool QXOnlineSiguUpViewController::textFieldShouldReturn(const std::shared_ptr<ui::TextField>& textField) {
    if (textField) textField->resignFirstResponder();
    // The return key both closes the keyboard and submits the form.
    onConfirmation(nullptr);
    return true;
}

void QXOnlineSiguUpViewController::touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) {
    // A tap outside the field closes the keyboard.
    view()->endEditing(true);
    QXOnlineMockScreen::touchesBegan(touches, event);
}

void QXOnlineSiguUpViewController::onConfirmation(const fnd::ObjectPtr&) {
    if (!mOnlineMockModel || !_mpPhoneNumberTF) return;
    const std::string phone = _mpPhoneNumberTF->text();
    if (!QXSimpleAPI::checkMobileNumber(phone)) {
        showWrongPhone();
        return;
    }
    // Free means under one fen, the same rule as refill and formPrice. No order notification is
    // sent for it.
    if (mOnlineMockModel->price < 1) {
        // A free mock is ordered once, by the free sign-up's bind check: never a second order here.
        mPayMode = QXMocksOrderRequest::Free;
        // When no mediator is registered under that name, the confirmation does nothing.
        if (auto details =
                WQClient::getInstance()->retrieveMediatorAs<QXMocksDetailsMediator>("QXMocksDetailsMediator"))
            details->checkBind(mOnlineMockModel);
        return;
    }
    // The order carries the checked phone, the chosen way of payment and the mock.
    WQClient::getInstance()->sendNotification(
        kGotoMocksPayNotification,
        QXMocksOrderRequest::body(phone, static_cast<long long>(mPayMode), mOnlineMockModel));
}

void QXOnlineSiguUpViewController::updateContent(bool paid) {
    // Stored so the next refill knows whether to keep the panel up.
    showResultView = paid;
    if (!_mpResultView) {
        const ui::Size screen = ui::Screen::mainScreen().bounds().size;
        // Made once, sized to the main screen, and reused for every later outcome.
        _mpResultView = QXSignUpPayResultView::make({0, 0, screen.width, screen.height});
        view()->addSubview(_mpResultView);
    }
    _mpResultView->setHidden(false);
    // The model must be set before the status: showTipsViewWithStatus decides the bind buttons
    // from the model's price.
    _mpResultView->setPhoneNumberStr(mPhoneNumberStr);
    _mpResultView->setInfoModel(mOnlineMockModel);
    // With no model, 0 minutes are left. A paid outcome then counts as exam open; 1440 would count
    // as to come.
    const long long left = mOnlineMockModel ? mOnlineMockModel->leftHourToExam : 0;
    _mpResultView->showTipsViewWithStatus(QXSignUpPayResultView::statusFor(paid, left));
}
