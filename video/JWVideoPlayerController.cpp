/*
 * Plays a video record in a movie player and keeps the control layer in step with it. `create`
 * builds the controller and runs `setUp`, which mounts the control view, styles the slider,
 * subscribes to the player's notifications and wires the buttons; the destructor and
 * `cancelObserver` remove those subscriptions. `setVideoModel` refreshes the interface and loads
 * the first source's URL. Choosing a quality swaps the URL and records the time to return to,
 * which `movieLoadStateDidChange` applies after the new source loads. Playback-state notifications
 * start and stop the label timer, the buffering box with its speed-polling `_mpTimer`, and the
 * bars' automatic hiding.
 */
#include "video/JWVideoPlayerController.h"

#include <algorithm>
#include <cmath>

#include "core/QXSysytemParameters.h"
#include "core/TextFields.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "shell/UIViewActivityAdditions.h"
#include "video/JWVideoQualities.h"
#include "video/JWVideoTimeText.h"

namespace {

using media::MoviePlaybackState;

// Collects animation frames 0 through 6. A missing image is skipped, so the list can be shorter or
// empty.
std::vector<ui::ImagePtr> cachingImages() {
    std::vector<ui::ImagePtr> images;
    for (int i = 0; i <= 6; ++i) {
        if (auto image = ui::Image::imageNamed(fnd::format("qx_live_caching_ani_%d.png", i))) images.push_back(image);
    }
    return images;
}

}  // namespace

std::shared_ptr<JWVideoPlayerController> JWVideoPlayerController::create() {
    std::shared_ptr<JWVideoPlayerController> player(new JWVideoPlayerController());
    // `setUp` runs only after the shared pointer owns the controller, because it hands
    // `self<JWVideoPlayerController>()` to the observers and the button targets.
    player->setUp();
    return player;
}

JWVideoPlayerController::~JWVideoPlayerController() {
    // Removing the observers first keeps player notifications from reaching a controller that is
    // being destroyed. Both timers are then stopped.
    fnd::NotificationCenter::defaultCenter().removeObserver(this);
    if (durationTimer) durationTimer->invalidate();
    if (_mpTimer) _mpTimer->shutDown();
}

const JWVideoPlayerControlViewPtr& JWVideoPlayerController::videoControl() {
    // The view is created lazily. A failed load leaves the member null, so the next call tries the
    // nib again, and every caller checks the result.
    if (!videoControl_) videoControl_ = JWVideoPlayerControlView::loadFromNib();
    return videoControl_;
}

void JWVideoPlayerController::setUp() {
    auto root = view();
    auto control = videoControl();
    if (control) {
        control->setFrame(root->bounds());
        // The control layer covers the whole view and stretches with it, for example when the view
        // turns to landscape.
        control->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
        root->addSubview(control);
    }
    root->setBackgroundColor(ui::Color::blackColor());
    // The player's own controls are switched off; the control layer stands in for them.
    moviePlayer()->setControlStyle(media::MovieControlStyleNone);
    if (control && control->progressSlider) {
        auto& slider = *control->progressSlider;
        slider.setThumbImage(ui::Image::imageNamed("视频_视频进度选择"), ui::ControlState::Normal);
        slider.setMinimumTrackImage(ui::Image::imageNamed("视频_视频播放进度"), ui::ControlState::Normal);
        slider.setMaximumTrackImage(ui::Image::imageNamed("视频_视频缓存进度"), ui::ControlState::Normal);
        // The slider's value is in seconds; its range is set in `movieDurationAvailable`. Because
        // the slider is continuous, `ValueChanged` fires throughout a drag, so the time labels
        // follow the thumb.
        slider.setValue(0);
        slider.continuous = true;
    }

    auto& center = fnd::NotificationCenter::defaultCenter();
    auto self = this->self<JWVideoPlayerController>();
    center.addObserver(self, media::MPMoviePlayerPlaybackStateDidChangeNotification,
                       &JWVideoPlayerController::moviePlaybackStateDidChange);
    center.addObserver(self, media::MPMoviePlayerLoadStateDidChangeNotification,
                       &JWVideoPlayerController::movieLoadStateDidChange);
    center.addObserver(self, media::MPMovieDurationAvailableNotification,
                       &JWVideoPlayerController::movieDurationAvailable);
    center.addObserver(self, media::MPMoviePlayerDidExitFullscreenNotification,
                       &JWVideoPlayerController::movieDidExitFullscreen);
    center.addObserver(self, media::MPMoviePlayerPlaybackDidFinishNotification,
                       &JWVideoPlayerController::moviePlaybackDidFinish);

    wireControls();
    // Called with an empty notification, this sets the slider range from whatever duration the
    // player reports now. A NaN duration gives a maximum of 0.
    movieDurationAvailable({});
    // Fills the time labels at once, before the label timer first fires.
    monitorVideoPlayback();
}

