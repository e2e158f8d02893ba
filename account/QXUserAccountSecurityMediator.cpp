/*
 * Leads the phone binding through notifications dispatched by a static table. State is shared
 * between steps: handOver sets mBindBehaviorType and merges the hand-over body into mOrderInfoMap,
 * which resumeSignUp later reads. confirmBind keeps its body in mBindInfoMap, so the take-over
 * alert's "continue" can bind with it. The SMS countdown is a one-second mission on
 * mUQMissionMaster that counts in the process-wide gTickCount. The bind and password sends are
 * each guarded by a OneSendAtATime, whose pass must land before the next send can take one.
 * initializeMediator must run first, because the countdown code uses mUQMissionMaster without a
 * null check.
 */
#include "account/QXUserAccountSecurityMediator.h"

#include "account/QXAccountSecurityScreens.h"
#include "core/NavigationAccess.h"
#include "core/QXMocksSharedNotifications.h"
#include "core/QXSimpleAPI.h"
#include "core/ScreenFactory.h"
#include "core/TextFields.h"
#include "core/WQClient.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBoundAnswer.h"
#include "shell/QXUScreen.h"

QD_REGISTER_CLASS(QXUserAccountSecurityMediator);

namespace {

constexpr const char* kActiveLogout = "kUserActiveLogoutNotification";
constexpr const char* kUnactiveLogout = "kUserUnactiveLogoutNotification";
constexpr const char* kHandOver = kPushToUserUserBindTelphoneNumberVcNotification;
constexpr const char* kBind = "kPushToUserSetUpNewPasswordVcNotification";
constexpr const char* kCode = "kRequestBindVertifyCodeNotification";
constexpr const char* kPassword = "kSetUpNewPhonePasswordNotification";
constexpr const char* kStoryboard = "QXUserAccountSecurity";
constexpr const char* kCodeTitle = "获取验证码";
constexpr double kCodeButtonWidth = 84;
constexpr int kCountdownTicks = 60;

// One counter for the whole process: only one countdown runs at a time.
int gTickCount = 0;

std::shared_ptr<ui::NavigationController> currentNavigation() {
    auto navigation = NavigationAccess::current();
    return navigation ? navigation->curNavigationController() : nullptr;
}

void push(const std::shared_ptr<ui::ViewController>& screen) {
    auto navigation = currentNavigation();
    if (navigation && screen) navigation->pushViewController(screen, true);
}

}  // namespace

// Stopping the scheduler here means no tick arrives for a mediator being destroyed.
QXUserAccountSecurityMediator::~QXUserAccountSecurityMediator() {
    if (mUQMissionMaster) mUQMissionMaster->stop();
}

// The two maps start as empty dictionaries, so later reads and mutableDictionary calls work on a
// dictionary.
void QXUserAccountSecurityMediator::initializeMediator() {
    mUQMissionMaster = std::make_shared<UQMissionMaster>();
    mOrderInfoMap = fnd::Value(fnd::Dictionary{});
    mBindInfoMap = fnd::Value(fnd::Dictionary{});
}

// Only the last registered mission is removed; requestCode keeps at most one registered at a time.
void QXUserAccountSecurityMediator::onRemove() {
    if (!mUQMissionMaster) return;
    mUQMissionMaster->removeMission(mLastMissionName);
    mUQMissionMaster->stop();
}

const mvc::NotificationTable<QXUserAccountSecurityMediator>& QXUserAccountSecurityMediator::notifications() {
    using Self = QXUserAccountSecurityMediator;
    using Note = mvc::Notification;
    // Built once; the lambdas pass only the body on, while handOver and forgetTypedScreens take
    // the whole notification.
    static const mvc::NotificationTable<Self> table{
        {kHandOver, &Self::handOver},
        {kBind, [](Self& self, const Note& note) { self.confirmBind(note.body()); }},
        {kCode, [](Self& self, const Note& note) { self.requestCode(note.body()); }},
        {kPassword, [](Self& self, const Note& note) { self.setUpPassword(note.body()); }},
        {kActiveLogout, &Self::forgetTypedScreens},
        {kUnactiveLogout, &Self::forgetTypedScreens},
    };
    return table;
}

// The interests are read from the same table that dispatches, so the two cannot drift apart.
std::vector<std::string> QXUserAccountSecurityMediator::listNotificationInterests() { return notifications().names(); }

void QXUserAccountSecurityMediator::handleNotification(const mvc::Notification& notification) {
    notifications().dispatch(*this, notification);
}

// The screens keep what was typed between visits, but not for the next user.
void QXUserAccountSecurityMediator::forgetTypedScreens() {
    mBindVc.reset();
    mPasswordVc.reset();
}

int QXUserAccountSecurityMediator::tickCount() { return gTickCount; }

std::shared_ptr<QXUserAccountSecurityProxy> QXUserAccountSecurityMediator::proxy() const {
    return WQClient::getInstance()->retrieveProxyAs<QXUserAccountSecurityProxy>("QXUserAccountSecurityProxy");
}

