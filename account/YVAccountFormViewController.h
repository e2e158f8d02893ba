// What the older account forms (registration, recovery, password change)
// share: the field being edited (Return ends its editing), a touch on the
// background ends editing, and, for the forms that give live feedback, a
// `change` on every typed change while the screen shows
// ("UITextFieldTextDidChangeNotification" of any field). A form sends one
// request at a time: while it is out, the form's button does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/OneSendAtATime.h"
#include "core/ServerRequest.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

class YVAccountFormViewController : public ui::ViewController, public ui::TextFieldDelegate {
public:
    ~YVAccountFormViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;

    bool textFieldShouldBeginEditing(const std::shared_ptr<ui::TextField>& textField) override;
    bool textFieldShouldReturn(const std::shared_ptr<ui::TextField>& textField) override;

    // Live feedback for the field being edited; nothing by default.
    virtual void change() {}

    // The field's text; "" when the field is gone.
    static std::string textOf(const std::weak_ptr<ui::TextField>& field);

protected:
    // Whether the form's request is out: its button then does nothing.
    bool sending() const { return sends_.isOut(); }
    // Sends the form's request; `answered` runs while the form lives.
    void sendOnce(const ServerRequest& request, std::function<void(const ServerAnswer&)> answered);

    // Whether `change` follows the typing while the screen shows.
    bool observesTextChanges = true;
    std::weak_ptr<ui::TextField> currentField;

private:
    OneSendAtATime sends_;
};
