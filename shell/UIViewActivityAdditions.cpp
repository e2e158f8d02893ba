/*
 * Lays busy boxes over a view and remembers each one on that view as an associated object under
 * its kind's key, so a second request for a kind finds the box and returns without adding another.
 * The loading and text boxes appear through fadeIn and leave through fadeOutAndForget, which
 * removes the box and drops its entry only once the fade has finished. The animation box is added
 * and removed at once. A loading box laid over a view that holds the top screen is tied to that
 * screen by a ScreenCover watch, which is held on the box itself.
 */
#include "shell/UIViewActivityAdditions.h"

#include <algorithm>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

// One association key per kind: the address is the key.
const char kTextActivityKey = 0;
const char kLoadingActivityKey = 0;
const char kAnimationActivityKey = 0;
const char kAnimationTextKey = 0;
const char kAnimationContentKey = 0;
const char kCoverKey = 0;

constexpr double kLoadingSide = 90;
constexpr ui::Size kAnimationBoxSize{140, 100};
constexpr double kAnimationRound = 0.6;

// Null when nothing is stored under the key or the stored object is not a view.
ui::ViewPtr remembered(const ui::View& owner, const char& key) {
    return std::dynamic_pointer_cast<ui::View>(owner.associatedObject(&key));
}

// The loading box takes every touch that reaches the view it covers, as the
// platform's masked box does: the control that started the work cannot start
// it again until the box is hidden.
class MaskingBox : public ui::View {
public:
    using ui::View::View;
    // Every point counts as inside, even far outside the 90-point square, which is what lets the
    // box win hit tests across the whole covered view.
    bool pointInside(ui::Point, const std::shared_ptr<ui::Event>&) const override { return true; }
};

// The loading box passes MaskingBox here; the other boxes are plain views.
template <class Box = ui::View>
std::shared_ptr<ui::View> makeStyledBox(ui::Size size) {
    const auto& style = ui::ToastStyle::shared();
    // The box starts at the origin; each caller then moves it by setting its centre.
    auto box = std::make_shared<Box>(ui::Rect{{0, 0}, size});
    box->setBackgroundColor(style.backgroundColor);
    box->layer().setCornerRadius(style.cornerRadius);
    return box;
}

// Halves of the frame size give the middle in the view's own coordinates when its bounds start at
// zero, e.g. a 320 × 480 view gives (160, 240).
ui::Point frameMiddle(const ui::View& view) { return {view.frame().size.width / 2, view.frame().size.height / 2}; }

std::shared_ptr<ui::ActivityIndicatorView> startedSpinner(ui::Point center) {
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge);
    spinner->setCenter(center);
    spinner->startAnimating();
    return spinner;
}

// The text under the spinner or animation: as tall as it needs within the
// view's share of height, cut there with an ellipsis, its centre raised by
// 0.3 of its height from the box's bottom edge.
std::shared_ptr<ui::Label> boxLabel(const std::string& text, double fontSize, const ui::View& box,
                                    const ui::View& covered) {
    const auto& style = ui::ToastStyle::shared();
    auto label = std::make_shared<ui::Label>();
    label->setNumberOfLines(style.titleNumberOfLines);
    label->setFont(ui::Font::systemFontOfSize(fontSize));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setLineBreakMode(ui::LineBreakMode::TruncatingTail);
    label->setTextColor(style.titleColor);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setAlpha(1.0);
    label->setText(text);
    const double width = box.bounds().size.width;
    const double bottom = box.bounds().size.height;
    const double maxHeight = covered.bounds().size.height * style.maxHeightPercentage;
    // sizeThatFits may ask for more than the allowed share of the covered view's height, so the
    // label is capped at that share and truncated.
    const double height = std::min(label->sizeThatFits({width, maxHeight}).height, maxHeight);
    label->setFrame({{0, bottom - height}, {width, height}});
    // Worked case: a 90-tall box with a 20-tall label first spans y 70–90, then its centre moves
    // to 90 − 16 = 74, so it spans 64–84.
    label->setCenter({width / 2, bottom - 0.8 * height});
    return label;
}

