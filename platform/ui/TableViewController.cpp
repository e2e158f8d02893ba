/*
 * Runs a screen controller whose view is a table, and which becomes that table's data source and
 * delegate unless the table already has them. loadView keeps a table that the base controller
 * loaded; otherwise it builds a new table of the controller's style, sized to stretch with its
 * superview. viewWillAppear loads data on the first appearance only, and may deselect rows. The
 * data source and delegate overrides read the table's static cells through TableStaticCells. They
 * report at least one section and answer safely for paths outside those cells.
 */
#include "platform/ui/TableViewController.h"

#include "platform/ui/OutletTable.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableStaticCells.h"

QD_REGISTER_UI_CLASS_AS(ui::TableViewController, "TableViewController");

namespace ui {

// Null whenever the controller's view is not a TableView.
TableViewPtr TableViewController::tableView() { return std::dynamic_pointer_cast<TableView>(view()); }

void TableViewController::setTableView(const TableViewPtr& tableView) {
    setView(tableView);
    // setView has already run, so passing null clears the view; only the wiring below is skipped.
    if (!tableView) return;
    // Only empty slots are filled, so a data source or delegate set on the table beforehand is
    // kept.
    if (!tableView->dataSource()) tableView->setDataSource(self<TableViewController>());
    if (!tableView->tableDelegate()) tableView->setDelegate(self<TableViewController>());
}

void TableViewController::loadView() {
    ViewController::loadView();
    auto loaded = viewIfLoaded();
    // The base loadView may have built the view from the description; a table from there is
    // adopted as is.
    if (auto table = std::dynamic_pointer_cast<TableView>(loaded)) {
        setTableView(table);
        return;
    }
    // The new table takes the frame of the non-table view that was loaded, or else the main
    // screen's bounds; setView then replaces that view.
    Rect frame = loaded ? loaded->frame() : Screen::mainScreen().bounds();
    auto table = std::make_shared<TableView>(frame, style_);
    table->autoresizingMask = Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight;
    setTableView(table);
}

void TableViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    auto table = tableView();
    if (!table) return;
    // Guarded so that later appearances keep the table's current data instead of reloading it.
    if (!table->hasLoadedData()) table->reloadData();
    if (!clearsSelectionOnViewWillAppear) return;
    // Each selected row is deselected with the appearance's own animation flag.
    for (const auto& path : table->indexPathsForSelectedRows()) table->deselectRowAtIndexPath(path, animated);
}

// --- static cells

long TableViewController::numberOfSectionsInTableView(const TableViewPtr& tableView) {
    auto count = static_cast<long>(TableStaticCells::of(*tableView)->sections().size());
    // With no static cells this still reports one section, which then has 0 rows (see the range
    // check below).
    return count > 0 ? count : 1;
}

long TableViewController::tableView_numberOfRowsInSection(const TableViewPtr& tableView, long section) {
    const auto& sections = TableStaticCells::of(*tableView)->sections();
    if (section < 0 || section >= static_cast<long>(sections.size())) return 0;
    return static_cast<long>(sections[static_cast<std::size_t>(section)].size());
}

TableViewCellPtr TableViewController::tableView_cellForRowAtIndexPath(const TableViewPtr& tableView,
                                                                      const IndexPath& indexPath) {
    // A section out of range has 0 rows, so such paths get null here too.
    if (indexPath.row >= tableView_numberOfRowsInSection(tableView, indexPath.section)) return nullptr;
    return TableStaticCells::of(*tableView)
        ->sections()[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)];
}

std::string TableViewController::tableView_titleForHeaderInSection(const TableViewPtr& tableView, long section) {
    return TableStaticCells::of(*tableView)->headerTitle(section);
}

double TableViewController::tableView_heightForRowAtIndexPath(const TableViewPtr& tableView,
                                                              const IndexPath& indexPath) {
    const auto& sections = TableStaticCells::of(*tableView)->sections();
    auto section = static_cast<std::size_t>(indexPath.section);
    if (indexPath.section < 0 || section >= sections.size() || indexPath.row < 0 ||
        static_cast<std::size_t>(indexPath.row) >= sections[section].size()) {
        // Any path outside the static cells falls back to the table's rowHeight.
        return tableView->rowHeight;
    }
    // A static cell is as tall as its frame was laid out.
    return sections[section][static_cast<std::size_t>(indexPath.row)]->frame().height();
}

double TableViewController::tableView_heightForHeaderInSection(const TableViewPtr& tableView, long section) {
    // TableStaticCells decides the height, and is given the table's sectionHeaderHeight.
    return TableStaticCells::of(*tableView)->headerHeight(section, tableView->sectionHeaderHeight);
}

double TableViewController::tableView_heightForFooterInSection(const TableViewPtr& tableView, long section) {
    return TableStaticCells::of(*tableView)->footerHeight(section, tableView->sectionFooterHeight);
}

}  // namespace ui
