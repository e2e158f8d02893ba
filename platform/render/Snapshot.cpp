/*
 * Writes PNG snapshots by making a new Renderer on the shared drawer table for each call and
 * passing its image to writePNG; the screen snapshot gives false when the application has no
 * windows.
 */
#include "platform/render/Snapshot.h"

#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"

namespace render {

bool Snapshot::writeScreen(const std::filesystem::path& path) {
    if (ui::Application::sharedApplication()->windows().empty()) return false;
    Renderer renderer;
    auto image = renderer.renderScreen();
    return image && writePNG(*image, path);
}

bool Snapshot::writeView(ui::View& view, const std::filesystem::path& path) {
    Renderer renderer;
    auto image = renderer.renderView(view);
    return image && writePNG(*image, path);
}

}  // namespace render
