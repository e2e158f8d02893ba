// The navigation controller of the newer storyboards: the bar look, and the
// top screen decides rotation (portrait only unless it answers the hooks).
#pragma once

#include "platform/ui/NavigationController.h"

class QXUNavigationController : public ui::NavigationController {
public:
    virtual void _init();
    bool shouldAutorotate() override;
    ui::InterfaceOrientationMask::Mask supportedInterfaceOrientations() override;

protected:
    // Back buttons show the arrow only.
    std::shared_ptr<ui::BarButtonItem> backBarButtonItemFor(ui::ViewController& below) override;
};
