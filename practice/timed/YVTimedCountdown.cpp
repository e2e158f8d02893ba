#include "practice/timed/YVTimedCountdown.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Date.h"
#include "platform/foundation/Format.h"
#include "platform/ui/StatusHUD.h"

namespace {

constexpr const char* kRestoreTitle = "自动保存";
constexpr const char* kRestoreMessage = "Durel检测到应用异常退出，自动为您保存了未完成的测试/模拟考试，恢复答题？";
constexpr const char* kDiscard = "放弃";
constexpr const char* kRestore = "恢复";
constexpr const char* kTestTimeUp = "测试计时结束，正在交卷...";
constexpr const char* kPaperTimeUp = "考试计时结束，正在交卷...";

}  // namespace

std::shared_ptr<YVTimedCountdown> YVTimedCountdown::forTest(std::string subjectId,
                                                            const std::shared_ptr<YVTimedCountdownHost>& host) {
    return std::make_shared<YVTimedCountdown>(Options{std::move(subjectId), kTestSeconds, false, kTestTimeUp}, host);
}

std::shared_ptr<YVTimedCountdown> YVTimedCountdown::forPaper(std::string subjectId, int doTime,
                                                             const std::shared_ptr<YVTimedCountdownHost>& host) {
    return std::make_shared<YVTimedCountdown>(Options{std::move(subjectId), std::max(doTime, 0), true, kPaperTimeUp},
                                              host);
}

bool YVTimedCountdown::hasRun() const { return options_.allowedSeconds > 0 && secondsUsed() > 0; }

YVTimedCountdown::YVTimedCountdown(Options options, const std::shared_ptr<YVTimedCountdownHost>& host)
    : options_(std::move(options)), progress_(options_.subjectId), host_(host) {}

YVTimedCountdown::~YVTimedCountdown() {
    if (timer_) timer_->invalidate();
}

std::string YVTimedCountdown::labelText(int seconds) { return fnd::format("%d:%02d", seconds / 60, seconds % 60); }

bool YVTimedCountdown::beginAttempt() {
    daoshu_ = options_.allowedSeconds;
    // No time, no attempt: nothing is saved, offered, counted or handed in.
    if (options_.allowedSeconds <= 0) return false;
    // The time shows from the start, also under the restore offer (not the label's "0:00").
    show();
    startTheBackgroundJob();
    if (progress_.hasAnswers()) {
        stop();
        auto alert =
            ui::AlertView::make(kRestoreTitle, kRestoreMessage, self<YVTimedCountdown>(), kDiscard, {kRestore});
        alert->tag = kRestoreAlertTag;
        alert->show();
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
    timer_ = fnd::Timer::scheduled(1.0, true, this, &YVTimedCountdown::daojishi);
}

void YVTimedCountdown::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void YVTimedCountdown::start() {
    if (handIn_ != HandIn::None || daoshu_ <= 0 || isPause_) return;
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
    if (daoshu_ > 0) startTheBackgroundJob();
}

void YVTimedCountdown::daojishi() {
    daoshu_ -= 1;
    if (daoshu_ < 1) {
        daoshu_ = 0;
        stop();
        if (handIn_ != HandIn::None) return;
        progress_.saveRemainingSeconds(0);
        show();
        ranOut();
        return;
    }
    show();
    if (daoshu_ % kSaveEvery == 0) progress_.saveRemainingSeconds(daoshu_);
}

void YVTimedCountdown::show() {
    if (auto host = host_.lock()) host->countdownShows(labelText(daoshu_));
}

void YVTimedCountdown::ranOut() {
    // A hand-in at time-up is for an attempt that has run; anything else
    // would post a blank paper the candidate never saw.
    if (!hasRun()) return;
    ui::StatusHUD::showWithStatus(options_.timeUpStatus, ui::StatusHUD::MaskType::Clear);
    if (auto host = host_.lock()) host->countdownRanOut();
}

void YVTimedCountdown::setHandIn(HandIn state) {
    handIn_ = state;
    if (state != HandIn::None) {
        stop();
        return;
    }
    auto host = host_.lock();
    if (daoshu_ > 0 && !isPause_ && (!host || host->countdownMayRun())) startTheBackgroundJob();
}

void YVTimedCountdown::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                                                      long buttonIndex) {
    if (alertView && alertView->tag == kRestoreAlertTag) restoreOfferAnswered(buttonIndex);
}

void YVTimedCountdown::restoreOfferAnswered(long buttonIndex) {
    if (buttonIndex == 0) discardSavedAttempt();
    if (buttonIndex == 1) restoreSavedAttempt();
}

void YVTimedCountdown::discardSavedAttempt() {
    progress_.clear();
    if (auto host = host_.lock()) host->savedAttemptDiscarded();
    progress_.saveStartTime(fnd::Date::now());
    stop();
    daoshu_ = options_.allowedSeconds;
    startTheBackgroundJob();
}

// Without a saved time left the attempt ended within its first seconds,
// before the first save: the time since its saved start, up to one saving
// interval, is what it can have used (the time the application was not
// running is no time of the attempt).
void YVTimedCountdown::restoreSavedAttempt() {
    stop();
    if (auto saved = progress_.remainingSeconds()) {
        daoshu_ = *saved;
    } else if (auto started = progress_.startTime()) {
        double elapsed = std::clamp(fnd::Date::now().timeIntervalSince(*started), 0.0, double{kSaveEvery});
        double left = static_cast<double>(options_.allowedSeconds) - std::floor(elapsed);
        daoshu_ = static_cast<int>(std::clamp(left, 0.0, static_cast<double>(options_.allowedSeconds)));
    } else {
        daoshu_ = options_.allowedSeconds;
    }
    show();
    startTheBackgroundJob();
}
