// The delegate's default heights: the table's own values.
#include "platform/ui/TableViewDelegate.h"

#include "platform/ui/TableView.h"

namespace ui {

// The path is ignored, so every row gets the same height unless a subclass overrides this.
double TableViewDelegate::tableView_heightForRowAtIndexPath(const Table& tableView, const IndexPath& indexPath) {
    (void)indexPath;
    return tableView->rowHeight;
}

double TableViewDelegate::tableView_estimatedHeightForRowAtIndexPath(const Table& tableView,
                                                                     const IndexPath& indexPath) {
    (void)indexPath;
    // This applies to every row alike.
    return tableView->estimatedRowHeight;
}

double TableViewDelegate::tableView_heightForHeaderInSection(const Table& tableView, long section) {
    (void)section;
    // The section is ignored; every header gets this height.
    return tableView->sectionHeaderHeight;
}

double TableViewDelegate::tableView_heightForFooterInSection(const Table& tableView, long section) {
    (void)section;
    // The section is ignored; every footer gets this height.
    return tableView->sectionFooterHeight;
}

}  // namespace ui
