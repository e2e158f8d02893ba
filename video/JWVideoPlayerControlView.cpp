/*
 * Loads the control layer from its nib and runs the showing and hiding of its bars. Loading binds
 * the outlets by name through `outlets`, then `awakeFromNib` builds the quality buttons and adds a
 * tap recognizer whose delegate is the view itself. A tap calls `animateHide` or `animateShow`.
 * Each one starts only from the opposite state and sets `isBarShowing` when its animation
 * completes. The completion of a show schedules a delayed hide under the request name
 * `kHideRequest`, which `cancelAutoFadeOutControlBar` removes. The player controller enables the
 * quality buttons and finds them by vtype through `acuityButtonFor`.
 */
#include "video/JWVideoPlayerControlView.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "video/JWVideoQualities.h"

QD_REGISTER_UI_CLASS(JWVideoPlayerControlView);

namespace {
// The delayed hide is registered under this name. Scheduling and cancelling must use the same name
// so that a new schedule replaces the pending one.
const std::string kHideRequest = "animateHide";
// The quality bar: buttons of 70 × 30 points, stacked 2 points in from its top and bottom.
constexpr double kAcuityWidth = 70;
constexpr double kAcuityHeight = 30;
constexpr double kAcuityInset = 2;
}  // namespace

// Each name is bound to its member pointer. The uses in these files check every outlet pointer for
// null before touching it.
void JWVideoPlayerControlView::outlets(ui::OutletTable<JWVideoPlayerControlView>& table) {
    using V = JWVideoPlayerControlView;
    table.outlet("topBar", &V::topBar)
        .outlet("bottomBar", &V::bottomBar)
        .outlet("tipBar", &V::tipBar)
        .outlet("acuityBar", &V::acuityBar)
        .outlet("playButton", &V::playButton)
        .outlet("pauseButton", &V::pauseButton)
        .outlet("fullScreenButton", &V::fullScreenButton)
        .outlet("shrinkScreenButton", &V::shrinkScreenButton)
        .outlet("closeButton", &V::closeButton)
        .outlet("zanButton", &V::zanButton)
        .outlet("favButton", &V::favButton)
        .outlet("shareButton", &V::shareButton)
        .outlet("acuityButton", &V::acuityButton)
        .outlet("progressSlider", &V::progressSlider)
        .outlet("timeNowLabel", &V::timeNowLabel)
        .outlet("timeTotalLabel", &V::timeTotalLabel)
        .outlet("titleLabel", &V::titleLabel)
        .outlet("tipLabel", &V::tipLabel)
        .outlet("indicatorView", &V::indicatorView);
}

std::shared_ptr<JWVideoPlayerControlView> JWVideoPlayerControlView::loadFromNib() {
    auto objects = ui::Nib::loadNibNamed("JWVideoPlayerControlView", nullptr);
    // The control view is taken to be the nib's last top-level object. An empty nib gives null,
    // and so does a last object of another class, because the cast fails.
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<JWVideoPlayerControlView>(objects.back());
}

void JWVideoPlayerControlView::awakeFromNib() {
    View::awakeFromNib();
    // The buttons are built here, after the outlets are bound, because they go into `acuityBar`.
    // Without that bar no buttons are made, and `acuityButtonFor` then gives null for every vtype.
    makeAcuityButtons();
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    // The bars' buttons and the slider keep their own touches.
    tap->cancelsTouchesInView = false;
    // The view is its own delegate so that `gestureRecognizer_shouldReceiveTouch` can keep touches
    // on its controls away from the tap.
    tap->delegate = std::static_pointer_cast<ui::GestureRecognizerDelegate>(self<JWVideoPlayerControlView>());
    tap->addTarget(self<JWVideoPlayerControlView>(), &JWVideoPlayerControlView::onTap);
    addGestureRecognizer(tap);
}

