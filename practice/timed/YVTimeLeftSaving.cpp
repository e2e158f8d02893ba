#include "practice/timed/YVTimeLeftSaving.h"

std::shared_ptr<YVTimeLeftSaving> YVTimeLeftSaving::join(CountdownClock& clock, YVSavedProgress progress,
                                                         std::function<bool()> counts) {
    auto saving = std::make_shared<YVTimeLeftSaving>(std::move(progress), std::move(counts));
    clock.onTick(saving, &YVTimeLeftSaving::tick);
    return saving;
}

void YVTimeLeftSaving::tick(int secondsLeft) {
    // A handed-in attempt's progress is gone; saving its time would bring back a stale restore offer.
    if (counts_ && !counts_()) return;
    if (secondsLeft % kEvery == 0) progress_.saveRemainingSeconds(secondsLeft);
}
