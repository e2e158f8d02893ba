// Interface descriptions (storyboards and nibs): a bad one is an
// InterfaceError, never a crash or undefined behaviour, whether the fault is
// in its structure or in a property's value.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/foundation/Json.h"
#include "platform/ui/InterfaceError.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fnd::Value json = fnd::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (json.isNil()) return 0;
    try {
        auto nib = ui::interface::parseNib("Fuzz.json", json);
        (void)ui::interface::instantiate(*nib, nullptr);
    } catch (const ui::InterfaceError&) {}
    try {
        auto storyboard = std::make_shared<ui::Storyboard>(ui::interface::parseStoryboard("Fuzz.json", json));
        if (auto screen = storyboard->instantiateInitialViewController()) (void)screen->view();
    } catch (const ui::InterfaceError&) {}
    return 0;
}