void JWVideoPlayerControlView::makeAcuityButtons() {
    // Clearing first keeps `acuityButtons` aligned index for index with `JWVideoQualities::kAll`.
    // `onSelectAcuity` depends on that alignment.
    acuityButtons.clear();
    if (!acuityBar) return;
    for (std::size_t i = 0; i < JWVideoQualities::kAll.size(); ++i) {
        const auto& quality = JWVideoQualities::kAll[i];
        // Button i sits at y = 2 + 30·i. With three qualities, for example, the buttons start at
        // 2, 32 and 62, each 70 points wide.
        auto button = std::make_shared<ui::Button>(
            ui::Rect{0, kAcuityInset + kAcuityHeight * static_cast<double>(i), kAcuityWidth, kAcuityHeight});
        button->setTitle(std::string(quality.label), ui::ControlState::Normal);
        button->setTitleColor(ui::Color::hex(0xFFFFFF), ui::ControlState::Normal);
        button->setTitleColor(ui::Color::hex(0x23ACC4), ui::ControlState::Selected);
        button->setTitleColor(ui::Color::hex(0x777777), ui::ControlState::Disabled);
        button->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
        // The button stays disabled, with the grey title, until the controller's
        // `updateUserInterface` enables the qualities the current video offers.
        button->setEnabled(false);
        button->accessibilityIdentifier = JWVideoQualities::buttonIdentifier(quality);
        acuityBar->addSubview(button);
        acuityButtons.push_back(std::move(button));
    }
    ui::Rect frame = acuityBar->frame();
    // The bar's height wraps the buttons with the inset above and below. Three buttons give 2·2 +
    // 30·3 = 94 points; no buttons give 4.
    frame.size.height = 2 * kAcuityInset + kAcuityHeight * static_cast<double>(acuityButtons.size());
    acuityBar->setFrame(frame);
}

std::shared_ptr<ui::Button> JWVideoPlayerControlView::acuityButtonFor(std::string_view vtype) const {
    auto index = JWVideoQualities::indexOf(vtype);
    // An unknown vtype gives null. So does a known index past the end of the list, which happens
    // when no buttons were built.
    return index && *index < acuityButtons.size() ? acuityButtons[*index] : nullptr;
}

bool JWVideoPlayerControlView::gestureRecognizer_shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
    // The loop climbs from the touched view up to this view. Any `ui::Control` on the way, such as
    // a button or the slider, claims the touch. If the climb never meets this view, it ends at
    // null and the tap receives the touch.
    for (auto view = touch.view(); view && view.get() != this; view = view->superview()) {
        if (std::dynamic_pointer_cast<ui::Control>(view)) return false;
    }
    return true;
}

void JWVideoPlayerControlView::didMoveToSuperview() {
    View::didMoveToSuperview();
    // Being placed counts as shown without any animation, and the bars' alpha is left as it is.
    isBarShowing = true;
}

void JWVideoPlayerControlView::onTap(const std::shared_ptr<ui::TapGestureRecognizer>& recognizer) {
    // Only a tap that has ended toggles the bars. A null recognizer or any other state is ignored.
    if (!recognizer || recognizer->state() != ui::GestureRecognizerState::Ended) return;
    if (isBarShowing) animateHide();
    else animateShow();
}

void JWVideoPlayerControlView::setBarsAlpha(double alpha) {
    if (topBar) topBar->setAlpha(alpha);
    if (bottomBar) bottomBar->setAlpha(alpha);
}

void JWVideoPlayerControlView::animateShow() {
    // The flag changes only when an animation completes. A second show during a running fade-in
    // therefore starts another one, and a show during a fade-out is refused.
    if (isBarShowing) return;
    ui::View::animateWithDuration(
        kFadeDuration, [this] { setBarsAlpha(1); }, fnd::bindToOwner<bool>(this, [this](bool) {
            isBarShowing = true;
            autoFadeOutControlBar();
        }));
}

void JWVideoPlayerControlView::animateHide() {
    if (!isBarShowing) return;
    ui::View::animateWithDuration(
        kFadeDuration,
        [this] {
            setBarsAlpha(0);
            // The quality bar closes together with the bars, but `animateShow` never reopens it;
            // only the controller's `onShowAcuity` does.
            if (acuityBar) acuityBar->setHidden(true);
        },
        fnd::bindToOwner<bool>(this, [this](bool) { isBarShowing = false; }));
}

void JWVideoPlayerControlView::autoFadeOutControlBar() {
    if (!isBarShowing) return;
    // Cancelling first leaves at most one pending hide, so each call pushes the hide back. Calls
    // at 0 s and at 3 s hide the bars at 8 s.
    cancelAutoFadeOutControlBar();
    fnd::performAfterDelay(self<JWVideoPlayerControlView>(), kHideRequest, kAutoHideDelay,
                           &JWVideoPlayerControlView::animateHide);
}

// The controller calls this when the slider is touched down, which keeps the bars up while the
// slider is dragged.
void JWVideoPlayerControlView::cancelAutoFadeOutControlBar() { fnd::cancelPreviousPerformRequests(this, kHideRequest); }
