/*
 * Moves one live stream's status in response to a screen's calls and the playback's callbacks.
 * prepareToPlay creates the MoviePlayback on the live road, using the packet time-out as its
 * no-data limit. Play, pause and stop hop to the main thread when called elsewhere. Each change
 * goes through setStatus to the delegate, and failure drops the playback so later calls do
 * nothing.
 */
#include "platform/media/LiveStreamPlayer.h"

#include <limits>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/media/MovieView.h"

namespace media {

LiveStreamPlayer::LiveStreamPlayer(std::string url) : url_(std::move(url)), view_(std::make_shared<MovieView>()) {}

LiveStreamPlayer::~LiveStreamPlayer() { dropPlayback(); }

void LiveStreamPlayer::setTimeoutIntervalForMediaPackets(double seconds) {
    // A zero or negative time-out is ignored, so the last positive value stays (15 at creation).
    if (seconds > 0) timeout_ = seconds;
}

void LiveStreamPlayer::setScalingMode(LiveScalingMode mode) {
    scalingMode_ = mode;
    view_->setScaling(mode == LiveScalingModeFill         ? Scaling::fill
                      : mode == LiveScalingModeAspectFill ? Scaling::aspectFill
                                                          : Scaling::aspectFit);
}

std::shared_ptr<ui::View> LiveStreamPlayer::playerView() const { return view_; }

bool LiveStreamPlayer::isPlaying() const {
    // This relies on the enum's order: 1 to 4 count as playing, while unknown (0), paused (5) and
    // failed (7) do not.
    return status_ >= LivePlayerStatusPreparing && status_ <= LivePlayerStatusPlaying;
}

void LiveStreamPlayer::prepareToPlay() {
    // Only the first call acts; once preparing has begun, a stopped or failed player is never
    // reopened.
    if (status_ != LivePlayerStatusUnknown) return;
    setStatus(LivePlayerStatusPreparing);
    playback_ = std::make_shared<MoviePlayback>(self<LiveStreamPlayer>(), view_, url_,
                                                PlaybackOptions{.road = Road::live, .noDataLimit = timeout_});
    playback_->start(false);
}

void LiveStreamPlayer::play() {
    if (!fnd::isMainThread()) {
        fnd::dispatchAsyncMain(weakSelf<LiveStreamPlayer>(), [this] { playOnMain(); });
        return;
    }
    playOnMain();
}

void LiveStreamPlayer::playOnMain() {
    // Play acts only from ready to paused (2 to 5) and only while a playback exists, so it does
    // nothing after stop or failure.
    if (!playback_ || status_ < LivePlayerStatusReady || status_ > LivePlayerStatusPaused) return;
    playback_->setRunning(true);
    // Resuming while a picture is shown and not stalled gives playing; otherwise the status is
    // buffering until playbackLoadStateChanged finds the stream playable.
    setStatus(playback_->isShowing() && !playback_->isStalled() ? LivePlayerStatusPlaying : LivePlayerStatusBuffering);
}

void LiveStreamPlayer::pause() {
    if (!fnd::isMainThread()) {
        fnd::dispatchAsyncMain(weakSelf<LiveStreamPlayer>(), [this] { pause(); });
        return;
    }
    if (!playback_ || status_ < LivePlayerStatusReady || status_ > LivePlayerStatusPlaying) return;
    playback_->setRunning(false);
    setStatus(LivePlayerStatusPaused);
}

void LiveStreamPlayer::stop() {
    if (!fnd::isMainThread()) {
        fnd::dispatchAsyncMain(weakSelf<LiveStreamPlayer>(), [this] { stop(); });
        return;
    }
    dropPlayback();
}

void LiveStreamPlayer::dropPlayback() {
    // A second call, or one after a failure, returns here because the playback is already reset.
    if (!playback_) return;
    playback_->shutDown();
    playback_.reset();
}

double LiveStreamPlayer::displayedFrameTime() const { return view_->pictureTime(); }

double LiveStreamPlayer::decodedAhead() const { return playback_ ? playback_->decodedAhead() : 0; }

bool LiveStreamPlayer::isStarved() const { return playback_ && playback_->isStarved(); }

int LiveStreamPlayer::emptyPolls() const { return playback_ ? playback_->emptyPolls() : 0; }

void LiveStreamPlayer::setStatus(LivePlayerStatus status) {
    if (status == status_) return;
    status_ = status;
    // Failed is recorded here but not told; playbackFailed tells it through
    // player_stoppedWithError instead.
    if (status == LivePlayerStatusFailed) return;
    if (auto delegate = delegate_.lock()) delegate->player_statusDidChange(*this, status);
}

// ---- from the playback (UI thread) -----------------------------------------------

void LiveStreamPlayer::playbackOpened() {
    if (status_ == LivePlayerStatusPreparing) setStatus(LivePlayerStatusReady);
}

void LiveStreamPlayer::playbackLoadStateChanged(long state) {
    if (state & MovieLoadStateStalled) {
        // A stall changes the status only while playing; a paused, ready or preparing player keeps
        // its status.
        if (status_ == LivePlayerStatusPlaying) setStatus(LivePlayerStatusBuffering);
        return;
    }
    if ((state & MovieLoadStatePlayable) && status_ == LivePlayerStatusBuffering && playback_->isShowing() &&
        !playback_->isStalled())
        setStatus(LivePlayerStatusPlaying);
}

// An ended stream is treated as a failure, with this text as lastError.
void LiveStreamPlayer::playbackEnded() { playbackFailed("the stream ended"); }

void LiveStreamPlayer::playbackFailed(const std::string& error) {
    lastError_ = error;
    // The playback is shut down before the delegate hears anything, so it sees a player with
    // nothing running and the status already failed.
    dropPlayback();
    setStatus(LivePlayerStatusFailed);
    if (auto delegate = delegate_.lock()) delegate->player_stoppedWithError(*this, error);
}

}  // namespace media
