/*
 * Makes alerts from a title, a message, an optional cancel button and other buttons. It forwards
 * ButtonBoxOverlay's click and dismiss events to a weakly held delegate, whose default methods do
 * nothing. Once the delegate is gone, the events are dropped.
 */
#include "platform/ui/AlertView.h"

namespace ui {

void AlertViewDelegate::alertView_clickedButtonAtIndex(const std::shared_ptr<AlertView>&, long) {}
void AlertViewDelegate::alertView_willDismissWithButtonIndex(const std::shared_ptr<AlertView>&, long) {}
void AlertViewDelegate::alertView_didDismissWithButtonIndex(const std::shared_ptr<AlertView>&, long) {}

std::shared_ptr<AlertView> AlertView::make(std::string title, std::string message,
                                           const std::shared_ptr<AlertViewDelegate>& delegate,
                                           std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles) {
    auto alert = std::make_shared<AlertView>();
    alert->title = std::move(title);
    alert->message = std::move(message);
    alert->delegate = delegate;
    // The cancel button is added before any other, so it takes the first index returned by
    // addButtonWithTitle.
    if (!cancelButtonTitle.empty()) alert->cancelButtonIndex_ = alert->addButtonWithTitle(std::move(cancelButtonTitle));
    for (auto& other : otherButtonTitles) alert->addButtonWithTitle(std::move(other));
    return alert;
}

long AlertView::firstOtherButtonIndex() const {
    // With cancel at 0, the first other button is 1; without cancel (-1), it is 0. The result is
    // -1 when no such button exists: an alert with only a cancel button gives -1.
    long first = cancelButtonIndex_ == 0 ? 1 : 0;
    return first < numberOfButtons() ? first : -1;
}

void AlertView::clicked(long buttonIndex) {
    // The lock fails once the delegate has been destroyed, so nothing is called then.
    if (auto listener = delegate.lock()) listener->alertView_clickedButtonAtIndex(self<AlertView>(), buttonIndex);
}

void AlertView::willDismiss(long buttonIndex) {
    if (auto listener = delegate.lock()) listener->alertView_willDismissWithButtonIndex(self<AlertView>(), buttonIndex);
}

void AlertView::didDismiss(long buttonIndex) {
    if (auto listener = delegate.lock()) listener->alertView_didDismissWithButtonIndex(self<AlertView>(), buttonIndex);
}

}  // namespace ui
