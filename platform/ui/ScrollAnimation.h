// A motion of a scroll view (a programmatic scroll, a deceleration, a page
// settling, a zoom) stepped on the main run loop's clock: a repeating
// timer in every run-loop mode (so it goes on while the loop tracks a drag)
// calls the step with the eased progress until the duration has passed,
// then the completion. Stopping it ends it without the completion.
#pragma once

#include <functional>
#include <memory>

namespace fnd {
class Timer;
}

namespace ui {

class ScrollAnimation : public std::enable_shared_from_this<ScrollAnimation> {
public:
    enum class Curve { Linear, EaseOut, EaseInOut };
    static constexpr double kFrameInterval = 1.0 / 60.0;

    using Step = std::function<void(double progress)>;
    using Completion = std::function<void()>;

    // Starts at once; the first step comes one frame later.
    static std::shared_ptr<ScrollAnimation> start(double duration, Curve curve, Step step, Completion completion);
    ~ScrollAnimation();

    void stop();
    bool isRunning() const { return running_; }

private:
    ScrollAnimation(double duration, Curve curve, Step step, Completion completion);
    void tick();
    double eased(double t) const;

    double duration_;
    Curve curve_;
    Step step_;
    Completion completion_;
    double startTime_ = 0;
    bool running_ = true;
    std::shared_ptr<fnd::Timer> timer_;
};

}  // namespace ui
