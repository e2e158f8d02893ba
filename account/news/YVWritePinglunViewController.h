// The comment editor, the scene "YVWritePinglunViewController" of the
// storyboard "Main", opened with the article's id (setNewsInfoId): a text
// view with the placeholder "请输入...", the counter of what is left of 500
// units, no emoji (an edit on the emoji keyboard, or one holding emoji, is
// refused), and "comment/add", one at a time: a tap on "提交" while the
// comment is out sends nothing. Only an accepted comment closes the
// editor, once `commented` has told the opener (whose comment count read
// before it is then out of date); a refusal shows the server's text and
// keeps what was written. The rules are YVCommentRules'.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

#include "core/OneSendAtATime.h"
#include "core/ServerAnswer.h"

class YVWritePinglunViewController : public ui::ViewController, public ui::TextViewDelegate {
public:
    static constexpr const char* kPageName = "Argument_Input";
    static constexpr double kTextTop = 33;

    void setNewsInfoId(const std::string& value) { newsInfoId = value; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void submit(const fnd::ObjectPtr& sender);
    void keyboardWillShow(const fnd::Notification& notification);
    void keyboardWillHide(const fnd::Notification& notification);

    void textViewDidChange(const std::shared_ptr<ui::TextView>& textView) override;
    void textViewDidBeginEditing(const std::shared_ptr<ui::TextView>& textView) override;
    void textViewDidEndEditing(const std::shared_ptr<ui::TextView>& textView) override;
    bool textView_shouldChangeTextInRange_replacementText(const std::shared_ptr<ui::TextView>& textView,
                                                          ui::Range range, const std::string& text) override;
    void touchesEnded(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;

    std::weak_ptr<ui::TextView> textView;
    std::weak_ptr<ui::Label> wordNumLable;
    std::string newsInfoId;
    int keyBoardHeight = 0;
    // Runs when the server has accepted the comment, before the editor goes back.
    std::function<void()> commented;

    static void outlets(ui::OutletTable<YVWritePinglunViewController>& table);

private:
    void sent(const ServerAnswer& answer);

    OneSendAtATime sends_;
};
