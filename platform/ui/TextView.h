// A multi-line text view. Editable, it behaves like a text field (delegate
// questions, typing through insertText/deleteBackward, did-change and
// "UITextViewTextDidChangeNotification" on typing only); not editable, it
// shows (attributed) text and reports its fitting size: the text measured
// within the width less the container insets and line padding. A placeholder
// stands in the text's place, in its own colour, while the text is empty.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextContent.h"
#include "platform/ui/View.h"

namespace ui {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(const std::shared_ptr<TextView>& textView);
    virtual void textViewDidBeginEditing(const std::shared_ptr<TextView>& textView);
    virtual bool textViewShouldEndEditing(const std::shared_ptr<TextView>& textView);
    virtual void textViewDidEndEditing(const std::shared_ptr<TextView>& textView);
    virtual bool textView_shouldChangeTextInRange_replacementText(const std::shared_ptr<TextView>& textView,
                                                                  Range range, const std::string& text);
    virtual void textViewDidChange(const std::shared_ptr<TextView>& textView);
};

class TextView : public View {
public:
    static constexpr const char* kTextDidChangeNotification = "UITextViewTextDidChangeNotification";
    static constexpr double kLineFragmentPadding = 5;

    TextView();
    explicit TextView(const Rect& frame);

    const std::string& text() const { return content_.text(); }
    void setText(std::string text);
    // The text with the view's font and colour where runs set none.
    AttributedString attributedText() const;
    void setAttributedText(AttributedString text);

    std::weak_ptr<TextViewDelegate> delegate;
    const Font& font() const { return font_; }
    void setFont(Font value) { setDrawn(font_, std::move(value)); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color value) { setDrawn(textColor_, std::move(value)); }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment value) { setDrawn(textAlignment_, value); }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string value) { setDrawn(placeholder_, std::move(value)); }
    const Color& placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(Color value) { setDrawn(placeholderColor_, std::move(value)); }
    // The input language the keyboard reports, as a text field's ("emoji" on
    // the emoji keyboard).
    std::string primaryLanguage = "zh-Hans";
    bool editable = true;
    bool selectable = true;
    bool scrollEnabled = true;
    const EdgeInsets& textContainerInset() const { return textContainerInset_; }
    void setTextContainerInset(EdgeInsets value) { setDrawn(textContainerInset_, std::move(value)); }

    // --- typing (as TextField's: at the insertion point, whole characters)
    void insertText(const std::string& text);
    void deleteBackward();
    bool replaceRange(Range range, const std::string& replacement);
    std::size_t cursorPosition() const;
    void moveCursorBackward();
    void moveCursorForward();

    bool canBecomeFirstResponder() const override { return editable && !isHidden(); }
    bool canResignFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool usesKeyboard() const override { return editable; }
    bool isEditing() const { return isFirstResponder(); }

    Size sizeThatFits(Size size) const override;
    // The text, else the placeholder.
    std::string visibleText() const override;
    void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    Font font_ = Font::systemFontOfSize(12);
    Color textColor_ = Color::blackColor();
    TextAlignment textAlignment_ = TextAlignment::Natural;
    EdgeInsets textContainerInset_{8, 0, 8, 0};
    std::string placeholder_;
    Color placeholderColor_ = Color::white(0.7);  // a text field's placeholder grey
    std::shared_ptr<TextView> me() const;

    TextContent content_;
    std::size_t cursor_ = std::string::npos;  // npos: the end
};

}  // namespace ui
