// The saving of a timed attempt's time left, beside its clock: every tick
// that leaves a multiple of five seconds (0 among them) writes the time left
// to the attempt's saved progress, so the time the attempt started with is
// never saved and a restored attempt loses at most four seconds. A tick
// while the attempt no longer counts (`counts` says no: it was handed in)
// saves nothing.
#pragma once

#include <functional>
#include <memory>

#include "core/CountdownClock.h"
#include "platform/foundation/Object.h"
#include "practice/timed/YVSavedProgress.h"

class YVTimeLeftSaving : public fnd::Object {
public:
    static constexpr int kEvery = 5;

    // Joins the clock; the saving lasts as long as the returned object.
    [[nodiscard]] static std::shared_ptr<YVTimeLeftSaving> join(CountdownClock& clock, YVSavedProgress progress,
                                                                std::function<bool()> counts = {});
    YVTimeLeftSaving(YVSavedProgress progress, std::function<bool()> counts)
        : progress_(std::move(progress)), counts_(std::move(counts)) {}

private:
    void tick(int secondsLeft);

    YVSavedProgress progress_;
    std::function<bool()> counts_;
};
