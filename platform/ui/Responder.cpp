/*
 * Keeps the process's one first responder in a weak slot, so a destroyed responder loses the focus
 * without resigning. Focus moves through becomeFirstResponder and resignFirstResponder, and each
 * change is followed by a keyboard update. The touch methods pass touches to the next responder.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/Keyboard.h"

namespace ui {

namespace {
std::weak_ptr<Responder>& firstResponderSlot() {
    // The slot is weak: holding the focus does not keep a responder alive.
    static std::weak_ptr<Responder> slot;
    return slot;
}

// Set while the focus passes from one responder to another, so that the
// keyboard follows the outcome rather than the step in between.
bool gHandingOver = false;

void keyboardFollowsFocus() {
    // During a hand-over the old responder's resign would end editing just before the new one
    // begins; skipping it leaves only the final update.
    if (gHandingOver) return;
    auto current = Responder::currentFirstResponder();
    if (current && current->usesKeyboard()) {
        Keyboard::inputDidBeginEditing();
    } else {
        Keyboard::inputDidEndEditing();
    }
}
}  // namespace

std::shared_ptr<Responder> Responder::currentFirstResponder() { return firstResponderSlot().lock(); }

bool Responder::isFirstResponder() const { return currentFirstResponder().get() == this; }

bool Responder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto current = currentFirstResponder()) {
        // If the current responder refuses, the focus stays with it. The flag is cleared before
        // returning either way.
        gHandingOver = true;
        bool resigned = current->resignFirstResponder();
        gHandingOver = false;
        if (!resigned) return false;
    }
    // The slot is set before didBecomeFirstResponder, so isFirstResponder is true inside that
    // hook.
    firstResponderSlot() = self<Responder>();
    didBecomeFirstResponder();
    keyboardFollowsFocus();
    return true;
}

bool Responder::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (!canResignFirstResponder()) return false;
    forceResignFirstResponder();
    return true;
}

void Responder::forceResignFirstResponder() {
    if (!isFirstResponder()) return;
    // The slot is cleared before didResignFirstResponder, so inside it this responder no longer
    // holds the focus.
    firstResponderSlot().reset();
    didResignFirstResponder();
    keyboardFollowsFocus();
}

void Responder::touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    if (auto next = nextResponder()) next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    if (auto next = nextResponder()) next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    if (auto next = nextResponder()) next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}

}  // namespace ui
