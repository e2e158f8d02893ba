/*
 * Keeps one process-wide device whose orientation changes are passed on to InterfaceRotation;
 * reset restores portrait.
 */
#include "platform/ui/Device.h"

#include "platform/ui/InterfaceRotation.h"

namespace ui {

Device& Device::currentDevice() {
    static Device device;
    return device;
}

void Device::setOrientation(long orientation) {
    // Unknown and out-of-range values are ignored.
    if (orientation < DeviceOrientation::Portrait || orientation > DeviceOrientation::LandscapeRight) return;
    orientation_ = orientation;
    InterfaceRotation::deviceDidRotate(orientation);
}

void Device::reset() {
    orientation_ = DeviceOrientation::Portrait;
    InterfaceRotation::reset();
}

}  // namespace ui
