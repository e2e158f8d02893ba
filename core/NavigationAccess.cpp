#include "core/NavigationAccess.h"

#include "core/WQClient.h"

std::shared_ptr<NavigationAccess> NavigationAccess::current() {
    return std::dynamic_pointer_cast<NavigationAccess>(
        WQClient::getInstance()->retrieveProxy("QXNavigationControllerProxy"));
}
