/*
 * Shows the nib-loaded complaint dialog, lifts its body above the keyboard and sends the typed
 * text as a lesson complaint. awakeFromNib records the body's nib top as both the current and the
 * resting top, then starts the keyboard listener. handleNSNotification changes the current top
 * inside an animation, and layoutSubviews applies it to the body's frame. Cancel, send and the
 * return key each end by resigning the input and removing the dialog from its superview.
 */
#include "live/feedback/QXEditFeedbackContentView.h"

#include "live/feedback/QXLessonComplaint.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "shell/EasyObserver.h"

QD_REGISTER_UI_CLASS(QXEditFeedbackContentView);

namespace {

// Space kept between the dialog and the keyboard.
constexpr double kAboveKeyboard = 65;

}  // namespace

void QXEditFeedbackContentView::outlets(ui::OutletTable<QXEditFeedbackContentView>& table) {
    table.outlet("_mpMainView", &QXEditFeedbackContentView::_mpMainView)
        .outlet("_mpTextView", &QXEditFeedbackContentView::_mpTextView)
        .action("onCancel:", &QXEditFeedbackContentView::onCancel)
        .action("onReport:", &QXEditFeedbackContentView::onReport);
}

void QXEditFeedbackContentView::awakeFromNib() {
    View::awakeFromNib();
    setBackgroundColor(ui::Color::rgba(0, 0, 0, 0.6));
    // The view is its own text delegate, held weakly, so the start of editing and the return key
    // reach this class.
    if (_mpTextView) _mpTextView->delegate = std::weak_ptr<ui::TextViewDelegate>(self<QXEditFeedbackContentView>());
    if (_mpMainView) _mpContentViewTopLayout = _mpMainView->frame().origin.y;
    // The resting top that the keyboard's hiding animates back to; it is set only here.
    layoutConstantValue = _mpContentViewTopLayout;
    checkObserver();
}

// Only the body's y is forced; its x and size stay as they are.
void QXEditFeedbackContentView::layoutSubviews() {
    if (!_mpMainView) return;
    ui::Rect frame = _mpMainView->frame();
    frame.origin.y = _mpContentViewTopLayout;
    _mpMainView->setFrame(frame);
}

void QXEditFeedbackContentView::checkObserver() {
    // Only the first call subscribes, so a repeated call cannot add a second listener.
    if (_mpObserver) return;
    _mpObserver = std::make_shared<EasyObserver>();
    _mpObserver->startUpListen(
        fnd::bindToOwner<const fnd::Notification&>(this, &QXEditFeedbackContentView::handleNSNotification),
        {ui::Keyboard::kWillShowNotification, ui::Keyboard::kWillHideNotification});
}

float QXEditFeedbackContentView::getKeyboardHeightFromNotification(const fnd::Notification& notification) {
    return static_cast<float>(
        ui::Keyboard::rectFromValue(notification.userInfo[ui::Keyboard::kFrameEndUserInfoKey]).size.height);
}

void QXEditFeedbackContentView::handleNSNotification(const fnd::Notification& notification) {
    if (notification.name == ui::Keyboard::kWillShowNotification) {
        float keyboard = getKeyboardHeightFromNotification(notification);
        // A zero keyboard height or a missing body leaves the dialog where it is.
        if (keyboard <= 0 || !_mpMainView) return;
        // Puts the body's bottom 65 above the keyboard's top: a 667 screen, a 260 keyboard and a
        // 200-high body give 667 - 260 - 200 - 65 = 142.
        double top = ui::Screen::mainScreen().bounds().size.height - keyboard - _mpMainView->frame().size.height -
                     kAboveKeyboard;
        ui::View::animateWithDuration(0.3, [this, top] {
            _mpContentViewTopLayout = top;
            setNeedsLayout();
            layoutIfNeeded();
        });
    } else if (notification.name == ui::Keyboard::kWillHideNotification) {
        ui::View::animateWithDuration(0.25, [this] {
            _mpContentViewTopLayout = layoutConstantValue;
            setNeedsLayout();
            layoutIfNeeded();
        });
    }
}

void QXEditFeedbackContentView::textViewDidBeginEditing(const std::shared_ptr<ui::TextView>& textView) {
    textView->setText("");
    textView->setTextColor(ui::Color::rgb255(120, 120, 120));
}

bool QXEditFeedbackContentView::textView_shouldChangeTextInRange_replacementText(const std::shared_ptr<ui::TextView>&,
                                                                                 ui::Range, const std::string& text) {
    // Only a lone newline, as the return key gives, turns into a send; the newline itself is
    // refused, so it never enters the text.
    if (text != "\n") return true;
    onReport(nullptr);
    return false;
}

void QXEditFeedbackContentView::onCancel(const std::shared_ptr<ui::Button>&) {
    if (_mpTextView) _mpTextView->resignFirstResponder();
    removeFromSuperview();
}

void QXEditFeedbackContentView::onReport(const std::shared_ptr<ui::Button>&) {
    // The nib's placeholder is drawn, not text: an untouched form sends nothing typed.
    content = _mpTextView ? _mpTextView->text() : std::string();
    sendLessonComplaint(lessonId, content);
    if (_mpTextView) _mpTextView->resignFirstResponder();
    removeFromSuperview();
}
