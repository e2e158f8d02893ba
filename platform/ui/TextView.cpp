/*
 * Implements a multi-line text view whose text lives in a TextContent and whose insertion point is
 * cursor_, read through cursorPosition. Typing runs insertText or deleteBackward, then
 * replaceRange, and only when the view is editable. replaceRange asks the delegate, stores the
 * text, then calls did-change and posts the notification. Focus changes pass through the
 * delegate's should and did hooks. sizeThatFits measures the attributed text inside the insets and
 * line padding.
 */
#include "platform/ui/TextView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/TextBuffer.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/Touch.h"

QD_REGISTER_CLASS_AS(ui::TextView, "TextView");

namespace ui {

bool TextViewDelegate::textViewShouldBeginEditing(const std::shared_ptr<TextView>&) { return true; }
void TextViewDelegate::textViewDidBeginEditing(const std::shared_ptr<TextView>&) {}
bool TextViewDelegate::textViewShouldEndEditing(const std::shared_ptr<TextView>&) { return true; }
void TextViewDelegate::textViewDidEndEditing(const std::shared_ptr<TextView>&) {}
bool TextViewDelegate::textView_shouldChangeTextInRange_replacementText(const std::shared_ptr<TextView>&, Range,
                                                                        const std::string&) {
    return true;
}
void TextViewDelegate::textViewDidChange(const std::shared_ptr<TextView>&) {}

TextView::TextView() = default;

TextView::TextView(const Rect& frame) : View(frame) {}

// Casts the self pointer for delegate calls and notifications; const so that const methods such as
// canResignFirstResponder can use it.
std::shared_ptr<TextView> TextView::me() const { return std::static_pointer_cast<TextView>(selfPtr()); }

void TextView::setText(std::string text) {
    content_.setText(std::move(text));
    // Setting text by code moves the insertion point back to the end.
    cursor_ = std::string::npos;
    setNeedsDisplay();
}

std::string TextView::visibleText() const { return content_.text().empty() ? placeholder_ : content_.text(); }

AttributedString TextView::attributedText() const { return content_.attributed(font_, textColor_); }

void TextView::setAttributedText(AttributedString text) {
    content_.setAttributed(std::move(text));
    cursor_ = std::string::npos;
    setNeedsDisplay();
}

bool TextView::replaceRange(Range range, const std::string& replacement) {
    auto keep = me();
    if (auto d = delegate.lock(); d && !d->textView_shouldChangeTextInRange_replacementText(keep, range, replacement)) {
        return false;
    }
    // The replaced text is stored as plain text, so typing drops any attributes set through
    // setAttributedText.
    content_.setText(TextBuffer::replacing(content_.text(), range, replacement));
    setNeedsDisplay();
    // The delegate is looked up again, so a delegate released during the should-change call gets
    // no did-change.
    if (auto d = delegate.lock()) d->textViewDidChange(keep);
    fnd::NotificationCenter::defaultCenter().post(kTextDidChangeNotification, keep);
    return true;
}

void TextView::insertText(const std::string& text) {
    // A view that is not editable ignores typing, and its delegate is not asked.
    if (!editable) return;
    std::size_t at = cursorPosition();
    if (replaceRange({at, 0}, text)) cursor_ = at + fnd::text::utf16Length(text);
}

void TextView::deleteBackward() {
    if (!editable) return;
    Range character = TextBuffer::characterRangeBefore(content_.text(), cursorPosition());
    // The cursor moves to the removed character's start only when the removal was allowed.
    if (character.length > 0 && replaceRange(character, "")) cursor_ = character.location;
}

std::size_t TextView::cursorPosition() const { return std::min(cursor_, fnd::text::utf16Length(content_.text())); }

void TextView::moveCursorBackward() {
    cursor_ = TextBuffer::cursorBefore(content_.text(), cursorPosition());
    setNeedsDisplay();
}

void TextView::moveCursorForward() {
    cursor_ = TextBuffer::cursorAfter(content_.text(), cursorPosition());
    setNeedsDisplay();
}

bool TextView::canResignFirstResponder() const {
    auto d = delegate.lock();
    return !d || d->textViewShouldEndEditing(me());
}

bool TextView::becomeFirstResponder() {
    // Already focused returns true without asking the delegate a second time.
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto d = delegate.lock(); d && !d->textViewShouldBeginEditing(me())) return false;
    return View::becomeFirstResponder();
}

void TextView::didBecomeFirstResponder() {
    // Unlike a text field, gaining focus here sends no control event and posts no notification.
    if (auto d = delegate.lock()) d->textViewDidBeginEditing(me());
}

void TextView::didResignFirstResponder() {
    if (auto d = delegate.lock()) d->textViewDidEndEditing(me());
}

void TextView::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    // An editable view takes the tap as a request for focus and does not pass the touch to View.
    if (editable) {
        becomeFirstResponder();
        return;
    }
    View::touchesEnded(touches, event);
}

Size TextView::sizeThatFits(Size size) const {
    double padding = textContainerInset_.left + textContainerInset_.right + 2 * kLineFragmentPadding;
    // A width of 0 or less measures without a width limit.
    double width = size.width > 0 ? std::max(0.0, size.width - padding) : 0;
    Size text = TextMeasure::boundingSize(attributedText(), font_, {width, TextMeasure::kUnlimited});
    double height = std::max(text.height, font_.lineHeight());
    // Example: width 320 with the default insets measures at 310, then adds 16 to the height and
    // rounds it up; with no width, the result is ceil(text width + 10).
    return {size.width > 0 ? size.width : std::ceil(text.width + padding),
            std::ceil(height + textContainerInset_.top + textContainerInset_.bottom)};
}

}  // namespace ui
