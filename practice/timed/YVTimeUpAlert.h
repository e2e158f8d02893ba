// The time-up of a timed attempt, beside its clock: when the clock runs out
// and the attempt is due a hand-in (`due`: it has run, nothing is being or
// was handed in), the status "…计时结束，正在交卷..." shows over everything
// and `handIn` is asked for. Otherwise the run-out passes without a word.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/CountdownClock.h"
#include "platform/foundation/Object.h"

class YVTimeUpAlert : public fnd::Object {
public:
    static constexpr const char* kTestStatus = "测试计时结束，正在交卷...";
    static constexpr const char* kPaperStatus = "考试计时结束，正在交卷...";

    // Joins the clock; the alert lasts as long as the returned object.
    [[nodiscard]] static std::shared_ptr<YVTimeUpAlert> join(CountdownClock& clock, std::string status,
                                                             std::function<bool()> due, std::function<void()> handIn);
    YVTimeUpAlert(std::string status, std::function<bool()> due, std::function<void()> handIn)
        : status_(std::move(status)), due_(std::move(due)), handIn_(std::move(handIn)) {}

private:
    void ranOut();

    std::string status_;
    std::function<bool()> due_;
    std::function<void()> handIn_;
};
