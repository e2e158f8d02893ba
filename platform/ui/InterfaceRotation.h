// Turning the interface: the screen becomes 568 × 320 in landscape (320 ×
// 568 in portrait), the windows turn with it, and every visible screen hears
// willAnimateRotationToInterfaceOrientation. The top screen decides:
// shouldAutorotate and supportedInterfaceOrientations must allow the turn.
// Interface numbering: 1 portrait, 2 upside down, 3 landscape right, 4
// landscape left (a device turned to its left shows the interface turned
// to the right).
#pragma once

#include <memory>

namespace ui {

class ViewController;

struct InterfaceOrientation {
    static constexpr long Portrait = 1;
    static constexpr long PortraitUpsideDown = 2;
    static constexpr long LandscapeRight = 3;
    static constexpr long LandscapeLeft = 4;
    static bool isLandscape(long orientation) { return orientation == LandscapeLeft || orientation == LandscapeRight; }
};

class InterfaceRotation {
public:
    static constexpr double kDuration = 0.3;

    // The interface's orientation now.
    static long current();
    // Turns the interface for a device now in `deviceOrientation`; false
    // (nothing changes) when the top screen does not allow it or it is
    // already so.
    static bool deviceDidRotate(long deviceOrientation);
    // The screen whose hooks decide: the key window's deepest visible screen.
    static std::shared_ptr<ViewController> topScreen();
    // Portrait again, without asking anyone (between tests).
    static void reset();
};

}  // namespace ui
