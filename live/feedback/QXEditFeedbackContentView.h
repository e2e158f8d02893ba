// The free-text complaint form, from its nib: a dialog over a dimmed room
// with a text input, cancel and send. Editing clears the input (the nib's
// placeholder among it); return sends, as the send button does; the dialog
// rises above the keyboard. The placeholder is drawn, never sent: an
// untouched form sends an empty complaint, as one the person left blank.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
}
class EasyObserver;

class QXEditFeedbackContentView : public ui::View, public ui::TextViewDelegate {
public:
    using View::View;
    std::string className() const override { return "QXEditFeedbackContentView"; }
    static void outlets(ui::OutletTable<QXEditFeedbackContentView>& table);

    std::shared_ptr<ui::View> _mpMainView;
    std::shared_ptr<ui::TextView> _mpTextView;
    // The dialog body's distance from the top: the nib's, and as the keyboard moves it.
    double _mpContentViewTopLayout = 0;
    double layoutConstantValue = 0;
    std::string content;
    std::string lessonId;

    void setLessonId(std::string value) { lessonId = std::move(value); }
    void awakeFromNib() override;
    void layoutSubviews() override;
    void checkObserver();
    void handleNSNotification(const fnd::Notification& notification);
    static float getKeyboardHeightFromNotification(const fnd::Notification& notification);
    void onCancel(const std::shared_ptr<ui::Button>& sender);
    void onReport(const std::shared_ptr<ui::Button>& sender);

    void textViewDidBeginEditing(const std::shared_ptr<ui::TextView>& textView) override;
    bool textView_shouldChangeTextInRange_replacementText(const std::shared_ptr<ui::TextView>& textView,
                                                          ui::Range range, const std::string& text) override;

private:
    std::shared_ptr<EasyObserver> _mpObserver;
};
