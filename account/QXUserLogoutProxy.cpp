#include "account/QXUserLogoutProxy.h"

#include "account/QXUserLoginProxy.h"
#include "account/QXUserSessionStore.h"
#include "core/NavigationAccess.h"
#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "core/WQClient.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HTTPCookieStorage.h"

QD_REGISTER_CLASS(QXUserLogoutProxy);

void QXUserLogoutProxy::userLogout() {
    // Sent before anything is removed, so it carries the session's token;
    // the local session goes whatever the server answers.
    ServerRequest{"up5/user/logout"}.send();
    removeCurUserData();
}

void QXUserLogoutProxy::removeCurUserData() {
    removeSessionEntries();
    forgetLoginProxyRecord();
    showLoginOverFirstScreen();
}

void QXUserLogoutProxy::removeSessionEntries() {
    QXUserSessionStore::removeSession();
    // Cookies the server set for this session must not go out with the next user's requests.
    net::HTTPCookieStorage::shared().deleteAllCookies();
}

void QXUserLogoutProxy::forgetLoginProxyRecord() {
    auto login = WQClient::getInstance()->retrieveProxyAs<QXUserLoginProxy>("QXUserLoginProxy");
    if (!login) return;
    // Parsed again from the (now empty) store on the next read.
    login->mUserDataModel = nullptr;
    login->mIsNeedUpdate = false;
}

void QXUserLogoutProxy::showLoginOverFirstScreen() {
    auto access = NavigationAccess::current();
    auto navigation = access ? access->curNavigationController() : nullptr;
    if (!navigation || navigation->viewControllers().empty()) return;
    auto login = screens::instantiate("Main", "YVLoginViewController");
    if (!login) return;
    navigation->setViewControllers({navigation->viewControllers().front(), login}, true);
}
