// The built-in drawers, by family; addBuiltInDrawers (DrawerTable.h) adds
// them base classes first. Internal to the renderer.
#pragma once

#include "platform/render/DrawerTable.h"

namespace render {

void addTextDrawers(DrawerTable& table);       // labels, text fields, text views
void addControlDrawers(DrawerTable& table);    // buttons, bar items, switches, sliders, page dots
void addIndicatorDrawers(DrawerTable& table);  // images, progress bars, spinners
void addChromeDrawers(DrawerTable& table);     // table cells, navigation and tab bars
void addWebDrawers(DrawerTable& table);        // web views

// A hairline: one pixel at the main screen's scale, in points.
double hairline();

}  // namespace render
