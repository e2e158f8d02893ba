#include "account/YVCodeCountdown.h"

#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"

YVCodeCountdown::YVCodeCountdown(std::weak_ptr<ui::Button> button, std::weak_ptr<ui::Label> label, Finish finish)
    : button_(std::move(button)), label_(std::move(label)), finish_(finish) {}

YVCodeCountdown::~YVCodeCountdown() { stop(); }

void YVCodeCountdown::start() {
    stop();
    daojishu = kSeconds;
    timer_ = fnd::Timer::scheduled(1.0, true, this, &YVCodeCountdown::daoshu);
    if (auto button = button_.lock()) {
        button->setEnabled(false);
        button->setBackgroundImage(ui::Image::imageNamed("验证码重获"), ui::ControlState::Normal);
    }
    if (auto label = label_.lock()) label->setTextColor(ui::Color::darkGrayColor());
    // Keep a reference: the first tick may end a countdown of one second.
    auto timer = timer_;
    timer->fire();
}

void YVCodeCountdown::reset(std::optional<bool> enabled) {
    stop();
    if (auto label = label_.lock()) {
        label->setText("获取验证码");
        if (finish_ == Finish::LabelTurnsWhite) label->setTextColor(ui::Color::whiteColor());
    }
    if (auto button = button_.lock()) {
        if (enabled) button->setEnabled(*enabled);
        button->setBackgroundImage(ui::Image::imageNamed("验证码.png"), ui::ControlState::Normal);
    }
}

void YVCodeCountdown::daoshu() {
    --daojishu;
    if (daojishu > 0) {
        if (auto label = label_.lock()) label->setText(fnd::format("%ds后重发", daojishu));
        return;
    }
    reset(true);
}

void YVCodeCountdown::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}