void fadeIn(const ui::ViewPtr& view, const ui::ViewPtr& box, const char& key) {
    // The box is made transparent before it is added, so it never shows at full opacity before the
    // fade starts.
    box->setAlpha(0);
    view->addSubview(box);
    // The box is remembered at once, so a repeat request made during the fade-in is refused.
    view->setAssociatedObject(&key, box);
    ui::View::animateWithDuration(
        ui::ToastStyle::shared().fadeDuration, 0, ui::AnimationOption::CurveEaseOut, [box] { box->setAlpha(1.0); },
        nullptr);
}

// The extra options are combined with ease-in. The text box passes BeginFromCurrentState, so a
// hide that arrives during the fade-in continues from the current alpha.
void fadeOutAndForget(const ui::ViewPtr& view, const char& key, ui::AnimationOption::Options extra) {
    if (!view) return;
    auto box = remembered(*view, key);
    if (!box) return;
    // The reference is weak so that a running fade does not keep the covered view alive.
    std::weak_ptr<ui::View> weakView = view;
    ui::View::animateWithDuration(
        ui::ToastStyle::shared().fadeDuration, 0, ui::AnimationOption::CurveEaseIn | extra, [box] { box->setAlpha(0); },
        [box, weakView, &key](bool) {
            box->removeFromSuperview();
            // The entry is cleared only if the same box is still remembered. The screen watch can
            // drop the loading box's entry, and a new box may be remembered in its place before
            // this fade ends.
            if (auto owner = weakView.lock(); owner && remembered(*owner, key) == box)
                owner->setAssociatedObject(&key, nullptr);
        });
}

}  // namespace

// The screen on top that `view` holds (a navigation controller's view holds
// its top screen's), or nothing when the box covers no screen from above.
std::shared_ptr<ui::ViewController> coveredScreen(const ui::View& view) {
    auto window = std::dynamic_pointer_cast<ui::Window>(view.window());
    auto screen = window ? ui::topScreen(*window) : nullptr;
    auto screenView = screen ? screen->viewIfLoaded() : nullptr;
    // A box placed on the screen's own view does not count as covering it from above.
    if (!screenView || screenView.get() == &view) return nullptr;
    // Walks up from the screen view's parent, so only a strict ancestor of that view matches.
    for (auto above = screenView->superview(); above; above = above->superview()) {
        if (above.get() == &view) return screen;
    }
    return nullptr;
}

// A box laid over a navigation controller's view (code without a screen)
// belongs to the screen on top then: it steps aside while another screen is
// over that one, so the screen over it takes touches, and goes with it.
void belongToCoveredScreen(const ui::ViewPtr& view, const ui::ViewPtr& box) {
    auto screen = coveredScreen(*view);
    if (!screen) return;
    std::weak_ptr<ui::View> weakView = view;
    std::weak_ptr<ui::View> weakBox = box;
    // Both captures are weak, so the watch holds neither the view nor the box. When it fires, it
    // removes the box and forgets it only if the box is still the one remembered.
    auto cover = ui::ScreenCover::watch(screen, box, [weakView, weakBox] {
        auto covered = weakView.lock();
        auto gone = weakBox.lock();
        if (gone) gone->removeFromSuperview();
        if (covered && gone && remembered(*covered, kLoadingActivityKey) == gone)
            covered->setAssociatedObject(&kLoadingActivityKey, nullptr);
    });
    // The watch handle is stored on the box, so it is held exactly as long as the box is.
    box->setAssociatedObject(&kCoverKey, cover);
}

void makeLoadingActivity(const ui::ViewPtr& view, const std::optional<std::string>& text) {
    // A box still fading out is still remembered, so this returns without making one.
    if (!view || remembered(*view, kLoadingActivityKey)) return;
    auto box = makeStyledBox<MaskingBox>({kLoadingSide, kLoadingSide});
    box->setCenter(frameMiddle(*view));
    // The spinner sits at (45, 36), 0.4 of the side, which leaves the lower part of the box for
    // the label.
    box->addSubview(startedSpinner({kLoadingSide / 2, kLoadingSide * 0.4}));
    if (text) box->addSubview(boxLabel(*text, 14, *box, *view));
    fadeIn(view, box, kLoadingActivityKey);
    // This runs after fadeIn, so the box is already remembered when the watch starts.
    belongToCoveredScreen(view, box);
}

void hideLoadingActivity(const ui::ViewPtr& view) { fadeOutAndForget(view, kLoadingActivityKey, 0); }

