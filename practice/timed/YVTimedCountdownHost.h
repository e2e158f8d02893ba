// What a timed screen does for its countdown (YVTimedCountdown): show the
// time left, hand the attempt in when the time runs out, rebuild its pages
// when a saved attempt is discarded, show its pause button again and
// follow whether the saving of the time left reached the file.
#pragma once

#include <string>

class YVTimedCountdownHost {
public:
    virtual ~YVTimedCountdownHost() = default;

    // The time left as the label shows it, "14:59", after every tick.
    virtual void countdownShows(const std::string& text) = 0;
    // After every tick, once the time left has been saved where a saving
    // was due: whether the progress is in the file may have changed.
    virtual void countdownTicked() {}
    // The time ran out while nothing was being handed in: hand the attempt
    // in now (the status "…计时结束，正在交卷..." already shows).
    virtual void countdownRanOut() = 0;
    // The candidate discarded the saved attempt: rebuild the pages without
    // their saved marks.
    virtual void savedAttemptDiscarded() {}
    // Starting cleared the candidate's pause (papers): the pause button
    // shows "暂停" again.
    virtual void pauseCleared() {}
    // Whether the clock may run now: the screen is shown and the application
    // is in front. A refused or failed hand-in resumes the clock only then;
    // otherwise the screen's return (or the application's) starts it.
    virtual bool countdownMayRun() const { return true; }
};
