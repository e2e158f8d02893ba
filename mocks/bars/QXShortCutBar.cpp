/*
 * A white bar view that lays out one QXShortCutButtonSingleView per normal image, shows each
 * button's normal or selected look from looks_, and serves as the buttons' delegate.
 * shownSelected_ records the look each button shows and selectedBeforeTouch_ the look before a
 * touch, so a cancelled touch can restore it; handleTouchEvent posts the name at an index of
 * notificationList_, and listenForStatus lights buttons from status notifications.
 */
#include "mocks/bars/QXShortCutBar.h"

#include "core/WQClient.h"
#include "mocks/bars/QXShortCutLook.h"
#include "platform/foundation/OwnerBound.h"

QXShortCutBar::QXShortCutBar(const ui::Rect& frame) : ui::View(frame) { setBackgroundColor(ui::Color::whiteColor()); }

QXShortCutBar::~QXShortCutBar() {
    if (mediator_) mediator_->shutDown();
}

void QXShortCutBar::buildButtons(Looks looks) {
    looks_ = std::move(looks);
    // The old buttons leave the view first, so a second buildButtons replaces them instead of
    // stacking new ones on top.
    for (const auto& old : buttons_) old->removeFromSuperview();
    buttons_.clear();
    const long count = static_cast<long>(looks_.normalImages.size());
    // The width is split evenly: 375 points and 5 images give buttons 75 wide at x 0, 75, 150,
    // 225, 300; with no images the divisor is 1 and no button is made.
    const double width = bounds().size.width / static_cast<double>(count > 0 ? count : 1);
    for (long i = 0; i < count; ++i) {
        auto button = std::make_shared<QXShortCutButtonSingleView>(
            ui::Rect{static_cast<double>(i) * width, 0, width, QXShortCutLook::kHeight});
        button->delegate = std::dynamic_pointer_cast<ShortCutButtonProtocol>(self<QXShortCutBar>());
        // Titles, selected images and selected titles are indexed with the same i, so every list
        // in looks_ must be at least as long as normalImages.
        button->initWithSelectImageName(looks_.normalImages[i], looks_.normalTitles[i], i);
        addSubview(button);
        buttons_.push_back(button);
    }
    // Both state lists are sized to the new buttons and reset to false.
    shownSelected_.assign(buttons_.size(), false);
    selectedBeforeTouch_.assign(buttons_.size(), false);
}

void QXShortCutBar::showLook(long index, bool selected) {
    // An index outside the buttons, such as one from a status notification, is ignored.
    if (index < 0 || index >= static_cast<long>(buttons_.size())) return;
    auto& button = *buttons_[index];
    const auto& images = selected ? looks_.selectedImages : looks_.normalImages;
    const auto& titles = selected ? looks_.selectedTitles : looks_.normalTitles;
    button.setCurrentImageName(images[index]);
    button.setTitle(titles[index]);
    button.setTitleLabelColor(selected ? QXShortCutLook::selectedColour() : QXShortCutLook::normalColour());
    // Kept in step with the look so that didTouchDown can save it.
    shownSelected_[index] = selected;
}

bool QXShortCutBar::isShownSelected(long index) const {
    return index >= 0 && index < static_cast<long>(shownSelected_.size()) && shownSelected_[index];
}

void QXShortCutBar::setSelectedWithIndex(long index, bool selected) { showLook(index, selected); }

void QXShortCutBar::didTouchDown(QXShortCutButtonSingleView& button) {
    const long i = button.buttonIndex;
    if (i < 0 || i >= static_cast<long>(buttons_.size())) return;
    // The look before the finger went down is saved for didCancel.
    selectedBeforeTouch_[i] = shownSelected_[i];
    showLook(i, true);
}

// A lifted touch ends unselected whatever it showed before, unlike a cancel.
void QXShortCutBar::didTouchUpInside(QXShortCutButtonSingleView& button) { showLook(button.buttonIndex, false); }

void QXShortCutBar::didCancel(QXShortCutButtonSingleView& button) {
    const long i = button.buttonIndex;
    if (i < 0 || i >= static_cast<long>(buttons_.size())) return;
    // Puts back the look saved at touch-down, lit or not.
    showLook(i, selectedBeforeTouch_[i]);
}

void QXShortCutBar::handleTouchEvent(long buttonIndex) {
    // No list, or an index past its end, posts nothing; an empty name in the list posts nothing
    // too.
    if (!notificationList_ || buttonIndex < 0 || buttonIndex >= static_cast<long>(notificationList_->size())) return;
    const std::string name = (*notificationList_)[buttonIndex];
    if (!name.empty()) WQClient::getInstance()->sendNotification(name);
}

void QXShortCutBar::listenForStatus(const std::vector<std::string>& names) {
    // A second call while listening is ignored, even with other names; stopListening first to
    // change them.
    if (mediator_) return;
    mediator_ = std::make_shared<EasyMediator>(className());
    mediator_->startUpListen(fnd::bindToOwner<const mvc::Notification&>(this, &QXShortCutBar::statusArrived), names);
}

void QXShortCutBar::stopListening() {
    if (!mediator_) return;
    mediator_->shutDown();
    // Reset so that a later listenForStatus can start a fresh mediator.
    mediator_.reset();
}

void QXShortCutBar::statusArrived(const mvc::Notification& notification) {
    // The body's integer picks the button and the type text its state; places outside the bar are
    // dropped by showLook.
    setSelectedWithIndex(static_cast<long>(notification.body().integerValue()),
                         fnd::Value(notification.type()).boolValue());
}
