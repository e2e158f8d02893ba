// The app's player of recorded videos: a movie-player screen with the
// overlay JWVideoPlayerControlView, a choice among up to four qualities,
// time labels, a progress slider, a buffering box with the download speed,
// a full-screen mode reached by turning the device, and an animated close.
// The video detail screen embeds it (its view, as a child screen), hands it
// the detail record and wires the like, favourite and share buttons.
//
// It follows the movie player's notifications (of every player, each
// handler reading this player's own `moviePlayer`):
//   playback state   playing: play button selected, the 0.2 s label timer
//                    (one at most), spinner stopped, bars hide 5 s later,
//                    buffering box stopped; paused or interrupted: timer off,
//                    buffering box started; stopped: timer off, bars shown,
//                    box stopped; seeking: timer off.
//   load state       stalled starts the spinner, a non-zero state without
//                    the stall stops it; any non-zero state hides the tip
//                    bar and makes a pending quality-switch jump.
//   duration         slider range 0 … duration rounded down.
//   finish           the box stops; a failure also shows the bars and the
//                    tip "视频加载失败" (a failure must not look like a wait).
//
// A quality switch keeps its jump target in a field of its own, the exact
// position it left (95.7 s jumps back to 95.7 s); the label refresh writes
// `currentTime` only, never the target, so the new source resumes where the
// old one was however often the labels refresh in between.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "core/UQTimer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/media/MoviePlayerViewController.h"
#include "video/JWVideoPlayerControlView.h"
#include "video/QXVideoDetailModel.h"

class JWVideoPlayerController : public media::MoviePlayerViewController {
public:
    static constexpr double kLabelInterval = 0.2;
    static constexpr double kSpeedInterval = 1.0;
    static constexpr double kBoxRemovalDelay = 1.5;
    static constexpr double kDismissDuration = 0.3;

    // A player with its overlay in place, observing the movie players.
    static std::shared_ptr<JWVideoPlayerController> create();
    ~JWVideoPlayerController() override;
    std::string className() const override { return "JWVideoPlayerController"; }

    // The same record again does nothing; another is shown (title,
    // qualities, like and favourite) and its first source started, and
    // `currentTime` goes back to 0.
    void setVideoModel(const QXVideoDetailModelPtr& model);
    const QXVideoDetailModelPtr& videoModel() const { return videoModel_; }
    // The overlay, made from its nib on first use.
    const JWVideoPlayerControlViewPtr& videoControl();

    std::function<void()> dimissCompleteBlock;
    bool isFullscreenMode = false;
    // The source the first play of the record started (not a switch's).
    std::string currentPlayURL;
    // The position the labels last showed (or the slider holds); where the
    // player resumes when its screen comes back.
    double currentTime = 0;
    // A switch's jump is due at the next non-zero load state.
    bool shouldJumpCurrentTime = false;
    // Where that jump goes: set by the switch alone.
    double jumpTarget = std::numeric_limits<double>::quiet_NaN();
    // The 0.2 s label timer while playing (one at most).
    std::shared_ptr<fnd::Timer> durationTimer;
    // The movie's load state as last heard: unknown until a source shows its first picture.
    long lastLoadState = media::MovieLoadStateUnknown;

    // Title, tip, qualities offered, like and favourite, and the full-screen
    // or embedded look.
    void updateUserInterface();
    // With no record to play: the overlay shows only its top bar, whose close button still closes.
    void showCloseBarOnly();
    void pauseButtonClick();
    void playButtonClick();
    void closeButtonClick();
    // In full screen only leaves it; otherwise fades the player out over
    // 0.3 s, then runs and clears the close block and stops the movie.
    void dismiss();
    void fullScreenButtonClick();
    void shrinkScreenButtonClick();
    // Sets the mode and turns the device to landscape (3) or portrait (1).
    void setIsFullScreen(bool fullScreen);
    void cancelObserver();
    // Sets the movie's source and plays it.
    void setContentURL(const std::string& url);

    void onShowAcuity(const fnd::ObjectPtr& sender);
    void onSelectAcuity(const std::shared_ptr<ui::Button>& sender);
    void progressSliderTouchBegan();
    void progressSliderValueChanged();
    void progressSliderTouchEnded();
    // Shows the two times and remembers the first in `currentTime`.
    void setTimeLabelValues(double current, double total);
    void monitorVideoPlayback();

    // The buffering box on the movie's view, fed by a 1 s speed sampler.
    void showToastAnimation();
    void hideAnimationToast();
    void updateToastPosition();
    bool speedSamplerRunning() const { return _mpTimer != nullptr; }
    bool labelTimerRunning() const { return durationTimer && durationTimer->isValid(); }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The notifications' handlers.
    void moviePlaybackStateDidChange(const fnd::Notification& notification);
    void movieLoadStateDidChange(const fnd::Notification& notification);
    void movieDurationAvailable(const fnd::Notification& notification);
    void movieDidExitFullscreen(const fnd::Notification& notification);
    void moviePlaybackDidFinish(const fnd::Notification& notification);

    static constexpr const char* kFailureTip = "视频加载失败";
    // The buffering box's identifier, for scripts.
    static constexpr const char* kCachingBoxIdentifier = "video.cachingBox";

private:
    JWVideoPlayerController() = default;
    void setUp();
    void wireControls();
    void _play();
    void startDurationTimer();
    void stopDurationTimer();
    void showSpeed(const std::string& download);

    QXVideoDetailModelPtr videoModel_;
    JWVideoPlayerControlViewPtr videoControl_;
    std::shared_ptr<UQTimer> _mpTimer;
    ui::ViewPtr toastView;
};

using JWVideoPlayerControllerPtr = std::shared_ptr<JWVideoPlayerController>;
