// What the mock mediators share to reach the screen side: the current
// navigation controller, a facade notification sent, a screen pushed with
// animation, and a "Main" scene together with the page interface it answers.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/NavigationAccess.h"
#include "shell/QXUScreen.h"
#include "core/WQClient.h"
#include "platform/foundation/Value.h"
#include "platform/ui/NavigationController.h"

namespace mockmediator {

inline std::shared_ptr<ui::NavigationController> currentNavigation() {
    auto access = NavigationAccess::current();
    return access ? access->curNavigationController() : nullptr;
}

inline void send(const std::string& name, fnd::Value body = {}, std::string type = {}) {
    WQClient::getInstance()->sendNotification(name, std::move(body), std::move(type));
}

inline void pushAnimated(const std::shared_ptr<ui::ViewController>& screen) {
    auto navigation = currentNavigation();
    if (navigation && screen) navigation->pushViewController(screen, true);
}

// The scene and the page interface it answers (nothing when it answers none).
template <class Page>
std::pair<std::shared_ptr<ui::ViewController>, Page*> sceneAnswering(const std::string& identifier) {
    auto screen = qxu::instantiateScene("Main", identifier);
    return {screen, dynamic_cast<Page*>(screen.get())};
}

}  // namespace mockmediator
