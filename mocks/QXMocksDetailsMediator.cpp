/*
 * Answers the mock module's notifications for a mock's detail, sign-up, results and share through
 * one static table. It keeps a single detail screen and a single sign-up form, each made with the
 * first mock and given each later mock in place. The sign-up, results and detail handlers do
 * nothing when the body holds no online mock. A free sign-up builds its order from the bound phone
 * and sends it to payment, or keeps it in mOrderInfodict so the bind alert can hand it on. show
 * pushes a kept screen only when it is not in the navigation stack yet.
 */
#include "mocks/QXMocksDetailsMediator.h"

#include <algorithm>

#include "core/CurrentUserInfo.h"
#include "core/NavigationAccess.h"
#include "core/QXSimpleAPI.h"
#include "core/ScreenFactory.h"
#include "core/WQClient.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/payment/QXMocksOrderRequest.h"
#include "platform/foundation/Dispatch.h"

QD_REGISTER_CLASS(QXMocksDetailsMediator);

namespace {

// Empty text when there is no current user.
std::string boundPhone() {
    auto user = CurrentUserInfo::current();
    return user ? user->telphone() : std::string();
}

// The online mock a notification carries; nothing is done without one.
std::shared_ptr<QXOnlineMockModel> mockIn(const mvc::Notification& notification) {
    return notification.body().objectAs<QXOnlineMockModel>();
}

}  // namespace

// Built once, on the first call, and shared by every instance; each entry is handed the instance,
// so the lambdas capture nothing.
const mvc::NotificationTable<QXMocksDetailsMediator>& QXMocksDetailsMediator::notifications() {
    using Self = QXMocksDetailsMediator;
    using Note = mvc::Notification;
    static const mvc::NotificationTable<Self> table{
        {kOnlineMockUMShareNotification, [](Self& self, const Note& note) { self.sharePicker_->open(note.body()); }},
        {kPushToMocksSignUpVCNotification,
         [](Self& self, const Note& note) {
             if (auto mock = mockIn(note)) self.signUp(mock);
         }},
        {kPushToViewTranscriptsVCNotification,
         [](Self&, const Note& note) {
             if (auto mock = mockIn(note))
                 WQClient::getInstance()->sendNotification(kPushToOnlineMockExamResultsVCNotification,
                                                           fnd::Value(mock->questionSubjectId));
         }},
        {kPushToOnlineMockDetailVcNotification,
         [](Self& self, const Note& note) {
             auto mock = mockIn(note);
             if (!mock) return;
             // fetchDetailsVC either makes the screen or gives the kept one the new mock and calls
             // readFromNow, before show decides whether to push it, go back to it, or refill it on
             // top.
             auto details = self.fetchDetailsVC(mock);
             show(details, true, [details] { details->refill(); });
         }},
    };
    return table;
}

std::vector<std::string> QXMocksDetailsMediator::listNotificationInterests() { return notifications().names(); }

void QXMocksDetailsMediator::handleNotification(const mvc::Notification& notification) {
    notifications().dispatch(*this, notification);
}

// Drops the view component and both kept screens, so nothing holds them once the mediator is
// removed; a later fetch makes them anew.
void QXMocksDetailsMediator::onRemove() {
    setViewComponent(nullptr);
    _mpOnlineMockDeatilsVC.reset();
    _mpSignUpVC.reset();
}

std::shared_ptr<QXOnlineMockDetailsViewController> QXMocksDetailsMediator::fetchDetailsVC(
    const std::shared_ptr<QXOnlineMockModel>& model) {
    if (!_mpOnlineMockDeatilsVC) {
        _mpOnlineMockDeatilsVC = QXOnlineMockDetailsViewController::initWithModel(model);
    } else {
        _mpOnlineMockDeatilsVC->setMOnlineMockModel(model);
        _mpOnlineMockDeatilsVC->readFromNow();
    }
    return _mpOnlineMockDeatilsVC;
}

std::shared_ptr<QXOnlineSiguUpViewController> QXMocksDetailsMediator::fetchSingUpVC(
    const std::shared_ptr<QXOnlineMockModel>& model) {
    // The form is made with the first mock; later mocks replace its model instead of making
    // another form.
    if (!_mpSignUpVC) _mpSignUpVC = QXOnlineSiguUpViewController::initWithModel(model);
    else _mpSignUpVC->setMOnlineMockModel(model);
    // Cleared on every fetch, new or reused, so a reused form does not keep the flag from its last
    // use.
    _mpSignUpVC->showResultView = false;
    setViewComponent(_mpSignUpVC);
    return _mpSignUpVC;
}

void QXMocksDetailsMediator::signUp(const std::shared_ptr<QXOnlineMockModel>& model) {
    // A price below 1 counts as free: price 0 or 0.5 pushes the form without animation and orders
    // at once, while price 1 pushes it animated and orders nothing here.
    const bool free = model->price < 1;
    auto form = fetchSingUpVC(model);
    show(form, !free, [form] { form->refill(); });
    // A free mock's order goes at once, from the form: once the push has
    // put it on show, so that its "报名中..." belongs to the form.
    if (free) fnd::dispatchAsyncMain(this, [this, model] { checkBind(model); });
}

void QXMocksDetailsMediator::checkBind(const std::shared_ptr<QXOnlineMockModel>& model) {
    const std::string phone = boundPhone();
    // Stored before the phone check, so that the bind alert's button later forwards this same
    // order.
    mOrderInfodict = QXMocksOrderRequest::body(phone, QXMocksOrderRequest::Free, model);
    // A valid phone sends the order straight to payment, with no alert.
    if (QXSimpleAPI::checkMobileNumber(phone)) {
        WQClient::getInstance()->sendNotification(kGotoMocksPayNotification, mOrderInfodict);
        return;
    }
    auto alert =
        ui::AlertView::make("温馨提示", "你需要绑定手机号才能报名，立即去绑定",
                            std::static_pointer_cast<ui::AlertViewDelegate>(self<QXMocksDetailsMediator>()), "去绑定");
    // The tag lets the delegate callback tell this alert apart from any other alert it receives.
    alert->tag = kBindAlertTag;
    alert->show();
}

void QXMocksDetailsMediator::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long) {
    // Only the bind alert, known by its tag, acts; the stored order then goes to phone binding
    // with type "1".
    if (!alertView || alertView->tag != kBindAlertTag) return;
    WQClient::getInstance()->sendNotification(kPushToUserUserBindTelphoneNumberVcNotification, mOrderInfodict, "1");
}

void QXMocksDetailsMediator::show(const std::shared_ptr<ui::ViewController>& screen, bool animated,
                                  const std::function<void()>& refill) {
    // With no navigation or no controller, nothing is shown and the refill does not run.
    auto navigation = NavigationAccess::current();
    auto controller = navigation ? navigation->curNavigationController() : nullptr;
    if (!controller) return;
    const auto& stack = controller->viewControllers();
    if (std::find(stack.begin(), stack.end(), screen) == stack.end()) {
        controller->pushViewController(screen, animated);
        return;
    }
    // Already in the stack: gone back to, never pushed twice; on top it shows its new mock at once.
    if (controller->topViewController() == screen) refill();
    else controller->popToViewController(screen, animated);
}
