/*
 * Finds the proxy by name; null when it is not a CurrentUserInfo.
 */
#include "core/CurrentUserInfo.h"

#include "core/WQClient.h"

std::shared_ptr<CurrentUserInfo> CurrentUserInfo::current() {
    return std::dynamic_pointer_cast<CurrentUserInfo>(
        WQClient::getInstance()->retrieveProxy("kQXUserAccountInfoProxy"));
}
