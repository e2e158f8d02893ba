/*
 * Builds the player's overlay controls and runs their auto-hide, tap toggling, time display and
 * seek handling. create sets isLive before build, so the recording-only controls exist only when
 * it is false. build then starts a 1.0 s timer whose ticks count idle time, and a listener for the
 * room's buffering and lesson-end notifications. layoutSubviews places every control from the
 * bar's width and thumbX_, which setTimeInfo and the seek strip change through moveThumb on the
 * main queue. Each user action ends as a call on the weakly held delegate, and nothing is told
 * once it is gone.
 */
#include "live/player/PlayerBgView.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/TextFields.h"
#include "core/UQTimer.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/EasyObserver.h"
#include "shell/UIViewActivityAdditions.h"

namespace {

constexpr double kBarHeight = 32;
constexpr double kTimeLabelWidth = 48;
constexpr double kTimeLabelHeight = 12;
constexpr double kRecordingLabelLeft = 30;
// Ticks counted before the controls hide: tick increments time_count while it is 7 or less, so the
// ninth idle tick hides them.
constexpr int kHideAfterTicks = 8;

std::shared_ptr<ui::Label> timeLabelView() {
    auto label = std::make_shared<ui::Label>();
    label->setText("00:00");
    label->setFont(ui::Font::systemFontOfSize(13));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(ui::Color::white(1));
    label->setBackgroundColor(ui::Color::clearColor());
    return label;
}

std::shared_ptr<ui::Button> imageButton(const char* image) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setBackgroundColor(ui::Color::clearColor());
    button->setBackgroundImage(ui::Image::imageNamed(image), ui::ControlState::Normal);
    return button;
}

// Vertically centred in the control bar.
ui::Rect inBar(double x, double width, double height) { return {x, (kBarHeight - height) / 2, width, height}; }

}  // namespace

std::shared_ptr<PlayerBgView> PlayerBgView::create(const ui::Rect& frame, bool isLive) {
    std::shared_ptr<PlayerBgView> view(new PlayerBgView());
    view->isLive = isLive;
    view->setFrame(frame);
    view->build();
    return view;
}

// The listener and the timer both hold callbacks into this view, so both are shut down here.
PlayerBgView::~PlayerBgView() {
    if (_mpOberver) _mpOberver->shutDown();
    if (_mpTimer) _mpTimer->shutDown();
}

void PlayerBgView::build() {
    setBackgroundColor(ui::Color::white(1, 0));
    auto me = self<PlayerBgView>();

    backBt = imageButton("play_back");
    backBt->accessibilityIdentifier = "liveBack";
    backBt->addTarget(me, &PlayerBgView::backButtonTouch, ui::ControlEvent::TouchUpInside);
    addSubview(backBt);

    bottomInfoView = std::make_shared<ui::View>();
    bottomInfoView->setBackgroundColor(ui::Color::rgba(0, 0, 0, 0.5));
    addSubview(bottomInfoView);

    fullScreenBt = imageButton("play_fullScreen");
    fullScreenBt->accessibilityIdentifier = "liveFullScreen";
    fullScreenBt->addTarget(me, &PlayerBgView::fullScreenTouch, ui::ControlEvent::TouchUpInside);
    bottomInfoView->addSubview(fullScreenBt);

    timeLabel = timeLabelView();
    bottomInfoView->addSubview(timeLabel);
    // Recording-only controls; a live overlay leaves playButton, seekBar and the rest null, and
    // the code below checks isLive or the pointer before using them.
    if (!isLive) buildRecordingControls();

    viewHidden = false;
    touchStarted = false;
    startTimer();
    startListener();
    setNeedsLayout();
}

void PlayerBgView::buildRecordingControls() {
    auto me = self<PlayerBgView>();
    playButton = imageButton("play_stopplay");
    playButton->accessibilityIdentifier = "livePlay";
    playButton->setBackgroundImage(ui::Image::imageNamed("play_startplay"), ui::ControlState::Selected);
    playButton->addTarget(me, &PlayerBgView::playButtonTouched, ui::ControlEvent::TouchUpInside);
    bottomInfoView->addSubview(playButton);

    timeControlBar = std::make_shared<ui::ImageView>();
    timeControlBar->setBackgroundColor(ui::Color::rgb255(205, 205, 205));
    timeControlBar->layer().setCornerRadius(1);
    bottomInfoView->addSubview(timeControlBar);

    endTimeLabel = timeLabelView();
    bottomInfoView->addSubview(endTimeLabel);

    tagTimeView = std::make_shared<ui::ImageView>(ui::Image::imageNamed("play_seek_img"));
    tagTimeView->setBackgroundColor(ui::Color::clearColor());
    bottomInfoView->addSubview(tagTimeView);

    progressView = std::make_shared<ui::View>();
    progressView->setBackgroundColor(ui::Color::rgba(0.286, 0.757, 0.235, 1));
    progressView->layer().setCornerRadius(1);
    bottomInfoView->addSubview(progressView);

    seekBar = std::make_shared<SeekBarView>();
    seekBar->delegate = std::weak_ptr<SeekBarViewDelegate>(me);
    bottomInfoView->addSubview(seekBar);
}

