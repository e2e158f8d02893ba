/*
 * Finds the navigation proxy by name on the facade and uses it to show toasts on the current
 * navigation controller's view.
 */
#include "core/NavigationAccess.h"

#include "core/WQClient.h"
#include "platform/ui/Toast.h"

std::shared_ptr<NavigationAccess> NavigationAccess::current() {
    // A proxy that is missing or does not implement NavigationAccess gives nullptr.
    return std::dynamic_pointer_cast<NavigationAccess>(
        WQClient::getInstance()->retrieveProxy("QXNavigationControllerProxy"));
}

void NavigationAccess::toastInTheMiddle(const std::string& message, double seconds) {
    if (message.empty()) return;
    auto navigation = current();
    auto controller = navigation ? navigation->curNavigationController() : nullptr;
    if (controller) ui::makeToast(controller->view(), message, seconds, ui::ToastPosition::Center);
}
