/*
 * Builds and drives the note that stands in for a question screen's pages. make creates the grey
 * label and the bordered retry button and leaves all three hidden. showNote and showFailure both
 * go through show and differ only in whether the button appears. A tap on the button hides the
 * note before calling onRetry. layoutSubviews places the label across the full width at the top
 * and centres the button below it, so only the frame's width matters.
 */
#include "questions/pages/YVLoadFailureView.h"

#include "questions/pages/YVQuestionLook.h"

namespace {

constexpr double kTextHeight = 30;
constexpr double kGap = 12;
constexpr double kButtonWidth = 120;
constexpr double kButtonHeight = 36;

}  // namespace

std::shared_ptr<YVLoadFailureView> YVLoadFailureView::make(const ui::Rect& frame) {
    auto note = std::make_shared<YVLoadFailureView>(frame);
    note->label_ = std::make_shared<ui::Label>();
    note->label_->setTextAlignment(ui::TextAlignment::Center);
    note->label_->setTextColor(ui::Color::grayColor());
    note->label_->setFont(YVQuestionLook::font(16));
    note->addSubview(note->label_);

    note->retry_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    note->retry_->setTitle(kRetryTitle, ui::ControlState::Normal);
    note->retry_->setTitleColor(YVQuestionLook::chosenColor(), ui::ControlState::Normal);
    note->retry_->layer().setBorderWidth(1);
    note->retry_->layer().setBorderColor(YVQuestionLook::chosenColor());
    note->retry_->layer().setCornerRadius(4);
    note->retry_->accessibilityIdentifier = kRetryIdentifier;
    // The target is the note itself, so retryTapped runs on the object that owns the button.
    note->retry_->addTarget(note, &YVLoadFailureView::retryTapped, ui::ControlEvent::TouchUpInside);
    note->addSubview(note->retry_);
    // hide sets the note and both parts hidden, so a fresh note takes no touches until the screen
    // calls showNote or showFailure.
    note->hide();
    return note;
}

void YVLoadFailureView::layoutSubviews() {
    const double width = bounds().width();
    label_->setFrame({0, 0, width, kTextHeight});
    // With a 320-point width the button's frame is ((320 − 120) / 2, 30 + 12, 120, 36), that is
    // (100, 42, 120, 36).
    retry_->setFrame({(width - kButtonWidth) / 2, kTextHeight + kGap, kButtonWidth, kButtonHeight});
}

void YVLoadFailureView::showNote(const std::string& text) { show(text, false); }

void YVLoadFailureView::showFailure(const std::string& text) { show(text, true); }

void YVLoadFailureView::hide() {
    setHidden(true);
    label_->setHidden(true);
    retry_->setHidden(true);
}

void YVLoadFailureView::show(const std::string& text, bool retry) {
    label_->setText(text);
    label_->setHidden(false);
    retry_->setHidden(!retry);
    setHidden(false);
    // The text and button may have changed since the last pass, so layout is asked for again
    // against the current width.
    setNeedsLayout();
}

void YVLoadFailureView::retryTapped() {
    // Gone before the screen asks again, so that a second tap cannot ask twice.
    hide();
    // An empty onRetry leaves the tap with only the hiding.
    if (onRetry) onRetry();
}