void PlayerBgView::layoutSubviews() {
    ui::Size size = bounds().size;
    backBt->setFrame({8, 8, 25, 25});
    // The owner may have taken the bar into its own view (full screen): it keeps its place there.
    if (bottomInfoView->superview().get() == this)
        bottomInfoView->setFrame({0, size.height - kBarHeight, size.width, kBarHeight});
    // With a 375-wide bar the full-screen button sits at x 350, and for a recording the track runs
    // from 30 + 48 + 3 = 81 to 375 - 74 = 301.
    double width = bottomInfoView->bounds().size.width;
    fullScreenBt->setFrame(inBar(width - 5 - 20, 20, 20));
    double labelLeft = isLive ? 0 : kRecordingLabelLeft;
    timeLabel->setFrame(inBar(labelLeft, kTimeLabelWidth, kTimeLabelHeight));
    if (isLive) return;
    double trackLeft = labelLeft + kTimeLabelWidth + 3;
    double trackRight = width - 74;
    playButton->setFrame(inBar(5, 20, 20));
    timeControlBar->setFrame(inBar(trackLeft, trackRight - trackLeft, 2));
    // The total time fills the space from 3 past the track to 30 short of the bar's right edge:
    // 304 to 345 in a 375 bar.
    endTimeLabel->setFrame(inBar(trackRight + 3, (width - 30) - (trackRight + 3), kTimeLabelHeight));
    // thumbX_ is measured from the track's left end, so the thumb image and the green progress
    // both start at trackLeft.
    tagTimeView->setFrame(inBar(trackLeft + thumbX_, 6, 6));
    progressView->setFrame(inBar(trackLeft, thumbX_ + 0.5, 2));
    seekBar->setFrame(inBar(trackLeft, (width - 70) - trackLeft, 30));
}

