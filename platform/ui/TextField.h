// A one-line text input. Code sets its text quietly; typing — insertText and
// deleteBackward, the input API the keyboard (and the test driver) use —
// first asks the delegate (should-change-characters with a UTF-16 range),
// then changes the text, sends EditingChanged and posts
// "UITextFieldTextDidChangeNotification". Becoming first responder asks
// should-begin, then sends EditingDidBegin and did-begin; leaving asks
// should-end, then did-end. Return asks should-return and sends
// EditingDidEndOnExit.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace ui {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(const std::shared_ptr<TextField>& textField);
    virtual void textFieldDidBeginEditing(const std::shared_ptr<TextField>& textField);
    virtual bool textFieldShouldEndEditing(const std::shared_ptr<TextField>& textField);
    virtual void textFieldDidEndEditing(const std::shared_ptr<TextField>& textField);
    virtual bool textField_shouldChangeCharactersInRange_replacementString(const std::shared_ptr<TextField>& textField,
                                                                           Range range, const std::string& string);
    virtual bool textFieldShouldClear(const std::shared_ptr<TextField>& textField);
    virtual bool textFieldShouldReturn(const std::shared_ptr<TextField>& textField);
};

enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };

class TextField : public Control {
public:
    static constexpr const char* kTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
    static constexpr const char* kTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
    static constexpr const char* kTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

    TextField();
    explicit TextField(const Rect& frame);

    const std::string& text() const { return text_; }
    // Quiet: no delegate question, no action, no notification.
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    const std::optional<AttributedString>& attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(std::optional<AttributedString> placeholder);

    std::weak_ptr<TextFieldDelegate> delegate;
    const Font& font() const { return font_; }
    void setFont(Font value) { setDrawn(font_, std::move(value)); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color value) { setDrawn(textColor_, std::move(value)); }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment value) { setDrawn(textAlignment_, value); }
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle value) { setDrawn(borderStyle_, value); }
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode value) { setDrawn(clearButtonMode_, value); }
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode value) { setDrawn(leftViewMode_, value); }
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode value) { setDrawn(rightViewMode_, value); }
    bool isSecureTextEntry() const { return secureTextEntry_; }
    void setSecureTextEntry(bool value) { setDrawn(secureTextEntry_, value); }
    bool clearsOnBeginEditing = false;
    int keyboardType = 0;
    int returnKeyType = 0;
    // The input language the keyboard reports ("emoji" on the emoji keyboard).
    std::string primaryLanguage = "zh-Hans";

    const ViewPtr& leftView() const { return leftView_; }
    void setLeftView(ViewPtr view);
    const ViewPtr& rightView() const { return rightView_; }
    void setRightView(ViewPtr view);
    bool isClearButtonVisible() const;
    // The text's inset from a bordered field's edges, and the clear button's size.
    static constexpr double kTextPadding = 7;
    static constexpr double kClearButtonSize = 15;
    // Where the clear button sits, in the field's coordinates: at the right
    // end of the text area, left of a right view (drawn there, tapped there).
    Rect clearButtonRect() const;

    bool isEditing() const { return isFirstResponder(); }

    // --- typing (the keyboard's input API)
    // Types the text at the insertion point; "\n" is the return key.
    void insertText(const std::string& text);
    // Removes the whole character before the insertion point.
    void deleteBackward();
    // The insertion point in UTF-16 units: the end of the text until moved,
    // and again whenever code sets the text.
    std::size_t cursorPosition() const;
    // One whole character back or forward (the arrow keys).
    void moveCursorBackward();
    void moveCursorForward();
    // Types a replacement for a range (what an input method does).
    bool replaceRange(Range range, const std::string& replacement);
    // The clear button's tap.
    void clearText();

    // --- responder
    bool canBecomeFirstResponder() const override;
    bool canResignFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool usesKeyboard() const override { return true; }

    // Dots for secure entry; the placeholder when empty.
    std::string visibleText() const override;
    std::string displayedText() const;
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    Font font_ = Font::systemFontOfSize(17);
    Color textColor_ = Color::blackColor();
    TextAlignment textAlignment_ = TextAlignment::Natural;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
    bool secureTextEntry_ = false;
    std::shared_ptr<TextField> me();
    bool showsInMode(TextFieldViewMode mode) const;
    void textChangedByTyping();
    void pressReturn();

    std::string text_;
    std::size_t cursor_ = std::string::npos;  // npos: the end
    std::string placeholder_;
    std::optional<AttributedString> attributedPlaceholder_;
    ViewPtr leftView_;
    ViewPtr rightView_;
};

}  // namespace ui
