/*
 * Registers the account module's four proxies and four mediators, each under its class name except
 * the account-info proxy, and removes every proxy and mediator again when the module is removed.
 */
#include "account/QXUserConfigCenterModule.h"

QD_REGISTER_CLASS(QXUserConfigCenterModule);

void QXUserConfigCenterModule::onRegister() {
    registerProxyOfClass("QXUserLoginProxy");
    registerProxyOfClass("QXUserLogoutProxy");
    // The one proxy registered under another name than its class's.
    registerProxyOfClass("QXUserAccountInfoProxy", "kQXUserAccountInfoProxy");
    registerProxyOfClass("QXUserAccountSecurityProxy");
    registerMediatorOfClass("QXUserLoginMediator");
    registerMediatorOfClass("QXUserLogoutMediator");
    registerMediatorOfClass("QXUserAccountSecurityMediator");
    registerMediatorOfClass("QXUserRequestErrorCodeMediator");
}

void QXUserConfigCenterModule::onRemove() {
    removeAllProxy();
    removeAllMediator();
}
