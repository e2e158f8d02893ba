// For core tests that show toasts and alerts without the shell: a
// navigation proxy registered as "QXNavigationControllerProxy" over a key
// window holding one navigation controller, and what the toasts on its view
// say.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/NavigationAccess.h"
#include "core/WQClient.h"
#include "platform/mvc/Proxy.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace qd::test {

class NavigationStandIn : public mvc::Proxy, public NavigationAccess {
public:
    // Registers a new stand-in on the facade, with its window made key.
    static std::shared_ptr<NavigationStandIn> install() {
        auto proxy = mvc::Proxy::withProxyName<NavigationStandIn>("QXNavigationControllerProxy");
        proxy->window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        proxy->navigation = ui::NavigationController::withRootViewController(std::make_shared<ui::ViewController>());
        proxy->window->setRootViewController(proxy->navigation);
        proxy->window->makeKeyAndVisible();
        WQClient::getInstance()->registerProxy(proxy);
        return proxy;
    }

    std::shared_ptr<ui::Window> curWindows() const override { return window; }
    std::shared_ptr<ui::NavigationController> curNavigationController() const override { return navigation; }
    std::shared_ptr<ui::ViewController> curTopViewController() const override {
        return navigation->topViewController();
    }
    void popToAppointViewController(const ClassTest&, bool) override {}
    bool isActiveViewController(const ClassTest&) const override { return false; }

    // The texts of the labels over the navigation controller's view (the toasts).
    std::vector<std::string> toastTexts() const {
        std::vector<std::string> texts;
        collect(navigation->view(), texts);
        return texts;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::NavigationController> navigation;

private:
    static void collect(const std::shared_ptr<ui::View>& view, std::vector<std::string>& texts) {
        for (const auto& child : view->subviews()) {
            if (auto label = std::dynamic_pointer_cast<ui::Label>(child); label && !label->text().empty()) {
                texts.push_back(label->text());
            }
            collect(child, texts);
        }
    }
};

}  // namespace qd::test
