/*
 * Looks up the current navigation controller on each call and shows nothing or pops nothing when
 * there is none.
 */
#include "account/QXAccountSecurityScreens.h"

#include "core/NavigationAccess.h"
#include "platform/ui/Toast.h"

namespace accountsecurity {

void showToast(const std::string& message) {
    auto navigation = NavigationAccess::current();
    auto controller = navigation ? navigation->curNavigationController() : nullptr;
    // Without a navigation controller the message is dropped silently.
    if (controller) ui::makeToast(controller->view(), message, 1.0, ui::ToastPosition::Center);
}

void popToMockDetails() {
    auto navigation = NavigationAccess::current();
    if (!navigation) return;
    navigation->popToAppointViewController(
        [](const std::shared_ptr<ui::ViewController>& screen) {
            // The screen is matched by its class name as text, so renaming that class breaks the
            // match.
            return screen && screen->className() == "QXOnlineMockDetailsViewController";
        },
        true);
}

}  // namespace accountsecurity
