/*
 * The set-password screen checks two typed passwords and sends the second as the new phone-login
 * password. refreshFlag drives the agreement icon from editing changes, the end of editing and
 * each appearance. onConfirm reads that icon's hidden state as the match test, so the icon must be
 * refreshed before confirm means anything. stackForm rebuilds the layout in code as a vertical
 * stack under a heading that wraps.
 */
#include "account/QXUserSetUpNewPasswordViewController.h"

#include "account/QXAccountSecurityScreens.h"
#include "core/WQClient.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/VStackLayout.h"

QD_REGISTER_SCREEN(QXUserSetUpNewPasswordViewController);
QD_REGISTER_OUTLETS(QXUserSetUpNewPasswordViewController);

namespace {

// With the usual one-line heading the form stands where it always did: the
// passwords at 45, the button at 166.
constexpr double kFormTop = 10;
// Gap between the heading's last line and the password block.
constexpr double kBelowHeading = 16;
constexpr double kAboveButton = 20;

// A released outlet reads as an empty string, which then fails the length check.
std::string textOf(const std::weak_ptr<ui::TextField>& field) {
    auto strong = field.lock();
    return strong ? strong->text() : std::string();
}

}  // namespace

void QXUserSetUpNewPasswordViewController::outlets(ui::OutletTable<QXUserSetUpNewPasswordViewController>& table) {
    // Binds the storyboard's outlet and action names to members; a name that differs from the
    // storyboard leaves that outlet empty.
    table.outlet("mpHeadTitleLabel", &QXUserSetUpNewPasswordViewController::mpHeadTitleLabel)
        .outlet("mpFirstPasswordTF", &QXUserSetUpNewPasswordViewController::mpFirstPasswordTF)
        .outlet("mpSecondPasswordTF", &QXUserSetUpNewPasswordViewController::mpSecondPasswordTF)
        .outlet("mpRightFlagIcon", &QXUserSetUpNewPasswordViewController::mpRightFlagIcon)
        .outlet("mpConfirmButton", &QXUserSetUpNewPasswordViewController::mpConfirmButton)
        .action("onTextChange", &QXUserSetUpNewPasswordViewController::onTextChange)
        .action("onConfirm:", &QXUserSetUpNewPasswordViewController::onConfirm);
}

void QXUserSetUpNewPasswordViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    title = "设置手机登录密码";
    navigationItem()->title = title;
    stackForm();
    // Only the second field reports editing changes, so typing in the first updates the icon only
    // when editing ends.
    if (auto second = mpSecondPasswordTF.lock()) {
        second->addTarget(
            ui::TargetAction(self<QXUserSetUpNewPasswordViewController>(), "onTextChange",
                             [](fnd::Object& target, const fnd::ObjectPtr& sender, const std::shared_ptr<ui::Event>&) {
                                 // The target is this controller, passed in as self, so the cast
                                 // back is to the registered type.
                                 static_cast<QXUserSetUpNewPasswordViewController&>(target).onTextChange(sender);
                             }),
            ui::ControlEvent::EditingChanged);
    }
}

// The heading names the bound number and takes the lines it needs; the
// passwords and the button stand below it, however many that is.
void QXUserSetUpNewPasswordViewController::stackForm() {
    auto heading = mpHeadTitleLabel.lock();
    auto first = mpFirstPasswordTF.lock();
    // The password fields' container is stacked as one unit, found as the first field's superview.
    auto passwords = first ? first->superview() : nullptr;
    auto button = mpConfirmButton.lock();
    // With any piece missing, the storyboard layout stays as it is.
    if (!heading || !passwords || !button) return;
    // Zero lines lets a long phone-number sentence wrap; `fitting` then sizes the heading to its
    // lines.
    heading->setNumberOfLines(0);
    auto stack = std::make_shared<ui::VStackLayout>(ui::EdgeInsets{kFormTop, 0, 0, 0});
    ui::Layout::install(view(), stack);
    stack->addView(heading, {.fitting = true});
    stack->addView(passwords, {.spaceBefore = kBelowHeading});
    stack->addView(button, {.spaceBefore = kAboveButton});
}

void QXUserSetUpNewPasswordViewController::viewWillAppear(bool animated) {
    QXUViewController::viewWillAppear(animated);
    // True hides the icon when both fields are empty; typing passes false, so two emptied fields
    // then show it as matching.
    refreshFlag(true);
    if (auto heading = mpHeadTitleLabel.lock()) {
        heading->setText(fnd::format("当前账号已经成功绑定手机号%@", phoneNumberString));
        // Measured again with its text.
        view()->setNeedsLayout();
    }
}

void QXUserSetUpNewPasswordViewController::touchesBegan(const ui::TouchSet& touches,
                                                        const std::shared_ptr<ui::Event>& event) {
    for (const auto* field : {&mpFirstPasswordTF, &mpSecondPasswordTF}) {
        if (auto strong = field->lock()) strong->resignFirstResponder();
    }
    QXUViewController::touchesBegan(touches, event);
}

// Returning false stops the default pop; the screen goes back to the mock detail screen instead.
bool QXUserSetUpNewPasswordViewController::navigationShouldPopOnBackButton() {
    accountsecurity::popToMockDetails();
    return false;
}

void QXUserSetUpNewPasswordViewController::textFieldDidEndEditing(const std::shared_ptr<ui::TextField>&) {
    refreshFlag(false);
}

void QXUserSetUpNewPasswordViewController::onTextChange(const fnd::ObjectPtr&) { refreshFlag(false); }

void QXUserSetUpNewPasswordViewController::refreshFlag(bool hideWhenEmpty) {
    auto icon = mpRightFlagIcon.lock();
    if (!icon) return;
    std::string second = textOf(mpSecondPasswordTF);
    // Shown only when the texts are equal: "abc"/"abc" shows it, "abc"/"ab" hides it.
    icon->setHidden(second != textOf(mpFirstPasswordTF) || (hideWhenEmpty && second.empty()));
}

void QXUserSetUpNewPasswordViewController::onConfirm(const fnd::ObjectPtr&) {
    // Counted in UTF-16 units, so "abcde" (5) is refused and a 20-character password is accepted.
    std::size_t length = fnd::text::utf16Length(textOf(mpFirstPasswordTF));
    if (length < 6 || length > 20) {
        accountsecurity::showToast("请输入正确的密码");
        return;
    }
    auto icon = mpRightFlagIcon.lock();
    // The icon's last refreshed state serves as the match test; a released icon also refuses.
    if (!icon || icon->isHidden()) {
        accountsecurity::showToast("请输入正确的确认密码");
        return;
    }
    // The second field's text goes as the notification body; it matched the first at the last
    // refresh.
    WQClient::getInstance()->sendNotification("kSetUpNewPhonePasswordNotification",
                                              fnd::Value(textOf(mpSecondPasswordTF)));
}
