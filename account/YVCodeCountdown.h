// The resend countdown of the older account screens' get-code button: after
// a code went out the button is disabled and its label counts "%ds后重发"
// down from 59 on a CountdownClock (the run loop's 1 s counter, default
// mode), the first second taken at once; at 0 the button is enabled again
// and reads "获取验证码". The clock ends with the countdown.
//
// Registration and recovery turn the label white again at 0; the binding
// screen's label reads "获取验证码" but stays dark grey (`Finish::LabelStaysGrey`).
#pragma once

#include <memory>
#include <optional>

#include "core/CountdownClock.h"
#include "core/OneSendAtATime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class YVCodeCountdown : public std::enable_shared_from_this<YVCodeCountdown> {
public:
    static constexpr int kSeconds = 60;

    // The label's colour once the countdown reaches 0.
    enum class Finish { LabelTurnsWhite, LabelStaysGrey };

    YVCodeCountdown(std::weak_ptr<ui::Button> button, std::weak_ptr<ui::Label> label,
                    Finish finish = Finish::LabelTurnsWhite);
    ~YVCodeCountdown();

    // Starts from 60 (a running countdown starts over).
    void start();
    // Stops it and shows the fresh button: "获取验证码" in white on "验证码.png";
    // the enabled state is set when given, else kept.
    void reset(std::optional<bool> enabled = std::nullopt);
    // Stops the clock and leaves the button as it is.
    void stop();

    bool running() const { return clock_->isRunning(); }
    // Seconds left.
    int daojishu() const { return clock_->remaining(); }

    // The button's code request: one at a time, as the countdown starts only with its answer.
    OneSendAtATime requests;

private:
    std::weak_ptr<ui::Button> button_;
    std::weak_ptr<ui::Label> label_;
    // One second gone: the label counts, or at 0 the button comes back.
    void daoshu(int secondsLeft);

    Finish finish_;
    std::shared_ptr<CountdownClock> clock_ = CountdownClock::make(0);
    bool joined_ = false;
};
