/*
 * Fills a DrawerTable with each family's drawers and measures a hairline from the main screen's
 * scale.
 */
#include "platform/render/BuiltInDrawers.h"

#include "platform/ui/Screen.h"

namespace render {

void addBuiltInDrawers(DrawerTable& table) {
    addIndicatorDrawers(table);
    addTextDrawers(table);
    addControlDrawers(table);
    addChromeDrawers(table);
    addWebDrawers(table);
}

double hairline() {
    double scale = ui::Screen::mainScreen().scale();
    // A scale of 2 gives 0.5 points; a zero or negative scale gives 1.
    return scale > 0 ? 1 / scale : 1;
}

}  // namespace render
