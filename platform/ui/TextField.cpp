/*
 * Implements a one-line text field. Typing goes insertText or deleteBackward, then replaceRange,
 * then textChangedByTyping, and each text change asks the delegate before it happens. Focus
 * changes go through becomeFirstResponder and the did-become or did-resign hooks, which send
 * control events, tell the delegate and post notifications. text_ and cursor_ are shared by all of
 * these. cursor_ is read only through cursorPosition, which clamps it to the current text.
 */
#include "platform/ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/TextBuffer.h"
#include "platform/ui/TextMeasure.h"

QD_REGISTER_CLASS_AS(ui::TextField, "TextField");

namespace ui {

// The delegate's defaults are what the platform does without a delegate.
bool TextFieldDelegate::textFieldShouldBeginEditing(const std::shared_ptr<TextField>&) { return true; }
void TextFieldDelegate::textFieldDidBeginEditing(const std::shared_ptr<TextField>&) {}
bool TextFieldDelegate::textFieldShouldEndEditing(const std::shared_ptr<TextField>&) { return true; }
void TextFieldDelegate::textFieldDidEndEditing(const std::shared_ptr<TextField>&) {}
bool TextFieldDelegate::textField_shouldChangeCharactersInRange_replacementString(const std::shared_ptr<TextField>&,
                                                                                  Range, const std::string&) {
    return true;
}
bool TextFieldDelegate::textFieldShouldClear(const std::shared_ptr<TextField>&) { return true; }
bool TextFieldDelegate::textFieldShouldReturn(const std::shared_ptr<TextField>&) { return true; }

TextField::TextField() = default;

TextField::TextField(const Rect& frame) : Control(frame) {}

// Views hold themselves through selfPtr; this casts that pointer to the field's own type for
// delegate calls and notifications.
std::shared_ptr<TextField> TextField::me() { return std::static_pointer_cast<TextField>(selfPtr()); }

void TextField::setText(std::string text) {
    text_ = std::move(text);
    // npos places the insertion point at the end of whatever text is set.
    cursor_ = std::string::npos;
    setNeedsDisplay();
}

void TextField::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    attributedPlaceholder_.reset();
    setNeedsDisplay();
}

void TextField::setAttributedPlaceholder(std::optional<AttributedString> placeholder) {
    // The attributed placeholder's characters are also kept as the plain placeholder, which
    // visibleText and sizeThatFits read.
    placeholder_ = placeholder ? placeholder->string() : std::string();
    attributedPlaceholder_ = std::move(placeholder);
    setNeedsDisplay();
}

void TextField::setLeftView(ViewPtr view) {
    // The old view leaves the hierarchy before it is replaced, so it does not stay on screen.
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = std::move(view);
    if (leftView_) addSubview(leftView_);
    setNeedsLayout();
}

void TextField::setRightView(ViewPtr view) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = std::move(view);
    if (rightView_) addSubview(rightView_);
    setNeedsLayout();
}

bool TextField::showsInMode(TextFieldViewMode mode) const {
    switch (mode) {
    case TextFieldViewMode::Always: return true;
    case TextFieldViewMode::WhileEditing: return isEditing();
    case TextFieldViewMode::UnlessEditing: return !isEditing();
    case TextFieldViewMode::Never: return false;
    }
    return false;
}

bool TextField::isClearButtonVisible() const { return !text_.empty() && showsInMode(clearButtonMode_); }

// Example: in a bordered field 200 wide, right is 193; a visible right view starting at x 170
// moves it to 170, so the button's x is 155 and it is centred vertically.
Rect TextField::clearButtonRect() const {
    const Rect b = bounds();
    double right = b.maxX() - (borderStyle() == TextBorderStyle::None ? 0 : kTextPadding);
    if (rightView_ && !rightView_->isHidden()) right = std::min(right, rightView_->frame().minX());
    return {right - kClearButtonSize, b.midY() - kClearButtonSize / 2, kClearButtonSize, kClearButtonSize};
}

// Side views keep their own sizes and are pinned to the left or right edge and centred vertically.
// Their visibility depends on editing state, which is why the focus hooks call setNeedsLayout.
void TextField::layoutSubviews() {
    Rect b = bounds();
    if (leftView_) {
        Size s = leftView_->frame().size;
        leftView_->setFrame({0, (b.height() - s.height) / 2, s.width, s.height});
        leftView_->setHidden(!showsInMode(leftViewMode_));
    }
    if (rightView_) {
        Size s = rightView_->frame().size;
        rightView_->setFrame({b.width() - s.width, (b.height() - s.height) / 2, s.width, s.height});
        rightView_->setHidden(!showsInMode(rightViewMode_));
    }
}

// --- typing

