// The platform's chrome: table cells (selection, accessory marks and the
// separator line the table draws under each row) and the navigation and tab
// bars (bar colour, hairline; the navigation bar's colour reaches up under
// the status bar as on the platform).
#include <algorithm>

#include "platform/render/BuiltInDrawers.h"
#include "platform/render/Painting.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace render {

namespace {

// The bar fill used when the bar has no tint colour; kBarLine is the hairline along the bar's
// edge.
const ui::Color kBarColor = ui::Color::white(0.97);
const ui::Color kBarLine = ui::Color::white(0, 0.3);
const ui::Color kSelection = ui::Color::white(0.85);
const ui::Color kChevron = ui::Color::rgba(0.78, 0.78, 0.8);

void drawCellSelection(ui::GraphicsContext& context, ui::TableViewCell& cell) {
    bool marked = cell.isSelected() || cell.isHighlighted();
    // A selected or highlighted cell is filled gray over its whole bounds unless its selection
    // style is None.
    if (marked && cell.selectionStyle() != ui::TableViewCellSelectionStyle::None) {
        paint::fillRect(context.cairo(), cell.bounds(), kSelection);
    }
}

void drawAccessory(cairo_t* cr, ui::TableViewCell& cell) {
    // A custom accessory view means no mark is drawn, whatever accessoryType says.
    if (cell.accessoryView()) return;  // a view of its own draws itself
    ui::Rect b = cell.bounds();
    // Marks are placed leftwards from the cell's right margin, centred vertically.
    double x = b.maxX() - ui::TableViewCell::kMargin;
    double y = b.midY();
    switch (cell.accessoryType()) {
    case ui::TableViewCellAccessoryType::DisclosureIndicator:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_new_path(cr);
        // A chevron reaching 6.5 points above and below centre, with its tip 1.5 points in from
        // the margin; the miter join keeps the tip pointed.
        cairo_move_to(cr, x - 8, y - 6.5);
        cairo_line_to(cr, x - 1.5, y);
        cairo_line_to(cr, x - 8, y + 6.5);
        paint::setColor(cr, kChevron);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    case ui::TableViewCellAccessoryType::Checkmark:
        cairo_new_path(cr);
        cairo_move_to(cr, x - 14, y);
        cairo_line_to(cr, x - 9, y + 5);
        cairo_line_to(cr, x, y - 6);
        paint::setColor(cr, cell.tintColor());
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    case ui::TableViewCellAccessoryType::DetailButton:
    case ui::TableViewCellAccessoryType::DetailDisclosureButton: {
        // A 22-point square stroked with a corner radius of 11 gives a circle, and the dot and
        // stem inside make the "i"; both detail types draw this same mark here.
        ui::Rect circle{x - 22, y - 11, 22, 22};
        paint::strokeRect(cr, circle, cell.tintColor(), 1, 11);
        paint::fillEllipse(cr, {circle.midX() - 1, y - 7, 2, 2}, cell.tintColor());
        paint::line(cr, {circle.midX(), y - 2}, {circle.midX(), y + 6}, cell.tintColor(), 2);
        break;
    }
    case ui::TableViewCellAccessoryType::None: break;
    }
}

void drawSeparator(cairo_t* cr, ui::TableViewCell& cell) {
    auto table = std::dynamic_pointer_cast<ui::TableView>(cell.superview());
    // Only cells whose direct superview is a TableView get a separator.
    if (!table || table->separatorStyle() == ui::TableViewCellSeparatorStyle::None) return;
    // A cell that keeps the standard inset follows the table's.
    const ui::EdgeInsets& inset = cell.separatorInset() == ui::EdgeInsets{0, ui::TableViewCell::kMargin, 0, 0}
                                      ? table->separatorInset()
                                      : cell.separatorInset();
    ui::Rect b = cell.bounds();
    double width = hairline();
    // One hairline tall along the cell's bottom, inset on both sides, its width clamped at zero: a
    // 320-wide cell with 15 left and 0 right gives 305.
    paint::fillRect(
        cr, {b.minX() + inset.left, b.maxY() - width, std::max(0.0, b.width() - inset.left - inset.right), width},
        table->separatorColor());
}

void drawCellOverlay(ui::GraphicsContext& context, ui::TableViewCell& cell) {
    drawAccessory(context.cairo(), cell);
    drawSeparator(context.cairo(), cell);
}

void drawNavigationBar(ui::GraphicsContext& context, ui::NavigationBar& bar) {
    cairo_t* cr = context.cairo();
    ui::Rect b = bar.bounds();
    // Up to the top of the screen when the bar sits right under the status bar.
    double above = std::clamp(bar.frame().minY(), 0.0, 20.0);
    // A bar without a tint colour falls back to kBarColor.
    ui::Color color = bar.effectiveBarTintColor().value_or(kBarColor);
    paint::fillRect(cr, {b.minX(), b.minY() - above, b.width(), b.height() + above}, color);
    // The navigation bar's hairline runs along its bottom edge; the tab bar's runs along its top.
    paint::fillRect(cr, {b.minX(), b.maxY() - hairline(), b.width(), hairline()}, kBarLine);
}

void drawTabBar(ui::GraphicsContext& context, ui::TabBar& bar) {
    cairo_t* cr = context.cairo();
    ui::Rect b = bar.bounds();
    paint::fillRect(cr, b, bar.barTintColor().value_or(kBarColor));
    paint::fillRect(cr, {b.minX(), b.minY(), b.width(), hairline()}, kBarLine);
}

}  // namespace

void addChromeDrawers(DrawerTable& table) {
    // Cells get two drawers: the selection fill, then the overlay with accessory and separator.
    table.add<ui::TableViewCell>(drawCellSelection, drawCellOverlay);
    table.add<ui::NavigationBar>(drawNavigationBar);
    table.add<ui::TabBar>(drawTabBar);
}

}  // namespace render
