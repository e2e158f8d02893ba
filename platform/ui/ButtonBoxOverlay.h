// What alerts and action sheets share: a list of button titles known by
// index, shown as an AlertBoxView in an overlay of the overlay window. A tap
// on a button reports the click, then dismisses; dismissing from code
// reports only the dismissal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertBoxView.h"

namespace ui {

class ButtonBoxOverlay : public View {
public:
    long numberOfButtons() const { return static_cast<long>(buttonTitles_.size()); }
    std::string buttonTitleAtIndex(long index) const;
    bool isVisible() const { return visible_; }
    std::shared_ptr<AlertBoxView> box() const { return box_; }

    void dismissWithClickedButtonIndex(long buttonIndex, bool animated);
    // What a tap on the button does.
    void buttonTapped(long buttonIndex);

protected:
    long addButton(std::string title);
    // Shows the box on top of the overlay window.
    void present(AlertBoxStyle style, const std::string& title, const std::string& message, long destructiveIndex);
    virtual void clicked(long buttonIndex) = 0;
    virtual void willDismiss(long buttonIndex) { (void)buttonIndex; }
    virtual void didDismiss(long buttonIndex) = 0;

private:
    std::vector<std::string> buttonTitles_;
    bool visible_ = false;
    std::shared_ptr<AlertBoxView> box_;
};

}  // namespace ui
