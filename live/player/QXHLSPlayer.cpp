/*
 * Wraps a movie player controller around one URL and turns its notifications into calls on the
 * live delegate. initilizePlayer creates the player, puts its view in playerView, subscribes to
 * four notifications and starts loading. The load, playback-state and finish handlers set opened_,
 * ready_, failed_ and the seek flags, which play, pause, stop and seek check before acting. After
 * the first playable load, a 0.05 s repeating timer reports the current time while playing.
 */
#include "live/player/QXHLSPlayer.h"

#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/media/MovieView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace {

constexpr double kReportInterval = 0.05;

}  // namespace

QXHLSPlayer::QXHLSPlayer(std::string url) : playerView(std::make_shared<ui::View>()), url(std::move(url)) {
    playerView->setFrame(ui::Screen::mainScreen().bounds());
    playerView->setBackgroundColor(ui::Color::blackColor());
}

QXHLSPlayer::~QXHLSPlayer() {
    // Unsubscribing comes before the pause, so the pause's state change is not handled during
    // teardown.
    fnd::NotificationCenter::defaultCenter().removeObserver(this);
    if (player_) player_->pause();
    fnd::logLine("remove player layer");
    if (playLayer_) playLayer_->removeFromSuperview();
    if (mTimeObserver_) {
        fnd::logLine("Remove playertime");
        mTimeObserver_->invalidate();
        mTimeObserver_.reset();
    }
}

void QXHLSPlayer::prepareToPlay() { initilizePlayer(); }

void QXHLSPlayer::play() {
    if (url.empty() || failed_) return;
    // The first play only creates the player; initilizePlayer starts playback itself.
    if (!player_) return initilizePlayer();
    player_->play();
}

// opened_ comes from the duration notification. failed_ stays set once playback fails, so pause,
// stop and seek do nothing after it.
bool QXHLSPlayer::hasItem() const { return !url.empty() && player_ && opened_ && !failed_; }

void QXHLSPlayer::pause() {
    if (hasItem()) player_->pause();
}

void QXHLSPlayer::stop() {
    if (!hasItem()) return;
    player_->pause();
    // Stopping seeks to the end with seekTold_ false, so this seek's end is neither reported as
    // finished nor followed by a time report.
    player_->setCurrentPlaybackTime(mDuration);
    seeking_ = true;
    seekTold_ = false;
}

void QXHLSPlayer::seek(double seconds) {
    if (!hasItem() || std::isnan(seconds)) return;
    // The seek it replaces never lands as itself.
    if (seeking_ && seekTold_) {
        if (auto target = liveDelegate()) target->VideoPlayback_SeekFinished(*this, false);
    }
    player_->pause();
    // With seeking_ set, the next playback state that is not a seek direction ends this seek in
    // playbackStateChanged.
    player_->setCurrentPlaybackTime(seconds);
    seeking_ = true;
    seekTold_ = true;
}

void QXHLSPlayer::resizePlayerView(const ui::Rect& frame) {
    playerView->setFrame(frame);
    if (playLayer_) playLayer_->setFrame(playerView->bounds());
    playerView->setNeedsDisplay();
}

// Loading starts at once on the movie player's workers; the recording plays
// by itself once its first picture is ready.
void QXHLSPlayer::initilizePlayer() {
    if (url.empty() || player_) return;
    player_ = std::make_shared<media::MoviePlayerController>();
    playLayer_ = player_->view();
    if (auto movie = std::dynamic_pointer_cast<media::MovieView>(playLayer_))
        movie->setScaling(media::Scaling::aspectFill);
    playLayer_->setFrame(playerView->bounds());
    playerView->addSubview(playLayer_);
    observe();
    player_->setContentURL(url);
    player_->play();
}

void QXHLSPlayer::observe() {
    auto& center = fnd::NotificationCenter::defaultCenter();
    auto self = this->self<QXHLSPlayer>();
    center.addObserver(
        self, media::MPMovieDurationAvailableNotification, [this](const auto&) { opened_ = true; }, player_);
    center.addObserver(self, media::MPMoviePlayerLoadStateDidChangeNotification, &QXHLSPlayer::loadStateChanged,
                       player_);
    center.addObserver(self, media::MPMoviePlayerPlaybackStateDidChangeNotification, &QXHLSPlayer::playbackStateChanged,
                       player_);
    center.addObserver(
        self, media::MPMoviePlayerPlaybackDidFinishNotification,
        [this](const fnd::Notification& note) {
            finished(note.userInfo[media::MPMoviePlayerPlaybackDidFinishReasonUserInfoKey].integerValue());
        },
        player_);
}

void QXHLSPlayer::loadStateChanged() {
    // Runs once: load changes after the first playable state are ignored.
    if (ready_ || !(player_->loadState() & media::MovieLoadStatePlayable)) return;
    ready_ = true;
    double duration = player_->duration();
    // A non-finite or non-positive duration is stored as 0, so stop then seeks to 0.
    mDuration = std::isfinite(duration) && duration > 0 ? duration : 0;
    if (auto target = liveDelegate()) target->VideoPlayBack_LoadSucceed(*this, true);
    initTimeOberver();
}

void QXHLSPlayer::playbackStateChanged() {
    auto state = player_->playbackState();
    // Ignores changes while not seeking, as well as the intermediate seek-direction states.
    if (!seeking_ || state == media::MoviePlaybackStateSeekingForward ||
        state == media::MoviePlaybackStateSeekingBackward)
        return;
    seeking_ = false;
    if (!seekTold_) return;
    if (auto target = liveDelegate()) target->VideoPlayback_SeekFinished(*this, true);
    // Once where the seek landed, even while paused.
    double time = player_->currentPlaybackTime();
    if (!std::isnan(time)) {
        if (auto target = liveDelegate()) target->VideoPlayback_CurrentPlayTime(*this, static_cast<float>(time));
    }
}

void QXHLSPlayer::finished(long reason) {
    // A normal end goes to FinishedVideoPlayback and leaves the player usable; any other reason is
    // a failure.
    if (reason == media::MovieFinishReasonPlaybackEnded) {
        if (auto target = liveDelegate()) target->FinishedVideoPlayback(*this);
        return;
    }
    bool wasReady = ready_;
    failed_ = true;
    seeking_ = false;
    if (mTimeObserver_) mTimeObserver_->invalidate();
    auto target = liveDelegate();
    if (!target) return;
    // A failure after the first playable load is a stall; a failure before it is reported as a
    // failed load.
    if (wasReady) target->didPlaybackStalled();
    else target->VideoPlayBack_LoadSucceed(*this, false);
}

void QXHLSPlayer::initTimeOberver() {
    if (mTimeObserver_) mTimeObserver_->invalidate();
    // Replaces any earlier timer; the timer targets a weak reference to this player.
    mTimeObserver_ = fnd::Timer::make(kReportInterval, true, weakSelf<QXHLSPlayer>(), &QXHLSPlayer::reportTime);
    fnd::RunLoop::main().addTimer(mTimeObserver_, fnd::RunLoopModes::common());
}

void QXHLSPlayer::reportTime() {
    // Paused, stopped or seeking playback reports nothing, and a NaN time is dropped as well.
    if (!player_ || player_->playbackState() != media::MoviePlaybackStatePlaying) return;
    double time = player_->currentPlaybackTime();
    if (std::isnan(time)) return;
    if (auto target = liveDelegate()) target->VideoPlayback_CurrentPlayTime(*this, static_cast<float>(time));
}
