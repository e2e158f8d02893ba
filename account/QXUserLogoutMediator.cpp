/*
 * Both logout notifications take the same road, userLogout on the logout proxy, which notifies the
 * server and clears the local session.
 */
#include "account/QXUserLogoutMediator.h"

#include "account/QXUserLogoutProxy.h"
#include "core/WQClient.h"

QD_REGISTER_CLASS(QXUserLogoutMediator);

namespace {

constexpr const char* kActiveLogout = "kUserActiveLogoutNotification";
constexpr const char* kUnactiveLogout = "kUserUnactiveLogoutNotification";

}  // namespace

std::vector<std::string> QXUserLogoutMediator::listNotificationInterests() { return {kActiveLogout, kUnactiveLogout}; }

void QXUserLogoutMediator::handleNotification(const mvc::Notification& notification) {
    // Any other name is ignored. When no logout proxy is registered, nothing happens.
    if (notification.name() != kActiveLogout && notification.name() != kUnactiveLogout) return;
    if (auto proxy = WQClient::getInstance()->retrieveProxyAs<QXUserLogoutProxy>("QXUserLogoutProxy"))
        proxy->userLogout();
}