void JWVideoPlayerController::wireControls() {
    auto control = videoControl();
    if (!control) return;
    auto self = this->self<JWVideoPlayerController>();
    using E = ui::ControlEvent;
    // Each target is added only when its outlet exists.
    if (control->acuityButton)
        control->acuityButton->addTarget(self, &JWVideoPlayerController::onShowAcuity, E::TouchUpInside);
    if (control->playButton)
        control->playButton->addTarget(self, &JWVideoPlayerController::playButtonClick, E::TouchUpInside);
    if (control->closeButton)
        control->closeButton->addTarget(self, &JWVideoPlayerController::closeButtonClick, E::TouchUpInside);
    if (control->fullScreenButton)
        control->fullScreenButton->addTarget(self, &JWVideoPlayerController::fullScreenButtonClick, E::TouchUpInside);
    // On the slider, touch down pauses, value changes update the labels, and release inside or
    // outside seeks and resumes.
    if (auto slider = control->progressSlider) {
        slider->addTarget(self, &JWVideoPlayerController::progressSliderValueChanged, E::ValueChanged);
        slider->addTarget(self, &JWVideoPlayerController::progressSliderTouchBegan, E::TouchDown);
        slider->addTarget(self, &JWVideoPlayerController::progressSliderTouchEnded,
                          E::TouchUpInside | E::TouchUpOutside);
    }
}

// ---- the record

void JWVideoPlayerController::setVideoModel(const QXVideoDetailModelPtr& model) {
    // Setting the same record again does nothing, so it neither reloads nor moves the playback
    // position.
    if (model == videoModel_) return;
    videoModel_ = model;
    updateUserInterface();
    _play();
    // Resetting after `_play` means `viewWillAppear` will not seek the new record to the previous
    // record's time.
    currentTime = 0;
}

void JWVideoPlayerController::_play() {
    // Without a video or without sources, playback stops. Otherwise only the first play object is
    // loaded, whatever its quality.
    if (!videoModel_ || !videoModel_->video || videoModel_->video->playObjectList.empty()) {
        moviePlayer()->stop();
        return;
    }
    std::string url = textfields::textOrEmpty(videoModel_->video->playObjectList.front()->vurl);
    if (url.empty()) {
        moviePlayer()->stop();
        return;
    }
    // When the URL matches the one already playing, the source is not reloaded and the position is
    // kept.
    if (url == currentPlayURL) return;
    setContentURL(url);
    currentPlayURL = url;
}

void JWVideoPlayerController::setContentURL(const std::string& url) {
    moviePlayer()->setContentURL(url);
    // Loading and playing trigger the load-state and playback-state notifications handled below.
    moviePlayer()->play();
}

