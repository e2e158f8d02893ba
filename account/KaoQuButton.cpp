/*
 * A button that stands for one region: a centred name label, a delete badge and a spinner, all
 * built by the four-argument addGestureRecognizer and all hidden except the label. Call that
 * method first, since showRest, showBadge and showWaiting use the three inner views without
 * checking them. A long press, if it was asked for, and a tap on the badge are passed to the
 * owning screen through a weak reference, so they do nothing once that screen is gone. The three
 * show methods switch between the resting look, the badge look and the waiting look.
 */
#include "account/KaoQuButton.h"

#include "account/YVKaoQuViewController.h"
#include "core/TextFields.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"

KaoQuButton::KaoQuButton() : ui::Button(ui::ButtonType::Custom) {}

void KaoQuButton::addGestureRecognizer(bool longPress, const std::shared_ptr<YVKaoQuViewController>& vc,
                                       const fnd::Value& region, long index) {
    // The screen is held weakly, so a button it shows does not keep it alive.
    quorex = vc;
    dic = region;
    setBackgroundColor(ui::Color::clearColor());

    label = std::make_shared<ui::Label>(ui::Rect{2, 0, 81, 33});
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(ui::Color::darkGrayColor());
    label->setFont(ui::Font::systemFontOfSize(16));
    label->setText(textfields::textOrEmpty(region.safeObjectForKey("provinceName")));
    addSubview(label);

    deleteButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    deleteButton->setFrame({65, 7, 18, 18});
    deleteButton->setBackgroundImage(ui::Image::imageNamed("content_取消考区"), ui::ControlState::Normal);
    deleteButton->setHidden(true);
    // The badge's tag is the position plus one, so index 0 gives tag 1 and no badge's tag is 0.
    deleteButton->tag = index + 1;
    deleteButton->accessibilityIdentifier = "kaoquDelete." + label->text();
    deleteButton->addTarget(self<KaoQuButton>(), &KaoQuButton::delete_, ui::ControlEvent::TouchUpInside);
    addSubview(deleteButton);

    activity = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White);
    activity->setFrame({32, 6, 20, 20});
    activity->setHidden(true);
    addSubview(activity);

    if (longPress) {
        auto press = std::make_shared<ui::LongPressGestureRecognizer>();
        press->minimumPressDuration = 1.0;
        press->addTarget(self<KaoQuButton>(), &KaoQuButton::longPressToDo);
        addGestureRecognizer(press);
    }
}

void KaoQuButton::longPressToDo(const std::shared_ptr<ui::GestureRecognizer>& recognizer) {
    // A long press goes through several states; acting only on Began means one press calls
    // longPressed once.
    if (!recognizer || recognizer->state() != ui::GestureRecognizerState::Began) return;
    if (auto screen = quorex.lock()) screen->longPressed(*this);
}

void KaoQuButton::delete_() {
    if (auto screen = quorex.lock()) screen->Delete(deleteButton);
}

void KaoQuButton::showRest() {
    activity->stopAnimating();
    activity->setHidden(true);
    label->setHidden(false);
    // showBadge left-aligns the label to make room for the badge, so resting puts it back in the
    // centre.
    label->setTextAlignment(ui::TextAlignment::Center);
    deleteButton->setHidden(true);
}

void KaoQuButton::showBadge() {
    label->setTextAlignment(ui::TextAlignment::Left);
    deleteButton->setHidden(false);
}

void KaoQuButton::showWaiting() {
    // The spinner sits in the label's area, so the label and badge are hidden while it turns.
    label->setHidden(true);
    deleteButton->setHidden(true);
    activity->setHidden(false);
    activity->startAnimating();
}
