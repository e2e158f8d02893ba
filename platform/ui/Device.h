// The handset the application runs on, as far as screens ask it: its
// orientation, which a screen may force by the selector "setOrientation:"
// (device numbering: 1 portrait, 2 upside down, 3 landscape left, 4
// landscape right). Turning it turns the interface when the top screen's
// rotation hooks allow (InterfaceRotation).
#pragma once

#include <string_view>

namespace ui {

struct DeviceOrientation {
    static constexpr long Unknown = 0;
    static constexpr long Portrait = 1;
    static constexpr long PortraitUpsideDown = 2;
    static constexpr long LandscapeLeft = 3;
    static constexpr long LandscapeRight = 4;
};

class Device {
public:
    static Device& currentDevice();

    // Whether the device answers the selector (only "setOrientation:").
    bool respondsToSelector(std::string_view selector) const { return selector == "setOrientation:"; }
    long orientation() const { return orientation_; }
    // Turns the device; the interface follows when the top screen allows it.
    void setOrientation(long orientation);
    // Back to portrait (between tests).
    void reset();

private:
    Device() = default;
    long orientation_ = DeviceOrientation::Portrait;
};

}  // namespace ui
