// The older timed screens (a timed paper, a timed test) whose one-second
// countdown the application pauses on entering the background and restarts
// on return. Those screens live with question practice and answer this.
#pragma once

class QXCountdownScreen {
public:
    virtual ~QXCountdownScreen() = default;
    // Stops the countdown; the time left stays.
    virtual void zanting() = 0;
    // Restarts it, unless handed in, not counting down, or paused by the user.
    virtual void start() = 0;
};