void JWVideoPlayerController::updateUserInterface() {
    auto control = videoControl();
    if (!control) return;
    std::string title =
        videoModel_ && videoModel_->video ? textfields::textOrEmpty(videoModel_->video->videoTitle) : "";
    if (control->titleLabel) control->titleLabel->setText(title);
    if (control->tipLabel) control->tipLabel->setText(fnd::format("即将播放: %@", title));

    // Every quality button is disabled first, and then each source enables the button for its
    // vtype. With a single "450P" source, for example, only that button stays enabled; a vtype
    // outside `kAll` finds no button.
    for (const auto& button : control->acuityButtons) {
        if (button) button->setEnabled(false);
    }
    if (videoModel_ && videoModel_->video) {
        for (const auto& source : videoModel_->video->playObjectList) {
            if (auto button = control->acuityButtonFor(textfields::textOrEmpty(source->vtype)))
                button->setEnabled(true);
        }
    }
    // The selected state mirrors the vote and favorite flags, and is false when there is no
    // record.
    if (control->zanButton) control->zanButton->setSelected(videoModel_ && videoModel_->voteStatus);
    if (control->favButton) control->favButton->setSelected(videoModel_ && videoModel_->favoriteStatus);
    for (const auto& button : control->acuityButtons) {
        // `onSelectAcuity` recovers the quality from the sender's position in `acuityButtons`.
        if (button)
            button->addTarget(self<JWVideoPlayerController>(), &JWVideoPlayerController::onSelectAcuity,
                              ui::ControlEvent::TouchUpInside);
    }

    // In full screen the top bar turns translucent black, and the vote, favorite, share and
    // quality buttons and the title show, while the full-screen button hides. Outside full screen
    // the reverse holds, and the quality bar is closed as well.
    const bool full = isFullscreenMode;
    if (control->topBar) control->topBar->setBackgroundColor(full ? ui::Color::white(0, 0.5) : ui::Color::clearColor());
    for (const auto& button : {control->zanButton, control->favButton, control->shareButton, control->acuityButton}) {
        if (button) button->setHidden(!full);
    }
    if (!full && control->acuityBar) control->acuityBar->setHidden(true);
    if (control->fullScreenButton) control->fullScreenButton->setHidden(full);
    if (control->titleLabel) control->titleLabel->setHidden(!full);
    if (control->closeButton)
        control->closeButton->setImage(ui::Image::imageNamed(full ? "通用_返回" : "视频_返回"),
                                       ui::ControlState::Normal);
    // The status bar is hidden exactly while in full screen.
    if (auto application = ui::Application::sharedApplication()) application->setStatusBarHidden(full, true);
}

void JWVideoPlayerController::showCloseBarOnly() {
    auto control = videoControl();
    if (!control) return;
    // Only the control layer and its top bar are shown. The listed views are hidden, and every
    // other view keeps its current state.
    control->setHidden(false);
    if (control->topBar) control->topBar->setHidden(false);
    for (const auto& view : std::initializer_list<ui::ViewPtr>{
             control->zanButton, control->favButton, control->shareButton, control->acuityButton, control->tipBar,
             control->acuityBar, control->bottomBar}) {
        if (view) view->setHidden(true);
    }
}

// ---- buttons

void JWVideoPlayerController::playButtonClick() {
    auto control = videoControl();
    // The play button works as a toggle: selected means playing, so pressing it while selected
    // pauses. Playback-state notifications also set its selection.
    if (control && control->playButton && control->playButton->isSelected()) {
        pauseButtonClick();
        return;
    }
    moviePlayer()->play();
    if (control && control->playButton) control->playButton->setSelected(true);
}

void JWVideoPlayerController::pauseButtonClick() {
    moviePlayer()->pause();
    if (auto control = videoControl(); control && control->playButton) control->playButton->setSelected(false);
}

void JWVideoPlayerController::closeButtonClick() { dismiss(); }

void JWVideoPlayerController::dismiss() {
    // In full screen, close first leaves full screen instead of dismissing; a second close then
    // dismisses.
    if (isFullscreenMode) {
        shrinkScreenButtonClick();
        return;
    }
    stopDurationTimer();
    auto root = view();
    ui::View::animateWithDuration(
        kDismissDuration, [root] { root->setAlpha(0); }, fnd::bindToOwner<bool>(this, [this](bool) {
            // The block is taken out and the member cleared before the block runs. It therefore
            // runs at most once per dismissal, and a block it sets during the call is kept.
            auto block = std::move(dimissCompleteBlock);
            dimissCompleteBlock = nullptr;
            if (block) block();
            moviePlayer()->stop();
        }));
    if (auto application = ui::Application::sharedApplication()) application->setStatusBarHidden(false, true);
    // A zero time keeps `viewWillAppear` from resuming at the old position.
    currentTime = 0;
}

void JWVideoPlayerController::fullScreenButtonClick() { setIsFullScreen(true); }
void JWVideoPlayerController::shrinkScreenButtonClick() { setIsFullScreen(false); }

