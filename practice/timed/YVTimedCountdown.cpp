#include "practice/timed/YVTimedCountdown.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Date.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBoundAnswer.h"

std::shared_ptr<YVTimedCountdown> YVTimedCountdown::forTest(std::string subjectId,
                                                            const std::shared_ptr<YVTimedCountdownHost>& host) {
    return std::make_shared<YVTimedCountdown>(
        Options{std::move(subjectId), kTestSeconds, false, YVTimeUpAlert::kTestStatus}, host);
}

std::shared_ptr<YVTimedCountdown> YVTimedCountdown::forPaper(std::string subjectId, int doTime,
                                                             const std::shared_ptr<YVTimedCountdownHost>& host) {
    return std::make_shared<YVTimedCountdown>(
        Options{std::move(subjectId), std::max(doTime, 0), true, YVTimeUpAlert::kPaperStatus}, host);
}

bool YVTimedCountdown::hasRun() const { return options_.allowedSeconds > 0 && secondsUsed() > 0; }

YVTimedCountdown::YVTimedCountdown(Options options, const std::shared_ptr<YVTimedCountdownHost>& host)
    : options_(std::move(options)), progress_(options_.subjectId), host_(host) {}

std::string YVTimedCountdown::labelText(int seconds) { return fnd::format("%d:%02d", seconds / 60, seconds % 60); }

// What listens to the clock joins it once the countdown lives in its shared
// pointer (the blocks are bound to it): the label first, then the saving,
// then the host hears that the tick is done (the saving's outcome with it),
// and the time-up after every tick observer.
void YVTimedCountdown::joinTheClock() {
    if (saving_) return;
    clock_->onTick(this, &YVTimedCountdown::tick);
    saving_ = YVTimeLeftSaving::join(*clock_, progress_, fnd::bindToOwnerOr<>(this, false, &YVTimedCountdown::counts));
    clock_->onTick(this, &YVTimedCountdown::ticked);
    timeUp_ = YVTimeUpAlert::join(*clock_, options_.timeUpStatus,
                                  fnd::bindToOwnerOr<>(this, false, &YVTimedCountdown::timeUpDue),
                                  fnd::bindToOwner<>(this, &YVTimedCountdown::askForHandIn));
}

bool YVTimedCountdown::beginAttempt() {
    clock_->setRemaining(options_.allowedSeconds);
    // No time, no attempt: nothing is saved, offered, counted or handed in.
    if (options_.allowedSeconds <= 0) return false;
    joinTheClock();
    // The time shows from the start, also under the restore offer (not the label's "0:00").
    show();
    startTheBackgroundJob();
    if (progress_.hasAnswers()) {
        stop();
        offer_ = YVRestoreOffer::show(fnd::bindToOwner<>(this, &YVTimedCountdown::discardSavedAttempt),
                                      fnd::bindToOwner<>(this, &YVTimedCountdown::restoreSavedAttempt));
        return true;
    }
    progress_.saveStartTime(fnd::Date::now());
    return false;
}

void YVTimedCountdown::startTheBackgroundJob() {
    if (isRunning() || options_.allowedSeconds <= 0) return;
    if (handIn_ != HandIn::None) return;
    if (isPause_) {
        if (!options_.startClearsPause) return;
        isPause_ = false;
        if (auto host = host_.lock()) host->pauseCleared();
    }
    clock_->start();
}

void YVTimedCountdown::start() {
    if (handIn_ != HandIn::None || daoshu() <= 0 || isPause_) return;
    stop();
    startTheBackgroundJob();
}

void YVTimedCountdown::setPaused(bool paused) {
    if (paused) {
        stop();
        isPause_ = true;
        return;
    }
    isPause_ = false;
    if (daoshu() > 0) startTheBackgroundJob();
}

void YVTimedCountdown::tick() {
    // Nothing starts the clock after an accepted hand-in; should a tick come
    // all the same, it ends here: the label keeps the time handed in.
    if (!counts()) {
        stop();
        return;
    }
    show();
}

void YVTimedCountdown::ticked() {
    if (!counts()) return;
    if (auto host = host_.lock()) host->countdownTicked();
}

bool YVTimedCountdown::counts() const { return handIn_ != HandIn::Accepted; }

void YVTimedCountdown::show() {
    if (auto host = host_.lock()) host->countdownShows(labelText(daoshu()));
}

bool YVTimedCountdown::timeUpDue() const { return handIn_ == HandIn::None && hasRun(); }

void YVTimedCountdown::askForHandIn() {
    if (auto host = host_.lock()) host->countdownRanOut();
}

void YVTimedCountdown::setHandIn(HandIn state) {
    handIn_ = state;
    if (state != HandIn::None) {
        stop();
        return;
    }
    auto host = host_.lock();
    if (daoshu() > 0 && !isPause_ && (!host || host->countdownMayRun())) startTheBackgroundJob();
}

void YVTimedCountdown::discardSavedAttempt() {
    offer_.reset();
    progress_.clear();
    if (auto host = host_.lock()) host->savedAttemptDiscarded();
    progress_.saveStartTime(fnd::Date::now());
    stop();
    clock_->setRemaining(options_.allowedSeconds);
    startTheBackgroundJob();
}

// Without a saved time left the attempt ended within its first seconds,
// before the first save: the time since its saved start, up to one saving
// interval, is what it can have used (the time the application was not
// running is no time of the attempt).
void YVTimedCountdown::restoreSavedAttempt() {
    offer_.reset();
    stop();
    if (auto saved = progress_.remainingSeconds()) {
        clock_->setRemaining(*saved);
    } else if (auto started = progress_.startTime()) {
        double elapsed =
            std::clamp(fnd::Date::now().timeIntervalSince(*started), 0.0, double{YVTimeLeftSaving::kEvery});
        double left = static_cast<double>(options_.allowedSeconds) - std::floor(elapsed);
        clock_->setRemaining(static_cast<int>(std::clamp(left, 0.0, static_cast<double>(options_.allowedSeconds))));
    } else {
        clock_->setRemaining(options_.allowedSeconds);
    }
    show();
    // An attempt saved at 0 (its hand-in never went through) runs out again a second later.
    startTheBackgroundJob();
}
