// The saving of a timed attempt's time left, beside its clock: every tick
// that leaves a multiple of five seconds (0 among them) writes the time left
// to the attempt's saved progress, so the time the attempt started with is
// never saved and a restored attempt loses at most four seconds.
#pragma once

#include <memory>

#include "core/CountdownClock.h"
#include "platform/foundation/Object.h"
#include "practice/timed/YVSavedProgress.h"

class YVTimeLeftSaving : public fnd::Object {
public:
    static constexpr int kEvery = 5;

    // Joins the clock; the saving lasts as long as the returned object.
    [[nodiscard]] static std::shared_ptr<YVTimeLeftSaving> join(CountdownClock& clock, YVSavedProgress progress);
    explicit YVTimeLeftSaving(YVSavedProgress progress) : progress_(std::move(progress)) {}

private:
    void tick(int secondsLeft);

    YVSavedProgress progress_;
};