void JWVideoPlayerController::setIsFullScreen(bool fullScreen) {
    isFullscreenMode = fullScreen;
    // The turn reaches the host screen's rotation callback, which lays the player out again.
    auto& device = ui::Device::currentDevice();
    // The orientation is set only when the device object answers to that selector.
    if (device.respondsToSelector("setOrientation:"))
        device.setOrientation(fullScreen ? ui::DeviceOrientation::LandscapeLeft : ui::DeviceOrientation::Portrait);
    // Recenters the buffering box, if one is shown, in the player's view.
    updateToastPosition();
}

// After this call no player notification reaches the controller, so the play button, the timer and
// the buffering box no longer follow playback.
void JWVideoPlayerController::cancelObserver() { fnd::NotificationCenter::defaultCenter().removeObserver(this); }

// ---- qualities

void JWVideoPlayerController::onShowAcuity(const fnd::ObjectPtr&) {
    auto control = videoControl();
    // Each press of the quality button opens or closes the quality bar.
    if (control && control->acuityBar) control->acuityBar->setHidden(!control->acuityBar->isHidden());
}

void JWVideoPlayerController::onSelectAcuity(const std::shared_ptr<ui::Button>& sender) {
    auto control = videoControl();
    if (!control || !sender || !videoModel_ || !videoModel_->video) return;
    const auto& buttons = control->acuityButtons;
    // The sender is found by identity, and its index is the index of its quality in `kAll`, as
    // `makeAcuityButtons` built them.
    auto found = std::find(buttons.begin(), buttons.end(), sender);
    if (found == buttons.end()) return;
    const auto chosen = static_cast<std::size_t>(found - buttons.begin());
    if (chosen >= JWVideoQualities::kAll.size()) return;
    const auto& quality = JWVideoQualities::kAll[chosen];
    // Every source with the chosen vtype and a non-empty URL is loaded in turn, so if several
    // match, the last one stays.
    for (const auto& source : videoModel_->video->playObjectList) {
        std::string url = textfields::textOrEmpty(source->vurl);
        if (textfields::textOrEmpty(source->vtype) != quality.vtype || url.empty()) continue;
        // Records the playing time, for example 83.6 s, as the jump target. `currentTime` becomes
        // 83, and the load handler seeks to 83.6 once the new source reports a load state.
        jumpTarget = moviePlayer()->currentPlaybackTime();
        currentTime = std::floor(jumpTarget);
        shouldJumpCurrentTime = true;
        setContentURL(url);
        if (control->acuityButton)
            control->acuityButton->setTitle(std::string(quality.label), ui::ControlState::Normal);
        if (control->acuityBar) control->acuityBar->setHidden(true);
        // The tip bar shows while the new source opens; the next known load state hides it.
        if (control->tipBar) control->tipBar->setHidden(false);
    }
}

// ---- time labels and slider

void JWVideoPlayerController::startDurationTimer() {
    // Stopping first leaves at most one repeating timer running.
    stopDurationTimer();
    durationTimer = fnd::Timer::scheduled(kLabelInterval, true, this, &JWVideoPlayerController::monitorVideoPlayback);
}

void JWVideoPlayerController::stopDurationTimer() {
    if (durationTimer) durationTimer->invalidate();
    durationTimer = nullptr;
}

void JWVideoPlayerController::monitorVideoPlayback() {
    // Both times are floored to whole seconds. A NaN time stays NaN: the slider then keeps its
    // value, while the labels show whatever `JWVideoTimeText` makes of NaN.
    double current = std::floor(moviePlayer()->currentPlaybackTime());
    double total = std::floor(moviePlayer()->duration());
    setTimeLabelValues(current, total);
    if (auto control = videoControl(); control && control->progressSlider && !std::isnan(current))
        control->progressSlider->setValue(current);
}

void JWVideoPlayerController::setTimeLabelValues(double current, double total) {
    auto control = videoControl();
    if (control && control->timeNowLabel) control->timeNowLabel->setText(JWVideoTimeText::text(current));
    if (control && control->timeTotalLabel) control->timeTotalLabel->setText(JWVideoTimeText::text(total));
    // `currentTime` follows the labels, including during a slider drag. It is the position that
    // `viewWillAppear` resumes from.
    currentTime = current;
}

