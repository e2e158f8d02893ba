// The action sheet: a column of buttons rising from the bottom over a
// dimmed screen. Indices: the destructive button first (when there is one),
// then the other buttons, then the cancel button, which is appended last
// (so its index is the number of buttons before it). A tap tells the
// delegate actionSheet:clickedButtonAtIndex: and dismisses the sheet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ButtonBoxOverlay.h"

namespace ui {

class ActionSheet;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheet_clickedButtonAtIndex(const std::shared_ptr<ActionSheet>& sheet, long buttonIndex);
    virtual void actionSheet_didDismissWithButtonIndex(const std::shared_ptr<ActionSheet>& sheet, long buttonIndex);
};

class ActionSheet : public ButtonBoxOverlay {
public:
    // `initWithTitle:delegate:cancelButtonTitle:destructiveButtonTitle:otherButtonTitles:`;
    // empty titles mean no such button. The delegate is held weakly.
    static std::shared_ptr<ActionSheet> make(std::string title, const std::shared_ptr<ActionSheetDelegate>& delegate,
                                             std::string cancelButtonTitle, std::string destructiveButtonTitle,
                                             std::vector<std::string> otherButtonTitles);
    ActionSheet() = default;

    std::string title;
    std::weak_ptr<ActionSheetDelegate> delegate;

    long cancelButtonIndex() const { return cancelButtonIndex_; }
    long destructiveButtonIndex() const { return destructiveButtonIndex_; }

    // Shows the sheet over the screen (above every window of the application).
    void showInView(const ViewPtr& view);
    std::string visibleText() const override { return title; }

protected:
    void clicked(long buttonIndex) override;
    void didDismiss(long buttonIndex) override;

private:
    long cancelButtonIndex_ = -1;
    long destructiveButtonIndex_ = -1;
};

}  // namespace ui
