// What the comment editor and the report form share: a text view with a
// placeholder (`commentTextView`, the screen its delegate), the counter
// "%d/%d" of its UTF-16 units against 1000 (`numberOfWordsLabel`, set on
// every change of the text only; typing is never cut off) and the right bar
// button "通用_提交" calling `onSubmit`. A text is sent as typed when it
// holds 1 to 1000 units: "请输入内容" refuses an empty one and
// "内容不超过1000个字符" a longer one, as a 2-second text message. One send
// at a time: while the form's send is out, a tap on the button does nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/OneSendAtATime.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TextView.h"
#include "shell/QXUViewController.h"

class QXVideoTextFormViewController : public QXUViewController, public ui::TextViewDelegate {
public:
    static constexpr std::size_t kMaxLength = 1000;
    static constexpr const char* kSubmitImage = "通用_提交";

    // "12/1000" for a text of 12 units.
    static std::string counterText(const std::string& text);
    // Why the text may not be sent; nothing when it may.
    static std::optional<std::string> refusalOf(const std::string& text);

    void viewDidLoad() override;
    void textViewDidChange(const std::shared_ptr<ui::TextView>& textView) override;
    // The bar button: a text that may be sent goes to `submit` with the pass
    // of its send; nothing while the last send is out.
    void onSubmit(const fnd::ObjectPtr& sender);

    // The text when it may be sent; else its refusal shows and nothing comes back.
    std::optional<std::string> checkedText();
    std::string text() const;

    std::weak_ptr<ui::TextView> commentTextView;
    std::weak_ptr<ui::Label> numberOfWordsLabel;

    static void outlets(ui::OutletTable<QXVideoTextFormViewController>& table) {
        table.outlet("commentTextView", &QXVideoTextFormViewController::commentTextView)
            .outlet("numberOfWordsLabel", &QXVideoTextFormViewController::numberOfWordsLabel);
    }

protected:
    // Sends the text. The pass goes with the send and is landed when its
    // answer comes; a pass let go unsent frees the button at once.
    virtual void submit(const std::string& text, OneSendAtATime::PassPtr pass) = 0;

private:
    OneSendAtATime sends_;
};
