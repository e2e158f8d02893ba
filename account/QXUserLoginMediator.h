// The screen-side half of login. The login screen sends facade
// notifications; this mediator shows the loading box on the navigation
// controller's view, calls the login proxy, runs the QQ, WeChat and Sina
// Weibo logins through the share service's authorisation and platform user
// information, and, once a login has succeeded, leaves the login screen:
// popped, or replaced by the exam-region chooser when the user has chosen no
// region yet ("provinceCount" 0 or absent).
//
// Heard: "kForNormalLoginNotification" ({"uName", "password"}),
// "kForUserQQLoginNotification", "kForUserWXLoginNotification",
// "kForUserSinaLoginNotification", "kForChooseExaminationDistrictNotification"
// (nothing to do). A refused authorisation ends quietly; a failed user
// information request or a failed login shows a toast; a refused password
// (994–996) is told by the error-code mediator's alert.
//
// Registered on the facade under its class name, without a view component.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/QXUserLoginProxy.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/NotificationTable.h"

class QXUserLoginMediator : public mvc::Mediator {
public:
    // The analytics page of each platform's authorisation, by platform name.
    fnd::Dictionary mPageViewIdMap;

    void initializeMediator() override;
    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;

    // Password login with the body {"uName", "password"}.
    void userNormalLogin(const fnd::Value& body);
    // Authorises at the platform ("qq", "wxsession", "sina"), fetches the
    // platform user's information, then logs in with it.
    void thirdPartyLoginWithType(const std::string& platform);
    // Keeps the parameters in the user defaults and sends the social login.
    void thirdPartyLogin(const fnd::Value& parameters);

    // The social login's parameters {"thirdPartyType" "2", "thirdPartyId",
    // "nickname", "sex", "iconName"} from a platform user's information;
    // nothing when the information lacks "uid", "screen_name" or
    // "profile_image_url".
    static fnd::Value thirdPartyParameters(const std::string& platform, const fnd::Value& userInfo);

private:
    // Each notification heard and what it does.
    static const mvc::NotificationTable<QXUserLoginMediator>& notifications();
    static QXUserLoginProxy::Completion afterLogin();
    static void leaveLoginScreen(const std::shared_ptr<QXHttpObject>& result);
};