void JWVideoPlayerController::progressSliderTouchBegan() {
    moviePlayer()->pause();
    // Pausing and cancelling the pending hide keep the video still and the bars up while the
    // slider is dragged.
    if (auto control = videoControl()) control->cancelAutoFadeOutControlBar();
}

void JWVideoPlayerController::progressSliderValueChanged() {
    auto control = videoControl();
    if (!control || !control->progressSlider) return;
    // During a drag only the labels follow the thumb; the player is not seeked yet.
    setTimeLabelValues(std::floor(control->progressSlider->value()), std::floor(moviePlayer()->duration()));
}

void JWVideoPlayerController::progressSliderTouchEnded() {
    auto control = videoControl();
    if (!control || !control->progressSlider) return;
    // The player is seeked only on release, to whole seconds. Playback then resumes and the 5 s
    // countdown to hiding restarts.
    moviePlayer()->setCurrentPlaybackTime(std::floor(control->progressSlider->value()));
    moviePlayer()->play();
    control->autoFadeOutControlBar();
}

// ---- buffering box

void JWVideoPlayerController::showToastAnimation() {
    // The timer is created once and reused. Each tick asks `QXSysytemParameters` for the network
    // speed and passes the download figure to `showSpeed`.
    if (!_mpTimer) _mpTimer = std::make_shared<UQTimer>();
    _mpTimer->powerUp(kSpeedInterval, fnd::bindToOwner<const fnd::Value&>(this, [this] {
                          QXSysytemParameters::curNetSpeed(fnd::bindToOwner<const std::string&, const std::string&>(
                              this, [this](const std::string& download, const std::string&) { showSpeed(download); }));
                      }));
    (void)_mpTimer->nonbloking(true);
    updateToastPosition();
}

void JWVideoPlayerController::showSpeed(const std::string& download) {
    // Each speed reading rebuilds the box in the player's view with the caching frames and a text
    // that includes the download figure.
    toastView = makeActivityAnimation(moviePlayer()->view(), fnd::format("正在缓冲...%@", download), cachingImages());
    if (toastView) toastView->accessibilityIdentifier = kCachingBoxIdentifier;
    updateToastPosition();
}

void JWVideoPlayerController::hideAnimationToast() {
    // Speed polling stops, and the timer is dropped so that the next box starts a new one. The box
    // itself is removed after `kBoxRemovalDelay`.
    if (_mpTimer) _mpTimer->shutDown();
    _mpTimer = nullptr;
    fnd::dispatchAfter(kBoxRemovalDelay, this, [this] { hideActivityAnimation(moviePlayer()->view()); });
}

void JWVideoPlayerController::updateToastPosition() {
    if (!toastView) return;
    ui::Rect bounds = moviePlayer()->view()->bounds();
    // The box is centered in the player's view: a view of 320 × 180 puts it at (160, 90).
    toastView->setCenter({bounds.size.width / 2, bounds.size.height / 2});
}

// ---- the screen

void JWVideoPlayerController::viewWillAppear(bool animated) {
    MoviePlayerViewController::viewWillAppear(animated);
    // Resumes at the saved whole second only when there is one, calling play before the seek.
    if (currentTime > 0) {
        moviePlayer()->play();
        moviePlayer()->setCurrentPlaybackTime(std::floor(currentTime));
    }
}

void JWVideoPlayerController::viewWillDisappear(bool animated) {
    MoviePlayerViewController::viewWillDisappear(animated);
    // Leaving the screen pauses playback and closes the buffering box.
    moviePlayer()->pause();
    hideAnimationToast();
}

// ---- the movie player's notifications

