/*
 * Base for the account forms. It tracks the field being edited, ends editing on a background
 * touch, and observes text changes only while the screen is shown. It lets a form have one request
 * out at a time. Subclasses set observesTextChanges before appearing to turn off the `change`
 * feedback.
 */
#include "account/YVAccountFormViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OwnerBound.h"

QD_REGISTER_CLASS(YVAccountFormViewController);

YVAccountFormViewController::~YVAccountFormViewController() {
    // Also removes an observation still registered when the form goes away without disappearing.
    fnd::NotificationCenter::defaultCenter().removeObserver(this);
}

void YVAccountFormViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // Content starts below the bars rather than under them.
    edgesForExtendedLayout = ui::RectEdge::None;
}

void YVAccountFormViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Checked on every appearance, so a subclass must set the flag before the screen first
    // appears.
    if (!observesTextChanges) return;
    fnd::NotificationCenter::defaultCenter().addObserver(self<YVAccountFormViewController>(),
                                                         ui::TextField::kTextDidChangeNotification,
                                                         &YVAccountFormViewController::change);
}

void YVAccountFormViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    // Pairs with the add on appearing, so repeated appearances never register twice.
    fnd::NotificationCenter::defaultCenter().removeObserver(this);
}

void YVAccountFormViewController::touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) {
    // Skipped when the view is not loaded, so a touch never forces it to load.
    if (auto root = viewIfLoaded()) root->endEditing(true);
    ui::ViewController::touchesBegan(touches, event);
}

bool YVAccountFormViewController::textFieldShouldBeginEditing(const std::shared_ptr<ui::TextField>& textField) {
    currentField = textField;
    return true;
}

bool YVAccountFormViewController::textFieldShouldReturn(const std::shared_ptr<ui::TextField>&) {
    if (auto field = currentField.lock()) field->resignFirstResponder();
    return true;
}

std::string YVAccountFormViewController::textOf(const std::weak_ptr<ui::TextField>& field) {
    auto strong = field.lock();
    return strong ? strong->text() : std::string();
}

void YVAccountFormViewController::sendOnce(const ServerRequest& request,
                                           std::function<void(const ServerAnswer&)> answered) {
    // No pass means a request is already out: the call does nothing and `answered` is dropped.
    auto pass = sends_.take();
    if (!pass) return;
    // The pass rides with the answer and is given back when it lands; `answered` is bound to this
    // form so it is skipped once the form is gone.
    request.send(OneSendAtATime::landing<const ServerAnswer&>(
        std::move(pass), fnd::bindToOwner<const ServerAnswer&>(this, std::move(answered))));
}