std::string PlayerBgView::timeText(double seconds) {
    // Whole seconds, truncated toward zero; what no clock can show reads 0.
    int whole = std::isfinite(seconds) && seconds > 0 && seconds < INT_MAX ? static_cast<int>(seconds) : 0;
    char text[32];
    // 125.7 s reads "02:05", and 3725 s reads "62:05", since minutes are not wrapped into hours.
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

void PlayerBgView::setTimeInfo(double seconds) {
    mCurTime = seconds;
    timeLabel->setText(timeText(seconds));
    // With no total above 1 s, or in a live overlay without a seek strip, only the label changes.
    if (mEndTime <= 1.0 || !seekBar) return;
    // The thumb's x is the played fraction of the strip's width: 30 of 120 s on a 200-wide strip
    // gives 50.
    double x = seekBar->bounds().size.width * std::clamp(mCurTime / mEndTime, 0.0, 1.0);
    fnd::dispatchAsyncMain(weakSelf<PlayerBgView>(), [this, x] { moveThumb(x); });
}

void PlayerBgView::setEndTime(double seconds) {
    // A non-finite total is stored as 0, which setTimeInfo then treats as no total.
    mEndTime = std::isfinite(seconds) ? seconds : 0;
    if (endTimeLabel) endTimeLabel->setText(timeText(seconds));
}

void PlayerBgView::moveThumb(double x) {
    thumbX_ = x;
    setNeedsLayout();
}

// Full screen hides the back and full-screen buttons; touchesEnded keeps the back button hidden
// while this flag is set.
void PlayerBgView::enterFullScreenMode() {
    fullScreenBt->setHidden(true);
    backBt->setHidden(true);
    _fullScreenMode = true;
}

void PlayerBgView::exitFullScreenMode() {
    fullScreenBt->setHidden(false);
    backBt->setHidden(false);
    _fullScreenMode = false;
}

bool PlayerBgView::timerWorking() const { return _mpTimer && _mpTimer->working(); }

// ---- the auto-hide timer --------------------------------------------------------

void PlayerBgView::startTimer() {
    _mpTimer = std::make_shared<UQTimer>();
    _mpTimer->powerUp(1.0, fnd::bindToOwner<const fnd::Value&>(this, [this](const fnd::Value&) { tick(); }));
    _mpTimer->nonbloking(true);
}

void PlayerBgView::tick() {
    // Counts an idle tick; a touch seen since the last tick restarts the count instead of adding
    // to it.
    if (time_count <= kHideAfterTicks - 1) {
        ++time_count;
        if (touchStarted) {
            time_count = 0;
            touchStarted = false;
        }
        return;
    }
    // Reached on every tick once the count is 8, so hideControls repeats each second until
    // touchesEnded resets time_count.
    hideControls();
}

void PlayerBgView::hideControls() {
    backBt->setHidden(true);
    bottomInfoView->setHidden(true);
    viewHidden = true;
    if (auto target = delegate.lock()) target->didNeedHideHeadInfoView();
}

// Only marks the touch; touchesEnded requires the mark, and tick clears it while restarting the
// idle count.
void PlayerBgView::touchesBegan(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) { touchStarted = true; }

void PlayerBgView::touchesEnded(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) {
    if (!touchStarted) return;
    // A tap on visible controls hides them at once; a tap on hidden ones shows them and restarts
    // the idle count.
    if (!viewHidden) return hideControls();
    if (!_fullScreenMode) backBt->setHidden(false);
    bottomInfoView->setHidden(false);
    viewHidden = false;
    time_count = 0;
    if (_fullScreenMode) {
        if (auto target = delegate.lock()) target->didNeedShowHeadInfoView();
    }
}

// ---- buttons and the seek strip ---------------------------------------------------

void PlayerBgView::backButtonTouch() {
    // The timer stops whatever the owner is; only the back call depends on the owner's class name.
    if (_mpTimer) _mpTimer->shutDown();
    auto target = delegate.lock();
    // Only the live room leaves by it.
    auto* object = dynamic_cast<fnd::Object*>(target.get());
    if (object && object->className() == "QXLiveViewController") target->didPressBackButton();
}

void PlayerBgView::fullScreenTouch() {
    if (auto target = delegate.lock()) target->didPressFullStreenButton();
}

void PlayerBgView::playButtonTouched() {
    // Selected means paused: the first tap selects the button, which shows the start image and
    // calls stopPlay.
    playButton->setSelected(!playButton->isSelected());
    auto target = delegate.lock();
    if (!target) return;
    if (playButton->isSelected()) target->stopPlay();
    else target->startPlay();
}

void PlayerBgView::didWillSetSeekTo(double fraction) {
    double x = seekBar->bounds().size.width * fraction;
    // While dragging, the thumb moves without telling the owner; only didSeekTo asks it to seek.
    fnd::dispatchAsyncMain(weakSelf<PlayerBgView>(), [this, x] { moveThumb(x); });
}

void PlayerBgView::didSeekTo(double fraction) {
    didWillSetSeekTo(fraction);
    // The fraction becomes seconds of the total: 0.25 of 120 s seeks to 30.
    if (auto target = delegate.lock()) target->didSeekToTime(mEndTime * fraction);
}

// ---- the room's notifications -----------------------------------------------------

std::vector<ui::ImagePtr> PlayerBgView::animationImageArray() {
    std::vector<ui::ImagePtr> images;
    for (int k = 0; k <= 6; ++k)
        images.push_back(ui::Image::imageNamed("qx_live_caching_ani_" + std::to_string(k) + ".png"));
    return images;
}

void PlayerBgView::startListener() {
    _mpOberver = std::make_shared<EasyObserver>();
    _mpOberver->startUpListen(
        fnd::bindToOwner<const fnd::Notification&>(this, &PlayerBgView::handle),
        {kShowLivePlayerCachingAnimation, kHiddenLivePlayerCachingAnimation, kRoomLessonEndNotification});
}

void PlayerBgView::handle(const fnd::Notification& notification) {
    auto me = self<PlayerBgView>();
    if (notification.name == kShowLivePlayerCachingAnimation) {
        std::string velocity = textfields::textOrEmpty(notification.userInfo["downloadVelocity"]);
        // Each show makes a new box with the reported speed in its text and keeps it as
        // toastView_.
        toastView_ = makeActivityAnimation(me, "缓冲中... " + velocity, animationImageArray());
        if (toastView_) toastView_->accessibilityIdentifier = "liveCachingBox";
    } else if (notification.name == kHiddenLivePlayerCachingAnimation) {
        hideActivityAnimation(me);
    } else if (notification.name == kRoomLessonEndNotification) {
        hideActivityAnimation(me);
        // After lesson end the controls no longer hide by themselves, since nothing here restarts
        // the timer.
        if (_mpTimer) _mpTimer->shutDown();
        fnd::logLine("PlayerBgView: the auto-hide timer is released");
    }
}
