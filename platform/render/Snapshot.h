// Snapshots: what the screen (the key window with the windows above it) or
// one view looks like, written as a PNG at the main screen's scale. Tests
// that want to look and the command line's snapshot steps use them.
#pragma once

#include <filesystem>

#include "platform/ui/View.h"

namespace render {

class Snapshot {
public:
    // False when there is nothing to draw or the file cannot be written.
    static bool writeScreen(const std::filesystem::path& path);
    static bool writeView(ui::View& view, const std::filesystem::path& path);
};

}  // namespace render
