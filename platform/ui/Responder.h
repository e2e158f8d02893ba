// The responder chain: objects that take touches and can hold the focus
// ("first responder"). A view's next responder is its view controller when it
// is a controller's root view, else its superview; the chain ends at the
// window (ui-screens' Window and ViewController extend it).
//
// There is one first responder at a time in the process (one UI thread, one
// key window). Text inputs becoming or leaving it raise the keyboard
// notifications (Keyboard.h).
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Object.h"

namespace ui {

class Touch;
class Event;
using TouchSet = std::vector<std::shared_ptr<Touch>>;

class Responder : public fnd::Object {
public:
    // The next object up the chain, or nothing at its end.
    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // Takes the focus from the current first responder (which must agree to
    // resign). False when this one cannot take it.
    virtual bool becomeFirstResponder();
    // Gives the focus up. False when this one refuses or does not hold it.
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Gives the focus up even when this responder would refuse (endEditing with force).
    void forceResignFirstResponder();
    // Text inputs say yes: the keyboard shows while one holds the focus.
    virtual bool usesKeyboard() const { return false; }
    // The object holding the focus now, if any.
    static std::shared_ptr<Responder> currentFirstResponder();

    // Touch handling; the defaults pass the touches up the chain.
    virtual void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event);
    virtual void touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event);
    virtual void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event);
    virtual void touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event);

protected:
    // Called after the focus arrived here / left here.
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}
};

}  // namespace ui