ui::ViewPtr makeActivityAnimation(const ui::ViewPtr& view, const std::optional<std::string>& text,
                                  const std::vector<ui::ImagePtr>& images) {
    if (!view) return nullptr;
    // The images argument is not used on this path. Only a box that was first made with text has a
    // label, so only that box can take new text.
    if (auto box = remembered(*view, kAnimationActivityKey)) {
        if (auto label = std::dynamic_pointer_cast<ui::Label>(box->associatedObject(&kAnimationTextKey)))
            label->setText(text.value_or(""));
        const ui::Rect bounds = view->bounds();
        // The centre comes from bounds, including the bounds origin, e.g. bounds (0, 0, 320, 568)
        // give (160, 284).
        if (bounds.size.height > bounds.size.width)
            box->setCenter({bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2});
        return box;
    }
    // A plain view that takes no extra touches, added at full opacity without a fade.
    auto box = makeStyledBox(kAnimationBoxSize);
    box->setCenter(frameMiddle(*view));
    view->addSubview(box);
    // At x 10 and 120 wide, the image view is centred horizontally in the 140-wide box.
    auto content = std::make_shared<ui::ImageView>(ui::Rect{{10, 0}, {120, 90}});
    content->animationImages = images;
    content->animationDuration = kAnimationRound;
    content->animationRepeatCount = 0;
    content->startAnimating();
    box->addSubview(content);
    if (text) {
        auto label = boxLabel(*text, 12, *box, *view);
        box->addSubview(label);
        // The label is remembered on the box so that a later call can change its text.
        box->setAssociatedObject(&kAnimationTextKey, label);
    }
    view->setAssociatedObject(&kAnimationActivityKey, box);
    // The image view is remembered so that hideActivityAnimation can stop it.
    box->setAssociatedObject(&kAnimationContentKey, content);
    return box;
}

void hideActivityAnimation(const ui::ViewPtr& view) {
    if (!view) return;
    auto box = remembered(*view, kAnimationActivityKey);
    if (!box) return;
    // The animation is stopped before its image view is removed.
    if (auto content = std::dynamic_pointer_cast<ui::ImageView>(box->associatedObject(&kAnimationContentKey))) {
        content->stopAnimating();
        content->removeFromSuperview();
    }
    box->removeFromSuperview();
    // The box's own entries are cleared first; the view forgets the box last.
    box->setAssociatedObject(&kAnimationTextKey, nullptr);
    box->setAssociatedObject(&kAnimationContentKey, nullptr);
    view->setAssociatedObject(&kAnimationActivityKey, nullptr);
}

void makeTextActivity(const ui::ViewPtr& view, const std::string& message, const std::string& title) {
    if (!view || remembered(*view, kTextActivityKey)) return;
    // The toast is measured against the covered view's bounds size.
    auto toast = ui::toastViewForMessage(message, title, nullptr, view->bounds().size);
    toast->setBackgroundColor(ui::Color::clearColor());
    const double toastWidth = toast->frame().size.width;
    // Worked case: a 150-wide toast gives a 300 × 112.5 box.
    auto box = makeStyledBox({2 * toastWidth, 0.75 * toastWidth});
    box->setCenter(frameMiddle(*view));
    const ui::Size boxSize = box->bounds().size;
    // With that box the toast starts at (120, 11.25). That leaves the left part of the box for the
    // spinner, whose centre is at (75, 56.25).
    toast->setFrame({{0.4 * boxSize.width, 0.1 * boxSize.height}, {toastWidth, 0.75 * toastWidth}});
    box->addSubview(toast);
    box->addSubview(startedSpinner({boxSize.width / 4, boxSize.height / 2}));
    fadeIn(view, box, kTextActivityKey);
}

void hideTextActivity(const ui::ViewPtr& view) {
    fadeOutAndForget(view, kTextActivityKey, ui::AnimationOption::BeginFromCurrentState);
}

// These three lookups are null-safe and read the same entries the make functions check.
ui::ViewPtr loadingActivityOfView(const ui::ViewPtr& view) {
    return view ? remembered(*view, kLoadingActivityKey) : nullptr;
}
ui::ViewPtr activityAnimationOfView(const ui::ViewPtr& view) {
    return view ? remembered(*view, kAnimationActivityKey) : nullptr;
}
ui::ViewPtr textActivityOfView(const ui::ViewPtr& view) { return view ? remembered(*view, kTextActivityKey) : nullptr; }
