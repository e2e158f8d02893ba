/*
 * Drives alerts and action sheets. Actions are collected by addAction, and loadView turns them
 * into AlertBoxView buttons whose index is the action's position in actions_. The box fills the
 * main screen's bounds and becomes the controller's view, presented over the full screen. Taps
 * come back to actionTapped, which accepts only the first valid choice, dismisses the controller
 * and runs the action's handler after the dismissal.
 */
#include "platform/ui/AlertController.h"

#include <algorithm>

#include "platform/foundation/OwnerBound.h"
#include "platform/ui/AlertBoxView.h"
#include "platform/ui/Screen.h"

namespace ui {

std::shared_ptr<AlertAction> AlertAction::make(std::string title, AlertActionStyle style, Handler handler) {
    auto action = std::make_shared<AlertAction>();
    action->title = std::move(title);
    action->style = style;
    action->handler = std::move(handler);
    return action;
}

std::shared_ptr<AlertController> AlertController::make(std::string title, std::string message,
                                                       AlertControllerStyle style) {
    auto controller = std::make_shared<AlertController>();
    controller->title = std::move(title);
    controller->message = std::move(message);
    controller->preferredStyle = style;
    controller->modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
    return controller;
}

void AlertController::addAction(const std::shared_ptr<AlertAction>& action) {
    // Null actions are dropped, so button indices stay equal to positions in actions_.
    if (action) actions_.push_back(action);
}

void AlertController::loadView() {
    std::vector<AlertBoxView::Button> buttons;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        buttons.push_back(
            {actions_[i]->title, static_cast<long>(i), actions_[i]->style == AlertActionStyle::Destructive});
    }
    // A sheet shows its cancel action at the bottom.
    if (preferredStyle == AlertControllerStyle::ActionSheet) {
        // The partition keeps the order within each group. For example, actions Cancel, A, B
        // become buttons A, B, Cancel, carrying indices 1, 2, 0.
        std::stable_partition(buttons.begin(), buttons.end(), [this](const AlertBoxView::Button& button) {
            return actions_[static_cast<std::size_t>(button.index)]->style != AlertActionStyle::Cancel;
        });
    }
    auto style = preferredStyle == AlertControllerStyle::Alert ? AlertBoxStyle::Alert : AlertBoxStyle::Sheet;
    box_ = AlertBoxView::make(
        style, title, message, std::move(buttons),
        fnd::bindToOwner<long>(this, [this](long index) { actionTapped(static_cast<std::size_t>(index)); }));
    box_->setFrame(Screen::mainScreen().bounds());
    setView(box_);
}

void AlertController::actionTapped(std::size_t index) {
    // chosen_ is never reset, so taps after the first are ignored, as are indices out of range and
    // disabled actions.
    if (chosen_ || index >= actions_.size() || !actions_[index]->enabled) return;
    chosen_ = true;
    auto action = actions_[index];
    // The captured shared pointer keeps the action alive until the dismissal finishes and its
    // handler runs.
    dismissViewControllerAnimated(true, [action] {
        if (action->handler) action->handler(action);
    });
}

}  // namespace ui