// Made once from the storyboard and kept, so what was typed survives between visits until
// forgetTypedScreens resets it.
std::shared_ptr<QXUserBindPhoneViewController> QXUserAccountSecurityMediator::fetchBindVc() {
    if (!mBindVc) {
        mBindVc = screens::instantiate<QXUserBindPhoneViewController>(kStoryboard, "QXUserBindPhoneViewController");
    }
    return mBindVc;
}

std::shared_ptr<QXUserSetUpNewPasswordViewController> QXUserAccountSecurityMediator::fetchPasswordVc() {
    if (!mPasswordVc) {
        mPasswordVc = screens::instantiate<QXUserSetUpNewPasswordViewController>(
            kStoryboard, "QXUserSetUpNewPasswordViewController");
    }
    return mPasswordVc;
}

void QXUserAccountSecurityMediator::handOver(const mvc::Notification& notification) {
    // The notification's type becomes an integer; 1 sends resumeSignUp down the order path.
    mBindBehaviorType = static_cast<std::uint64_t>(fnd::Value(notification.type()).integerValue());
    push(fetchBindVc());
    // Keys of the body overwrite the same keys in mOrderInfoMap, and keys from earlier hand-overs
    // stay.
    for (const auto& [key, value] : notification.body().dictionary()) mOrderInfoMap.mutableDictionary().set(key, value);
}

void QXUserAccountSecurityMediator::requestCode(const fnd::Value& body) {
    // The mission is named after the number in "text": a phone of 13800000000 gives the name
    // "13800000000".
    std::string name = fnd::format("%ld", static_cast<long>(body["text"].integerValue()));
    // The same phone with its countdown still registered is ignored, so no second SMS goes out and
    // no second countdown starts.
    if (name == mLastMissionName && mUQMissionMaster->hasMission(name)) return;
    mUQMissionMaster->removeMission(mLastMissionName);
    mUQMissionMaster->stop();
    // The counter is shared by the process, so it is reset before the new countdown starts.
    gTickCount = 0;
    // A mission whose mediator is gone answers "stop".
    mUQMissionMaster->registerMission(
        name,
        UQMission::withBlock(fnd::bindToOwnerOr<double>(this, false, &QXUserAccountSecurityMediator::countdownTick)),
        1.0);
    mUQMissionMaster->fire();
    mLastMissionName = name;
    if (auto securityProxy = proxy()) {
        securityProxy->requestVerifyCodeWithData(
            body, fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(
                      this, [this](const std::shared_ptr<QXHttpObject>& envelope) {
                          // The countdown starts before the reply; a missing, null or empty "code"
                          // undoes it so the button can be tapped again.
                          fnd::Value code = envelope->originalData["code"];
                          if (code.isNil() || code.isNull() || code.stringValue().empty()) {
                              accountsecurity::showToast("获取验证码失败,请重试!");
                              clearCountdown();
                          }
                      }));
    }
    // Only a type 1 hand-over records the phone as the order's "contact", and only when "text" is
    // present.
    if (mBindBehaviorType == 1 && !body["text"].isNil()) mOrderInfoMap.mutableDictionary().set("contact", body["text"]);
}

// Returns true to keep ticking. At tick 1 the title shows 60 − 1 = 59 seconds left, and the width
// is the measured title plus 5. At tick 60 the title and the 84-point width are restored, the
// counter is reset and false stops the mission.
bool QXUserAccountSecurityMediator::countdownTick() {
    ++gTickCount;
    if (gTickCount >= kCountdownTicks) {
        mUQMissionMaster->stop();
        if (auto screen = mBindVc) {
            if (screen->mSMSCodeButton) screen->mSMSCodeButton->setTitle(kCodeTitle, ui::ControlState::Normal);
            screen->setSMSCodeButtonWidth(kCodeButtonWidth);
        }
        gTickCount = 0;
        return false;
    }
    if (auto screen = mBindVc) {
        std::string title = fnd::format("%ds后重新获取", kCountdownTicks - gTickCount);
        if (screen->mSMSCodeButton) screen->mSMSCodeButton->setTitle(title, ui::ControlState::Normal);
        auto size = QXSimpleAPI::getContentSizeWithText(title, ui::Font::systemFontOfSize(13), {120, 30});
        screen->setSMSCodeButtonWidth(size.width + 5);
    }
    return true;
}

void QXUserAccountSecurityMediator::clearCountdown() {
    mUQMissionMaster->stop();
    if (auto screen = mBindVc) {
        if (screen->mSMSCodeButton) screen->mSMSCodeButton->setTitle(kCodeTitle, ui::ControlState::Normal);
        screen->setSMSCodeButtonWidth(kCodeButtonWidth);
    }
    gTickCount = 0;
    mUQMissionMaster->removeMission(mLastMissionName);
}

void QXUserAccountSecurityMediator::confirmBind(const fnd::Value& body) {
    // A second confirm while the check is out would check and bind twice.
    auto pass = bindings_.take();
    if (!pass) return;
    // Kept for the take-over alert, which binds with this body if the candidate continues.
    mBindInfoMap = body;
    checkPhoneBindStatus(
        body["account"].stringValue(),
        fnd::bindToOwner<bool, const std::string&>(this, [this, body, pass](bool bound, const std::string& phone) {
            // The pass lands before bindPhoneNumber, which takes its own pass from the same guard
            // and would otherwise find none and send nothing.
            pass->land();
            if (bound) {
                showTipsWithPhoneNumber(phone);
            } else {
                bindPhoneNumber(body);
            }
        }));
}

