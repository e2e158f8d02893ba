// The control layer over the video of JWVideoPlayerController, made from
// the nib "JWVideoPlayerControlView". It holds the bars, buttons, slider,
// labels and spinner the player and the detail screen configure and wire;
// by itself it only shows and hides its top and bottom bars:
//   - a tap (recognised, state ended) hides shown bars or shows hidden ones;
//     a touch on one of its controls is the control's and toggles nothing;
//   - showing and hiding animate both bars' alpha over 0.3 s; the flag
//     `isBarShowing` changes when the animation ends, so a tap during an
//     animation starts another one of the same kind;
//   - hiding also hides the quality bar; showing never reveals it; the tip
//     bar and the spinner are never touched;
//   - the quality bar holds one button per quality of JWVideoQualities, 30
//     points high each, made when the nib wakes (disabled until the player
//     enables the qualities a video offers);
//   - `autoFadeOutControlBar` (while shown) replaces any pending hide with
//     one 5 s later, so the bars hide 5 s after the last trigger; the end of
//     a show animation is such a trigger.
// Being placed in a view counts as shown.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"

namespace ui {
class TapGestureRecognizer;
}

class JWVideoPlayerControlView : public ui::View, public ui::GestureRecognizerDelegate {
public:
    using View::View;

    static constexpr double kFadeDuration = 0.3;
    static constexpr double kAutoHideDelay = 5.0;

    // The last top-level object of the nib, with its tap recognizer.
    static std::shared_ptr<JWVideoPlayerControlView> loadFromNib();

    void awakeFromNib() override;
    void didMoveToSuperview() override;

    void onTap(const std::shared_ptr<ui::TapGestureRecognizer>& recognizer);
    // A touch on a button or the slider is the control's alone, not a tap on the picture.
    bool gestureRecognizer_shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;
    void animateShow();
    void animateHide();
    void autoFadeOutControlBar();
    void cancelAutoFadeOutControlBar();

    bool isBarShowing = false;

    std::shared_ptr<ui::View> topBar;
    std::shared_ptr<ui::View> bottomBar;
    std::shared_ptr<ui::View> tipBar;
    std::shared_ptr<ui::View> acuityBar;
    std::shared_ptr<ui::Button> playButton;
    std::shared_ptr<ui::Button> pauseButton;
    std::shared_ptr<ui::Button> fullScreenButton;
    std::shared_ptr<ui::Button> shrinkScreenButton;
    std::shared_ptr<ui::Button> closeButton;
    std::shared_ptr<ui::Button> zanButton;
    std::shared_ptr<ui::Button> favButton;
    std::shared_ptr<ui::Button> shareButton;
    std::shared_ptr<ui::Button> acuityButton;
    // One per entry of JWVideoQualities::kAll, in its order.
    std::vector<std::shared_ptr<ui::Button>> acuityButtons;
    std::shared_ptr<ui::Slider> progressSlider;
    std::shared_ptr<ui::Label> timeNowLabel;
    std::shared_ptr<ui::Label> timeTotalLabel;
    std::shared_ptr<ui::Label> titleLabel;
    std::shared_ptr<ui::Label> tipLabel;
    std::shared_ptr<ui::ActivityIndicatorView> indicatorView;

    // The button of the quality with that vtype ("450P"); nothing for another.
    std::shared_ptr<ui::Button> acuityButtonFor(std::string_view vtype) const;

    static void outlets(ui::OutletTable<JWVideoPlayerControlView>& table);

private:
    void setBarsAlpha(double alpha);
    void makeAcuityButtons();
};

using JWVideoPlayerControlViewPtr = std::shared_ptr<JWVideoPlayerControlView>;
