#include "practice/timed/YVTimeLeftSaving.h"

std::shared_ptr<YVTimeLeftSaving> YVTimeLeftSaving::join(CountdownClock& clock, YVSavedProgress progress) {
    auto saving = std::make_shared<YVTimeLeftSaving>(std::move(progress));
    clock.onTick(saving, &YVTimeLeftSaving::tick);
    return saving;
}

void YVTimeLeftSaving::tick(int secondsLeft) {
    if (secondsLeft % kEvery == 0) progress_.saveRemainingSeconds(secondsLeft);
}