void QXUserAccountSecurityMediator::checkPhoneBindStatus(
    const std::string& phone, std::function<void(bool bound, const std::string& phone)> callback) {
    auto securityProxy = proxy();
    if (!securityProxy) return;
    securityProxy->requestCheckBindStatusWithData(phone,
                                                  [phone, callback](const std::shared_ptr<QXHttpObject>& envelope) {
                                                      // Unknown is not "free": binding now could silently take the phone from another account.
                                                      fnd::Value status = envelope->originalData["bindStatus"];
                                                      // An invalid reply or a missing status stops here
                                                      // with a toast; the callback is not called.
                                                      if (!envelope->isValid() || status.isNil() || status.isNull()) {
                                                          accountsecurity::showToast("绑定手机号失败,请稍后重试!");
                                                          return;
                                                      }
                                                      // true means the phone is bound to another account.
                                                      if (callback) callback(status.boolValue(), phone);
                                                  });
}

void QXUserAccountSecurityMediator::showTipsWithPhoneNumber(const std::string& phone) {
    // The mediator is the alert's delegate; the cancel button comes first and "继续绑定" is the single
    // other button.
    auto alert = ui::AlertView::make(
        "温馨提示", fnd::format("%@已经绑定其他账号，继续绑定当前账号，将自动解绑之前账号，是否继续？", phone),
        std::static_pointer_cast<ui::AlertViewDelegate>(self<QXUserAccountSecurityMediator>()), "暂不绑定",
        {"继续绑定"});
    alert->tag = kTakeOverAlertTag;
    alert->show();
}

void QXUserAccountSecurityMediator::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                                                                   long buttonIndex) {
    // Only the take-over alert's second button binds, using the body kept by the last confirmBind.
    if (alertView && alertView->tag == kTakeOverAlertTag && buttonIndex == 1) bindPhoneNumber(mBindInfoMap);
}

void QXUserAccountSecurityMediator::bindPhoneNumber(const fnd::Value& bindInfo) {
    auto securityProxy = proxy();
    // A pass is taken only when the proxy exists, so a missing proxy leaves the guard free.
    auto pass = securityProxy ? bindings_.take() : nullptr;
    if (!pass) return;
    securityProxy->requestBindAccountWithData(
        bindInfo, fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(
                      this, [this, bindInfo, pass](const std::shared_ptr<QXHttpObject>& envelope) {
                          // Landing before the validity check lets a retry through after a
                          // failure.
                          pass->land();
                          if (!envelope->isValid()) {
                              accountsecurity::showToast("绑定手机号失败,请稍后重试!");
                              return;
                          }
                          onBindPhoneNumberWitgInfoMap(bindInfo);
                      }));
}

void QXUserAccountSecurityMediator::onBindPhoneNumberWitgInfoMap(const fnd::Value& infoMap) {
    auto screen = fetchPasswordVc();
    if (!screen) return;
    // The password screen shows the bound phone, or "" when "account" is absent.
    screen->setPhoneNumberString(textfields::textOrEmpty(infoMap["account"]));
    push(screen);
}

void QXUserAccountSecurityMediator::setUpPassword(const fnd::Value& password) {
    auto securityProxy = proxy();
    // A second confirm while the password is out would resume the sign-up twice.
    auto pass = securityProxy ? passwords_.take() : nullptr;
    if (!pass) return;
    securityProxy->requestBindPhonePasswdWithData(
        fnd::Value(fnd::Dictionary{{"password", password}}),
        fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(
            this, [this, pass](const std::shared_ptr<QXHttpObject>& envelope) {
                pass->land();
                if (!envelope->isValid()) {
                    accountsecurity::showToast("设置新手机密码失败,请稍后重试!");
                    return;
                }
                resumeSignUp();
            }));
}

void QXUserAccountSecurityMediator::resumeSignUp() {
    if (mBindBehaviorType == 1) {
        // A type 1 hand-over goes on to payment with everything gathered in mOrderInfoMap.
        WQClient::getInstance()->sendNotification(kGotoMocksPayNotification, mOrderInfoMap);
        return;
    }
    // Status 1 enters the exam room with the order's "model", status 0 pops back to the mock list,
    // and any other status does nothing.
    switch (mOrderInfoMap["status"].integerValue()) {
    case 1:
        WQClient::getInstance()->sendNotification(kMocksEnterTheExaminationRoomVCNotification, mOrderInfoMap["model"]);
        break;
    case 0:
        if (auto navigation = NavigationAccess::current()) {
            navigation->popToAppointViewController(
                [](const std::shared_ptr<ui::ViewController>& screen) {
                    return screen && screen->className() == "QXMocksMainTabViewController";
                },
                true);
        }
        break;
    default: break;
    }
}