void JWVideoPlayerController::moviePlaybackStateDidChange(const fnd::Notification&) {
    auto control = videoControl();
    auto playButton = control ? control->playButton : nullptr;
    switch (moviePlayer()->playbackState()) {
    case media::MoviePlaybackStatePlaying:
        if (playButton) playButton->setSelected(true);
        // While the player is playing, the label timer refreshes the labels and the slider.
        startDurationTimer();
        if (control && control->indicatorView) control->indicatorView->stopAnimating();
        // Before its first picture the source is still opening: the bars
        // are let hide once there is something to watch (see below).
        if (control && (moviePlayer()->loadState() & media::MovieLoadStatePlayable)) control->autoFadeOutControlBar();
        // A buffering box opened by an earlier pause closes once playing resumes.
        hideAnimationToast();
        break;
    case media::MoviePlaybackStatePaused:
    case media::MoviePlaybackStateInterrupted:
        if (playButton) playButton->setSelected(false);
        stopDurationTimer();
        // Paused and interrupted states both open the buffering box and its speed polling, and the
        // label timer stops.
        showToastAnimation();
        break;
    case media::MoviePlaybackStateStopped:
        if (playButton) playButton->setSelected(false);
        stopDurationTimer();
        // The bars fade in, and the end of that fade starts the 5 s countdown to hiding them
        // again.
        if (control) control->animateShow();
        hideAnimationToast();
        break;
    case media::MoviePlaybackStateSeekingForward:
    case media::MoviePlaybackStateSeekingBackward:
        // While seeking, the play button shows as not playing and the labels stop until the state
        // turns to playing.
        if (playButton) playButton->setSelected(false);
        stopDurationTimer();
        break;
    }
}

void JWVideoPlayerController::movieLoadStateDidChange(const fnd::Notification&) {
    long state = moviePlayer()->loadState();
    auto control = videoControl();
    // This is true only on the step from Unknown to a state with the Playable bit set.
    const bool firstPicture = lastLoadState == media::MovieLoadStateUnknown && (state & media::MovieLoadStatePlayable);
    // The state is recorded before the early return, so a return to Unknown arms the first-picture
    // test again for the next source.
    lastLoadState = state;
    if (state == media::MovieLoadStateUnknown) return;
    // The bars hide 5 s after playing starts with a picture: counted from
    // the play call, a source that took seconds to open (the decoders loaded
    // at the first play, the network) took them away before anything showed.
    if (firstPicture && control && moviePlayer()->playbackState() == media::MoviePlaybackStatePlaying)
        control->autoFadeOutControlBar();
    // The spinner shows a stall; a stall that ends while the state stays
    // playing must take it away too, or it spins over the video for good.
    if (control && control->indicatorView) {
        // The spinner follows the Stalled bit on every load-state change.
        if (state & media::MovieLoadStateStalled) control->indicatorView->startAnimating();
        else control->indicatorView->stopAnimating();
    }
    // Any known load state closes the tip bar, including the one `onSelectAcuity` opens during a
    // quality switch.
    if (control && control->tipBar) control->tipBar->setHidden(true);
    if (!shouldJumpCurrentTime) return;
    // The flag is cleared before the seek is queued, so the jump happens once per quality switch
    // and later load changes do not repeat it.
    shouldJumpCurrentTime = false;
    double target = jumpTarget;
    if (std::isnan(target)) return;
    // A NaN target is skipped. Otherwise the seek runs later on the main queue, after this handler
    // returns.
    fnd::dispatchAsyncMain(this, [this, target] { moviePlayer()->setCurrentPlaybackTime(target); });
}

void JWVideoPlayerController::movieDurationAvailable(const fnd::Notification&) {
    auto control = videoControl();
    if (!control || !control->progressSlider) return;
    double duration = std::floor(moviePlayer()->duration());
    control->progressSlider->minimumValue = 0;
    // The duration is floored to whole seconds, and a NaN duration gives a range of 0 to 0 until a
    // real duration arrives.
    control->progressSlider->maximumValue = std::isnan(duration) ? 0 : duration;
}

void JWVideoPlayerController::movieDidExitFullscreen(const fnd::Notification&) { updateToastPosition(); }

void JWVideoPlayerController::moviePlaybackDidFinish(const fnd::Notification& notification) {
    // Every finish notification closes the buffering box, including one from another player.
    hideAnimationToast();
    if (notification.object.get() != moviePlayer().get()) return;
    const fnd::Value& reason = notification.userInfo[media::MPMoviePlayerPlaybackDidFinishReasonUserInfoKey];
    // Only a playback error of this player shows the bars with the failure tip; any other finish
    // reason leaves them as they are.
    if (reason.integerValue() != media::MovieFinishReasonPlaybackError) return;
    auto control = videoControl();
    if (!control) return;
    control->animateShow();
    if (control->tipLabel) control->tipLabel->setText(kFailureTip);
    if (control->tipBar) control->tipBar->setHidden(false);
}
