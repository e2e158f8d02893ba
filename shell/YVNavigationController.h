// The navigation controller of the older screens: the same bar look, applied when its view loads.
#pragma once

#include "platform/ui/NavigationController.h"

class YVNavigationController : public ui::NavigationController {
public:
    void viewDidLoad() override;

protected:
    // Back buttons show the arrow only.
    std::shared_ptr<ui::BarButtonItem> backBarButtonItemFor(ui::ViewController& below) override;
};
