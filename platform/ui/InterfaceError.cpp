/*
 * Builds an interface error's message and logs it once, at the moment the error is made.
 */
#include "platform/ui/InterfaceError.h"

#include "platform/foundation/Log.h"

namespace ui {

namespace {

std::string message(const std::string& file, const std::string& name, const std::string& what) {
    // The name comes last, in quotes: file "Main.json", name "Foo", what "unknown class" gives
    // Main.json: unknown class "Foo".
    std::string text = file + ": " + what + " \"" + name + "\"";
    fnd::log("Interface description error: %@", text);
    return text;
}

}  // namespace

InterfaceError::InterfaceError(std::string file, std::string name, const std::string& what)
    : std::runtime_error(message(file, name, what)), file_(std::move(file)), name_(std::move(name)) {}

}  // namespace ui
