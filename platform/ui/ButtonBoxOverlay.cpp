/*
 * Holds the button titles by index for alerts and action sheets. present builds an AlertBoxView
 * from them and adds this view to the overlay window. A button tap calls clicked and then
 * dismissWithClickedButtonIndex, while a dismissal from code runs only the willDismiss and
 * didDismiss hooks; the visible flag makes each step happen once.
 */
#include "platform/ui/ButtonBoxOverlay.h"

#include "platform/foundation/OwnerBound.h"
#include "platform/ui/NoticeMute.h"
#include "platform/ui/OverlayWindow.h"

namespace ui {

std::string ButtonBoxOverlay::buttonTitleAtIndex(long index) const {
    // An index out of range gives an empty title.
    return index >= 0 && index < numberOfButtons() ? buttonTitles_[static_cast<std::size_t>(index)] : std::string();
}

long ButtonBoxOverlay::addButton(std::string title) {
    buttonTitles_.push_back(std::move(title));
    return numberOfButtons() - 1;
}

void ButtonBoxOverlay::present(AlertBoxStyle style, const std::string& title, const std::string& message,
                               long destructiveIndex) {
    // Presenting while already visible, or while notices are muted, does nothing.
    if (visible_ || NoticeMute::isOn()) return;
    std::vector<AlertBoxView::Button> buttons;
    // Each button gets its own index and is marked destructive when it matches destructiveIndex.
    for (long i = 0; i < numberOfButtons(); ++i) buttons.push_back({buttonTitleAtIndex(i), i, i == destructiveIndex});
    if (box_) box_->removeFromSuperview();
    box_ = AlertBoxView::make(style, title, message, std::move(buttons),
                              fnd::bindToOwner<long>(this, &ButtonBoxOverlay::buttonTapped));
    visible_ = true;
    OverlayWindow::add(self<ButtonBoxOverlay>());
    box_->setFrame(bounds());
    addSubview(box_);
}

void ButtonBoxOverlay::buttonTapped(long buttonIndex) {
    // Taps after dismissal are ignored.
    if (!visible_) return;
    // Keeps this view alive while the hooks run and it leaves the overlay window.
    auto keep = self<ButtonBoxOverlay>();
    clicked(buttonIndex);
    dismissWithClickedButtonIndex(buttonIndex, true);
}

void ButtonBoxOverlay::dismissWithClickedButtonIndex(long buttonIndex, bool) {
    if (!visible_) return;
    auto keep = self<ButtonBoxOverlay>();
    // willDismiss runs while still visible; the flag is cleared before removal, so didDismiss sees
    // a hidden box. The animated argument is not used.
    willDismiss(buttonIndex);
    visible_ = false;
    OverlayWindow::remove(keep);
    didDismiss(buttonIndex);
}

}  // namespace ui
