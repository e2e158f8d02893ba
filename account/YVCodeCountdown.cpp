/*
 * Drives the get-code button with a `CountdownClock`. `start` disables the button, swaps in the
 * resend image, greys the label and runs the clock. Each tick reaches `daoshu`, which rewrites the
 * label until the seconds reach 0 and then calls `reset(true)`. `stop` only pauses the clock, and
 * the destructor calls it.
 */
#include "account/YVCodeCountdown.h"

#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"

YVCodeCountdown::YVCodeCountdown(std::weak_ptr<ui::Button> button, std::weak_ptr<ui::Label> label, Finish finish)
    : button_(std::move(button)), label_(std::move(label)), finish_(finish) {}

YVCodeCountdown::~YVCodeCountdown() { stop(); }

void YVCodeCountdown::start() {
    stop();
    // Joined once the countdown lives in its shared pointer.
    if (!joined_) clock_->onTick(this, &YVCodeCountdown::daoshu);
    joined_ = true;
    if (auto button = button_.lock()) {
        button->setEnabled(false);
        button->setBackgroundImage(ui::Image::imageNamed("验证码重获"), ui::ControlState::Normal);
    }
    if (auto label = label_.lock()) label->setTextColor(ui::Color::darkGrayColor());
    // The first second goes at once: the first tick comes as the countdown starts.
    clock_->setRemaining(kSeconds - 1);
    daoshu(clock_->remaining());
    if (clock_->remaining() > 0) clock_->start();
}

void YVCodeCountdown::reset(std::optional<bool> enabled) {
    stop();
    if (auto label = label_.lock()) {
        label->setText("获取验证码");
        // With `LabelStaysGrey`, the dark grey set by `start` stays.
        if (finish_ == Finish::LabelTurnsWhite) label->setTextColor(ui::Color::whiteColor());
    }
    if (auto button = button_.lock()) {
        if (enabled) button->setEnabled(*enabled);
        button->setBackgroundImage(ui::Image::imageNamed("验证码.png"), ui::ControlState::Normal);
    }
}

void YVCodeCountdown::daoshu(int secondsLeft) {
    if (secondsLeft > 0) {
        if (auto label = label_.lock()) label->setText(fnd::format("%ds后重发", secondsLeft));
        return;
    }
    // Zero seconds left: the countdown re-enables the button and restores its image and text.
    reset(true);
}

void YVCodeCountdown::stop() { clock_->pause(); }
