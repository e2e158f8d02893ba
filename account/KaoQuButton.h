// One region on the exam-region chooser: its name, the delete badge a long
// press shows (the candidate's regions only) and the spinner while its
// change is with the server. Its long press and badge go to the owning
// screen.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"

namespace ui {
class ActivityIndicatorView;
class GestureRecognizer;
class Label;
}  // namespace ui

class YVKaoQuViewController;

class KaoQuButton : public ui::Button {
public:
    KaoQuButton();

    // Builds the inner views for the region at position `index` of its list;
    // `longPress` offers the 1.0 s press that shows the badge.
    using ui::Button::addGestureRecognizer;
    void addGestureRecognizer(bool longPress, const std::shared_ptr<YVKaoQuViewController>& vc,
                              const fnd::Value& region, long index);

    void longPressToDo(const std::shared_ptr<ui::GestureRecognizer>& recognizer);
    void delete_();

    // The three looks.
    void showRest();
    void showBadge();
    void showWaiting();

    fnd::Value dic;
    std::shared_ptr<ui::Label> label;
    std::shared_ptr<ui::Button> deleteButton;
    std::shared_ptr<ui::ActivityIndicatorView> activity;
    std::weak_ptr<YVKaoQuViewController> quorex;
};
