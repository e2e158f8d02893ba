/*
 * Holds what the comment and report forms share. The counter and the refusal come from the text's
 * UTF-16 length. viewDidLoad puts the submit button in the navigation bar and makes the screen the
 * text view's delegate. A tap checks the text and, when no send is out, hands it with a send pass
 * to the subclass's submit.
 */
#include "video/QXVideoTextFormViewController.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/Text.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"

QD_REGISTER_OUTLETS(QXVideoTextFormViewController);

std::string QXVideoTextFormViewController::counterText(const std::string& text) {
    // Counts UTF-16 units, not bytes: "你好" is 6 bytes of UTF-8 but shows as "2/1000".
    return fnd::format("%d/%d", static_cast<int>(fnd::text::utf16Length(text)), static_cast<int>(kMaxLength));
}

std::optional<std::string> QXVideoTextFormViewController::refusalOf(const std::string& text) {
    const std::size_t length = fnd::text::utf16Length(text);
    // Empty text is refused first. A text of 1000 units passes, and one of 1001 units gets the
    // length refusal.
    if (length == 0) return "请输入内容";
    if (length > kMaxLength) return "内容不超过1000个字符";
    return std::nullopt;
}

void QXVideoTextFormViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    auto submit = ui::TargetAction::block(
        fnd::bindToOwner<const fnd::ObjectPtr&>(this, &QXVideoTextFormViewController::onSubmit), "onSubmit:");
    auto item = ui::BarButtonItem::withImage(ui::Image::imageNamed(kSubmitImage), ui::BarButtonItemStyle::Plain,
                                             std::move(submit));
    item->accessibilityIdentifier = "videoFormSubmit";
    navigationItem()->setRightBarButtonItem(item);
    if (auto field = commentTextView.lock())
        field->delegate = std::static_pointer_cast<ui::TextViewDelegate>(self<QXVideoTextFormViewController>());
}

void QXVideoTextFormViewController::textViewDidChange(const std::shared_ptr<ui::TextView>& textView) {
    if (!textView) return;
    // Runs only on a change, so the label keeps whatever text it started with until the first
    // edit.
    if (auto label = numberOfWordsLabel.lock()) label->setText(counterText(textView->text()));
}

std::string QXVideoTextFormViewController::text() const {
    auto field = commentTextView.lock();
    // A text view that is gone reads as empty, which refusalOf turns into the empty-text refusal.
    return field ? field->text() : std::string();
}

void QXVideoTextFormViewController::onSubmit(const fnd::ObjectPtr&) {
    // A second tap before the first send's answer would send the text again.
    if (sends_.isOut()) return;
    // The send check comes first, so while a send is out even an invalid text shows no refusal.
    auto typed = checkedText();
    if (!typed) return;
    submit(*typed, sends_.take());
}

std::optional<std::string> QXVideoTextFormViewController::checkedText() {
    std::string typed = text();
    if (auto refusal = refusalOf(typed)) {
        showHUDWithText(*refusal);
        return std::nullopt;
    }
    return typed;
}