bool TextField::replaceRange(Range range, const std::string& replacement) {
    // On a veto the text stays as it was and false is returned, so callers leave the cursor
    // unmoved.
    if (auto d = delegate.lock();
        d && !d->textField_shouldChangeCharactersInRange_replacementString(me(), range, replacement)) {
        return false;
    }
    text_ = TextBuffer::replacing(text_, range, replacement);
    textChangedByTyping();
    return true;
}

void TextField::insertText(const std::string& text) {
    // A bare newline is the return key and is never inserted.
    if (text == "\n") return pressReturn();
    std::size_t at = cursorPosition();
    // The cursor advances by the inserted UTF-16 length: at 3, typing a 2-unit emoji puts it at 5.
    if (replaceRange({at, 0}, text)) cursor_ = at + fnd::text::utf16Length(text);
}

void TextField::deleteBackward() {
    Range character = TextBuffer::characterRangeBefore(text_, cursorPosition());
    // At the start of the text the range is empty, so nothing is removed and the delegate is not
    // asked.
    if (character.length > 0 && replaceRange(character, "")) cursor_ = character.location;
}

std::size_t TextField::cursorPosition() const { return std::min(cursor_, fnd::text::utf16Length(text_)); }

void TextField::moveCursorBackward() {
    cursor_ = TextBuffer::cursorBefore(text_, cursorPosition());
    setNeedsDisplay();
}

void TextField::moveCursorForward() {
    cursor_ = TextBuffer::cursorAfter(text_, cursorPosition());
    setNeedsDisplay();
}

void TextField::clearText() {
    // The delegate is asked even when the field is already empty.
    if (auto d = delegate.lock(); d && !d->textFieldShouldClear(me())) return;
    if (text_.empty()) return;
    text_.clear();
    textChangedByTyping();
}

void TextField::textChangedByTyping() {
    // A strong reference keeps the field alive while action targets and observers run, even if one
    // of them removes it.
    auto keep = me();
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvent::EditingChanged);
    fnd::NotificationCenter::defaultCenter().post(kTextDidChangeNotification, keep);
}

void TextField::pressReturn() {
    auto keep = me();
    if (auto d = delegate.lock()) d->textFieldShouldReturn(keep);
    sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
}

// --- responder

bool TextField::canBecomeFirstResponder() const { return isEnabled() && !isHidden(); }

bool TextField::canResignFirstResponder() const {
    auto d = delegate.lock();
    return !d || d->textFieldShouldEndEditing(std::static_pointer_cast<TextField>(selfPtr()));
}

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto d = delegate.lock(); d && !d->textFieldShouldBeginEditing(me())) return false;
    return Control::becomeFirstResponder();
}

void TextField::didBecomeFirstResponder() {
    auto keep = me();
    // This clear is quiet: no delegate question, no EditingChanged. A stale cursor_ is clamped by
    // cursorPosition.
    if (clearsOnBeginEditing) text_.clear();
    setNeedsLayout();
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvent::EditingDidBegin);
    if (auto d = delegate.lock()) d->textFieldDidBeginEditing(keep);
    fnd::NotificationCenter::defaultCenter().post(kTextDidBeginEditingNotification, keep);
}

void TextField::didResignFirstResponder() {
    auto keep = me();
    setNeedsLayout();
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvent::EditingDidEnd);
    if (auto d = delegate.lock()) d->textFieldDidEndEditing(keep);
    fnd::NotificationCenter::defaultCenter().post(kTextDidEndEditingNotification, keep);
}

void TextField::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    Control::touchesEnded(touches, event);
    // Control handles the touch first; a touch that ends outside the bounds does nothing more.
    if (touches.empty()) return;
    const Point at = touches.front()->locationInView(selfPtr());
    if (!bounds().contains(at)) return;
    // A tap on the clear button (a little larger than drawn, as a finger is) empties the field.
    if (isClearButtonVisible() && clearButtonRect().insetBy(-8, -8).contains(at)) {
        clearText();
        return;
    }
    // Any other tap inside starts editing.
    becomeFirstResponder();
}

std::string TextField::displayedText() const {
    if (!secureTextEntry_) return text_;
    std::string dots;
    // One dot per UTF-16 unit, so an emoji made of a surrogate pair shows two dots.
    for (std::size_t i = fnd::text::utf16Length(text_); i > 0; --i) dots += "\u2022";
    return dots;
}

std::string TextField::visibleText() const { return text_.empty() ? placeholder_ : displayedText(); }

Size TextField::sizeThatFits(Size size) const {
    // Example: a text 80.3 wide in a bordered field gives width max(size.width, 81) and height
    // ceil(max(text height, line height)) plus 12.
    Size text = TextMeasure::singleLineSize(text_.empty() ? placeholder_ : displayedText(), font_);
    double height = std::ceil(std::max(text.height, font_.lineHeight()));
    return {std::max(size.width, std::ceil(text.width)), height + (borderStyle_ == TextBorderStyle::None ? 0 : 12)};
}

}  // namespace ui
