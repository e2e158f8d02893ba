// The alert: a title, a message and buttons over a dimmed screen. With a
// cancel button, it is index 0 and the other buttons follow from 1; without
// one the others start at 0. A tap on a button tells the delegate
// alertView:clickedButtonAtIndex: and then dismisses the alert (will- and
// did-dismiss follow). dismissWithClickedButtonIndex dismisses from code,
// with the dismiss callbacks only (as on the platform), which is how an
// alert without buttons goes away. Several alerts can be up at once; the
// newest is on top and takes the taps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ButtonBoxOverlay.h"

namespace ui {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertView_clickedButtonAtIndex(const std::shared_ptr<AlertView>& alertView, long buttonIndex);
    virtual void alertView_willDismissWithButtonIndex(const std::shared_ptr<AlertView>& alertView, long buttonIndex);
    virtual void alertView_didDismissWithButtonIndex(const std::shared_ptr<AlertView>& alertView, long buttonIndex);
};

class AlertView : public ButtonBoxOverlay {
public:
    // `initWithTitle:message:delegate:cancelButtonTitle:otherButtonTitles:`;
    // an empty cancel title means no cancel button. The delegate is held weakly.
    static std::shared_ptr<AlertView> make(std::string title, std::string message,
                                           const std::shared_ptr<AlertViewDelegate>& delegate,
                                           std::string cancelButtonTitle,
                                           std::vector<std::string> otherButtonTitles = {});
    AlertView() = default;

    std::string title;
    std::string message;
    std::weak_ptr<AlertViewDelegate> delegate;

    // Adds a button after the others; its index.
    long addButtonWithTitle(std::string title) { return addButton(std::move(title)); }
    long cancelButtonIndex() const { return cancelButtonIndex_; }
    long firstOtherButtonIndex() const;

    void show() { present(AlertBoxStyle::Alert, title, message, -1); }
    std::string visibleText() const override { return title; }

protected:
    void clicked(long buttonIndex) override;
    void willDismiss(long buttonIndex) override;
    void didDismiss(long buttonIndex) override;

private:
    long cancelButtonIndex_ = -1;
};

}  // namespace ui
