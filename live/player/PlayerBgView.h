// The player overlay (`PlayerBgView`): the transparent view over the live
// room's picture with the back button and, at the bottom, the control bar:
// elapsed time and full screen, and for a recording also play/pause, the
// progress line with its thumb, the total time and the seek strip. It hides
// its controls after nine idle ticks of its 1.0 s timer, toggles them on a
// tap, shows the buffering box when the room asks, and tells its owner
// every action through PlayerBgViewDelegate. It holds no player.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "live/player/SeekBarView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class EasyObserver;
class UQTimer;

// The room's side; all optional.
class PlayerBgViewDelegate {
public:
    virtual ~PlayerBgViewDelegate() = default;
    virtual void didPressBackButton() {}
    virtual void didPressFullStreenButton() {}
    virtual void didSeekToTime(double seconds) { (void)seconds; }
    virtual void startPlay() {}
    virtual void stopPlay() {}
    virtual void didNeedHideHeadInfoView() {}
    virtual void didNeedShowHeadInfoView() {}
};

inline constexpr const char* kShowLivePlayerCachingAnimation = "kShowLivePlayerCachingAnimation";
inline constexpr const char* kHiddenLivePlayerCachingAnimation = "kHiddenLivePlayerCachingAnimation";
inline constexpr const char* kRoomLessonEndNotification = "kRoomLessonEndNotification";

class PlayerBgView : public ui::View, public SeekBarViewDelegate {
public:
    // `initWithFrame:isLive:`: builds the views, starts the timer and the listener.
    static std::shared_ptr<PlayerBgView> create(const ui::Rect& frame, bool isLive);
    ~PlayerBgView() override;
    std::string className() const override { return "PlayerBgView"; }

    bool isLive = false;
    bool _fullScreenMode = false;
    bool viewHidden = false;
    bool touchStarted = false;
    int time_count = 0;
    double mCurTime = 0;
    double mEndTime = 0;
    // Not retained: the owner outlives the overlay or clears it.
    std::weak_ptr<PlayerBgViewDelegate> delegate;

    std::shared_ptr<ui::Button> backBt, fullScreenBt, playButton;
    std::shared_ptr<ui::View> bottomInfoView;
    std::shared_ptr<ui::Label> timeLabel, endTimeLabel;
    std::shared_ptr<ui::ImageView> timeControlBar, tagTimeView;
    std::shared_ptr<ui::View> progressView;
    std::shared_ptr<SeekBarView> seekBar;

    void setDelegate(const std::weak_ptr<PlayerBgViewDelegate>& value) { delegate = value; }
    void setTimeInfo(double seconds);
    void setEndTime(double seconds);
    void enterFullScreenMode();
    void exitFullScreenMode();
    std::shared_ptr<ui::View> playControlBarView() const { return bottomInfoView; }
    // The buffering box of the last show; nothing before the first.
    ui::ViewPtr fecthAnimationToast() const { return toastView_; }
    static std::vector<ui::ImagePtr> animationImageArray();
    // Whether the auto-hide timer still ticks (it stops for good on back and lesson end).
    bool timerWorking() const;

    void layoutSubviews() override;
    void touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;
    void touchesEnded(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;

    // SeekBarViewDelegate
    void didWillSetSeekTo(double fraction) override;
    void didSeekTo(double fraction) override;

    // "%02d:%02d" of whole seconds (minutes not limited to 59).
    static std::string timeText(double seconds);

private:
    PlayerBgView() = default;
    void build();
    void buildRecordingControls();
    void startTimer();
    void startListener();
    void tick();
    void hideControls();
    void backButtonTouch();
    void fullScreenTouch();
    void playButtonTouched();
    void moveThumb(double x);
    void handle(const fnd::Notification& notification);

    std::shared_ptr<UQTimer> _mpTimer;
    std::shared_ptr<EasyObserver> _mpOberver;
    ui::ViewPtr toastView_;
    double thumbX_ = 0;
};
