// The resend countdown of the older account screens' get-code button: after
// a code went out the button is disabled and its label counts "%ds后重发"
// down from 59 on a repeating 1.0 s timer of the main run loop (default
// mode), the first tick at once; at 0 the button is enabled again and reads
// "获取验证码". The timer holds the countdown weakly and ends with it.
//
// Registration and recovery turn the label white again at 0; the binding
// screen's label reads "获取验证码" but stays dark grey (`Finish::LabelStaysGrey`).
#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Timer.h"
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
    // One tick (the timer's block).
    void daoshu();
    // Stops the timer and leaves the button as it is.
    void stop();

    bool running() const { return timer_ != nullptr; }
    // Seconds left.
    int daojishu = 0;

private:
    std::weak_ptr<ui::Button> button_;
    std::weak_ptr<ui::Label> label_;
    Finish finish_;
    std::shared_ptr<fnd::Timer> timer_;
};
