// The look both navigation controllers give their bar: white items on the
// theme colour #23ACC4, an opaque bar, white titles without a shadow offset.
// Also the rotation hooks a screen may answer to decide its own rotation.
#pragma once

#include "platform/ui/NavigationController.h"

namespace qxu {

ui::Color themeColor();
void applyNavigationBarLook(ui::NavigationController& controller);
// The back item over a screen pushed on `below`: its own, else (given to it
// once) an empty, bordered one, so the back button shows the arrow without
// the title of the screen below.
std::shared_ptr<ui::BarButtonItem> untitledBackItemFor(ui::ViewController& below);

}  // namespace qxu

// Screens that rotate otherwise than portrait-only answer these (the
// full-screen players); the navigation controller asks its top screen.
class QXRotationHooks {
public:
    virtual ~QXRotationHooks() = default;
    virtual bool qx_shouldAutorotate() = 0;
    virtual ui::InterfaceOrientationMask::Mask qx_supportedInterfaceOrientations() = 0;
};
