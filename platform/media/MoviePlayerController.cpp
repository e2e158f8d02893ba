/*
 * Maps one MoviePlayback at a time onto the controller's playback and load states and posts a
 * notification when either changes. play(), pause(), stop(), setContentURL and time setters drive
 * the playback, which reports back through the PlaybackClient methods. A playback is created
 * lazily by openIfNeeded() and torn down by dropSource(); a time set before opening waits in
 * pendingStart_. During a seek, resumeState_ holds the state to return to, and play() or pause()
 * change it instead of the current state.
 */
#include "platform/media/MoviePlayerController.h"

#include <cmath>
#include <limits>

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/MoviePlayback.h"
#include "platform/media/MovieView.h"

namespace media {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// One view for the controller's lifetime, handed to every playback, so a new URL draws into the
// same view.
MoviePlayerController::MoviePlayerController() : view_(std::make_shared<MovieView>()) {}

// Shutting down stops the playback's timer and hands its source off without waiting.
MoviePlayerController::~MoviePlayerController() {
    if (playback_) playback_->shutDown();
}

void MoviePlayerController::post(const char* name, fnd::Value userInfo) {
    fnd::NotificationCenter::defaultCenter().post(name, self<MoviePlayerController>(), std::move(userInfo));
}

// Both setters post only on a change, so repeated sets are silent.
void MoviePlayerController::setPlaybackState(MoviePlaybackState state) {
    if (state == playbackState_) return;
    playbackState_ = state;
    post(MPMoviePlayerPlaybackStateDidChangeNotification);
}

void MoviePlayerController::setLoadState(long state) {
    if (state == loadState_) return;
    loadState_ = state;
    post(MPMoviePlayerLoadStateDidChangeNotification);
}

// A seeking state is resolved to its resume state so the new source does not open mid-seek;
// pendingStart_ is cleared so a time set for the old URL does not carry over.
void MoviePlayerController::setContentURL(const std::string& url) {
    if (url == contentURL_) return;
    dropSource();
    contentURL_ = url;
    pendingStart_ = 0;
    if (playbackState_ != MoviePlaybackStateStopped) {
        if (playbackState_ == MoviePlaybackStateSeekingForward || playbackState_ == MoviePlaybackStateSeekingBackward)
            setPlaybackState(resumeState_);
        openIfNeeded();
    }
}

// The old picture is cleared first; the playback runs only if the state is Playing, so a paused
// player opens paused.
void MoviePlayerController::openIfNeeded() {
    if (playback_ || contentURL_.empty()) return;
    view_->clearPicture();
    playback_ = std::make_shared<MoviePlayback>(self<MoviePlayerController>(), view_, contentURL_,
                                                PlaybackOptions{.startTime = pendingStart_});
    pendingStart_ = 0;
    playback_->start(playbackState_ == MoviePlaybackStatePlaying);
}

// Load state always returns to Unknown, posting only if it was not already.
void MoviePlayerController::dropSource() {
    if (playback_) {
        playback_->shutDown();
        playback_.reset();
    }
    setLoadState(MovieLoadStateUnknown);
}

// During a seek, play only changes where the seek returns and marks the playback running;
// otherwise an ended source is rewound to 0 before Playing is posted.
void MoviePlayerController::play() {
    if (contentURL_.empty()) return;
    switch (playbackState_) {
    case MoviePlaybackStatePlaying: return;
    case MoviePlaybackStateSeekingForward:
    case MoviePlaybackStateSeekingBackward:
        resumeState_ = MoviePlaybackStatePlaying;
        if (playback_) playback_->setRunning(true);
        return;
    default: break;
    }
    if (playback_ && playback_->hasEnded()) playback_->rewind();
    setPlaybackState(MoviePlaybackStatePlaying);
    // With no playback (stopped or after a failure) a new one opens.
    if (playback_) playback_->setRunning(true);
    else openIfNeeded();
}

// Stopped or already paused does nothing; during a seek, pause only changes where the seek
// returns.
void MoviePlayerController::pause() {
    switch (playbackState_) {
    case MoviePlaybackStatePlaying:
    case MoviePlaybackStateInterrupted:
        if (playback_) playback_->setRunning(false);
        setPlaybackState(MoviePlaybackStatePaused);
        return;
    case MoviePlaybackStateSeekingForward:
    case MoviePlaybackStateSeekingBackward:
        resumeState_ = MoviePlaybackStatePaused;
        if (playback_) playback_->setRunning(false);
        return;
    default: return;
    }
}

void MoviePlayerController::stop() {
    pendingStart_ = 0;
    dropSource();
    setPlaybackState(MoviePlaybackStateStopped);
}

// NaN also after stop or failure, as the playback is then gone.
double MoviePlayerController::currentPlaybackTime() const {
    return playback_ && playback_->isOpen() ? playback_->position() : kNaN;
}

// NaN is ignored. Before open the time is kept, clamped at 0; after open the clock stops and a
// seek starts. A seek within a seek keeps the first resume state and posts nothing; direction
// compares with position(), so 30 to 10 is SeekingBackward.
void MoviePlayerController::setCurrentPlaybackTime(double seconds) {
    if (std::isnan(seconds)) return;
    if (!playback_ || !playback_->isOpen()) {
        pendingStart_ = std::max(0.0, seconds);
        if (playback_) playback_->setStartTime(pendingStart_);
        return;
    }
    double from = playback_->position();
    bool seeking =
        playbackState_ == MoviePlaybackStateSeekingForward || playbackState_ == MoviePlaybackStateSeekingBackward;
    // Paused and Interrupted both resume as Paused.
    if (!seeking)
        resumeState_ =
            playbackState_ == MoviePlaybackStatePlaying ? MoviePlaybackStatePlaying : MoviePlaybackStatePaused;
    playback_->setRunning(false);
    playback_->seek(seconds);
    if (!seeking)
        setPlaybackState(seconds >= from ? MoviePlaybackStateSeekingForward : MoviePlaybackStateSeekingBackward);
}

double MoviePlayerController::duration() const {
    return playback_ && playback_->isOpen() ? playback_->duration() : kNaN;
}

std::shared_ptr<ui::View> MoviePlayerController::view() const { return view_; }

double MoviePlayerController::displayedFrameTime() const { return view_->pictureTime(); }

double MoviePlayerController::decodedAhead() const { return playback_ ? playback_->decodedAhead() : 0; }

// ---- from the playback ----------------------------------------------------------

void MoviePlayerController::playbackOpened() { post(MPMovieDurationAvailableNotification); }

void MoviePlayerController::playbackLoadStateChanged(long state) { setLoadState(state); }

// Restores the running flag and state recorded when the seek began, or as play() or pause()
// changed them during it.
void MoviePlayerController::playbackSeekLanded() {
    if (playback_) playback_->setRunning(resumeState_ == MoviePlaybackStatePlaying);
    setPlaybackState(resumeState_);
}

// The playback stays open, so the position still reads and play() rewinds it.
void MoviePlayerController::playbackEnded() {
    setPlaybackState(MoviePlaybackStateStopped);
    post(MPMoviePlayerPlaybackDidFinishNotification,
         fnd::Dictionary{{MPMoviePlayerPlaybackDidFinishReasonUserInfoKey, long(MovieFinishReasonPlaybackEnded)}});
}

void MoviePlayerController::playbackFailed(const std::string& error) {
    // Stored before dropping the source, so lastError() already reads it when the notifications go
    // out.
    lastError_ = error;
    dropSource();
    setPlaybackState(MoviePlaybackStateStopped);
    post(MPMoviePlayerPlaybackDidFinishNotification,
         fnd::Dictionary{{MPMoviePlayerPlaybackDidFinishReasonUserInfoKey, long(MovieFinishReasonPlaybackError)},
                         {"error", error}});
}

}  // namespace media
