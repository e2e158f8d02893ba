/*
 * Builds the empty-state view from its nib and switches it between a text-only state and a
 * text-plus-retry state. A screen keeps one instance in a slot and places it with over(). It then
 * calls showText or showFailure, and hide() to clear it. The retry button is created on the first
 * failure and reused afterwards. Its callback is held until a single tap consumes it.
 */
#include "shell/YVKongView.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Nib.h"

QD_REGISTER_UI_CLASS(YVKongView);

namespace {

constexpr double kRetryWidth = 120;
constexpr double kRetryHeight = 36;
constexpr double kRetryGap = 12;
const ui::Color kRetryColor = ui::Color::hex(0x24ACC7);

}  // namespace

std::shared_ptr<YVKongView> YVKongView::loadWithText(const std::string& text) {
    auto objects = ui::Nib::loadNibNamed("YVKongView", nullptr);
    // The nib's first object must be a YVKongView; any other object gives nothing.
    auto view = objects.empty() ? nullptr : std::dynamic_pointer_cast<YVKongView>(objects.front());
    if (!view) return nullptr;
    if (auto shown = view->label.lock()) shown->setText(text);
    return view;
}

std::shared_ptr<YVKongView> YVKongView::over(std::shared_ptr<YVKongView>& slot, const ui::ViewPtr& host,
                                             const ui::Rect& frame) {
    if (!host) return nullptr;
    if (!slot) slot = loadWithText("");
    if (!slot) return nullptr;
    // The view is re-added only when its parent differs, so moving it to a new host re-parents it.
    // On the same host it is just raised.
    if (slot->superview() != host) host->addSubview(slot);
    else host->bringSubviewToFront(slot);
    slot->setFrame(frame);
    return slot;
}

void YVKongView::hide(const std::shared_ptr<YVKongView>& slot) {
    if (slot) slot->setHidden(true);
}

void YVKongView::showText(const std::string& text) {
    if (auto shown = label.lock()) shown->setText(text);
    // Clearing the callback means a retry from an earlier failure cannot fire while the plain
    // empty text shows.
    if (retry_) retry_->setHidden(true);
    onRetry_ = nullptr;
    setHidden(false);
}

void YVKongView::showFailure(const std::string& text, std::function<void()> retry) {
    auto shown = label.lock();
    if (shown) shown->setText(fnd::text::truncatedWithEllipsis(text, kMostFailureUnits));
    if (!retry_) {
        retry_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        retry_->setTitle(kRetryTitle, ui::ControlState::Normal);
        retry_->setTitleColor(kRetryColor, ui::ControlState::Normal);
        retry_->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
        retry_->layer().setBorderWidth(1);
        retry_->layer().setBorderColor(kRetryColor);
        retry_->layer().setCornerRadius(4);
        retry_->accessibilityIdentifier = kRetryIdentifier;
        // With every margin flexible, the button stays centred when the view is resized.
        retry_->autoresizingMask = ui::Autoresizing::FlexibleLeftMargin | ui::Autoresizing::FlexibleRightMargin |
                                   ui::Autoresizing::FlexibleTopMargin | ui::Autoresizing::FlexibleBottomMargin;
        retry_->addTarget(self<YVKongView>(), &YVKongView::retryTapped, ui::ControlEvent::TouchUpInside);
        addSubview(retry_);
    }
    // The button goes kRetryGap below the label's bottom edge, or below the middle when there is
    // no label. On a view 320 wide, x is (320 − 120) / 2 = 100.
    const double below = shown ? shown->frame().maxY() : bounds().height() / 2;
    retry_->setFrame({(bounds().width() - kRetryWidth) / 2, below + kRetryGap, kRetryWidth, kRetryHeight});
    retry_->setHidden(false);
    onRetry_ = std::move(retry);
    setHidden(false);
}

void YVKongView::retryTapped() {
    if (retry_) retry_->setHidden(true);
    // The callback is moved out and cleared before it is called. This makes each failure answer
    // only one tap, and a callback that calls showFailure again keeps the new retry it installs.
    auto retry = std::move(onRetry_);
    onRetry_ = nullptr;
    if (retry) retry();
}
