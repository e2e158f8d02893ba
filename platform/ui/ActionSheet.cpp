/*
 * Builds action sheets and passes their taps and dismissals to a weakly held delegate. make adds
 * the buttons and records where the destructive and cancel buttons fall; showInView presents them
 * as a sheet through the overlay. clicked and didDismiss hand the sheet itself to the delegate.
 */
#include "platform/ui/ActionSheet.h"

namespace ui {

// Empty defaults, so a delegate overrides only what it needs.
void ActionSheetDelegate::actionSheet_clickedButtonAtIndex(const std::shared_ptr<ActionSheet>&, long) {}
void ActionSheetDelegate::actionSheet_didDismissWithButtonIndex(const std::shared_ptr<ActionSheet>&, long) {}

std::shared_ptr<ActionSheet> ActionSheet::make(std::string title, const std::shared_ptr<ActionSheetDelegate>& delegate,
                                               std::string cancelButtonTitle, std::string destructiveButtonTitle,
                                               std::vector<std::string> otherButtonTitles) {
    auto sheet = std::make_shared<ActionSheet>();
    sheet->title = std::move(title);
    sheet->delegate = delegate;
    // Without a destructive title, its index stays -1; the same holds for the cancel index.
    if (!destructiveButtonTitle.empty())
        sheet->destructiveButtonIndex_ = sheet->addButton(std::move(destructiveButtonTitle));
    for (auto& other : otherButtonTitles) sheet->addButton(std::move(other));
    if (!cancelButtonTitle.empty()) sheet->cancelButtonIndex_ = sheet->addButton(std::move(cancelButtonTitle));
    return sheet;
}

// The view is not used; the sheet shows the title with an empty message.
void ActionSheet::showInView(const ViewPtr&) { present(AlertBoxStyle::Sheet, title, "", destructiveButtonIndex_); }

void ActionSheet::clicked(long buttonIndex) {
    // Once the delegate is gone, taps reach no one.
    if (auto listener = delegate.lock()) listener->actionSheet_clickedButtonAtIndex(self<ActionSheet>(), buttonIndex);
}

void ActionSheet::didDismiss(long buttonIndex) {
    if (auto listener = delegate.lock())
        listener->actionSheet_didDismissWithButtonIndex(self<ActionSheet>(), buttonIndex);
}

}  // namespace ui
