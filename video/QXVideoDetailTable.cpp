/*
 * Routes every table data-source and delegate call to the section at that index, using the row
 * counts cached by `rebuild`. `sectionAt` checks bounds against the cached counts, so until a
 * rebuild with shown true every call gives zero rows, zero heights or no view.
 */
#include "video/QXVideoDetailTable.h"

#include <algorithm>

#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

void QXVideoDetailTable::rebuild(bool shown) {
    // A shown value of false leaves the table with no sections at all. A section's changed rows()
    // show only after the next rebuild.
    indexPaths.clear();
    if (!shown) return;
    for (const auto& section : sections_) indexPaths.push_back(section->rows());
}

QXVideoDetailSection* QXVideoDetailTable::sectionAt(long section) const {
    // The bounds come from `indexPaths`, not `sections_`, so a table not yet rebuilt shows nothing
    // even though its sections exist.
    return section >= 0 && section < static_cast<long>(indexPaths.size()) ? sections_.at(section).get() : nullptr;
}

void QXVideoDetailTable::scrollToComments(const ui::TableViewPtr& table, long commentSection) {
    if (tableView_numberOfRowsInSection(table, commentSection) > 0) {
        table->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, commentSection), ui::TableViewScrollPosition::Bottom,
                                      true);
        return;
    }
    // Without comments the table scrolls to its end. For example, content 900 high in bounds 600
    // high goes to offset 300, and content shorter than the bounds goes to 0.
    const double overflow = table->contentSize().height - table->bounds().height();
    table->setContentOffset({0, overflow > 0 ? overflow : 0}, true);
}

std::optional<double> QXVideoDetailTable::topInsetForOffset(double y) {
    // A negative offset, as in a pull, leaves the inset unchanged.
    if (y < 0) return std::nullopt;
    // The inset follows the offset up to one header height: y=10 gives -10, and y=100 gives -36.
    // This lets a header at the top move off with the rows.
    return -std::min(y, QXVideoDetailSection::kHeaderHeight);
}

void QXVideoDetailTable::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    if (!scrollView) return;
    if (auto top = topInsetForOffset(scrollView->contentOffset().y)) scrollView->setContentInset({*top, 0, 0, 0});
}

long QXVideoDetailTable::numberOfSectionsInTableView(const ui::TableViewPtr&) {
    return static_cast<long>(indexPaths.size());
}

long QXVideoDetailTable::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long section) {
    return sectionAt(section) ? indexPaths[section] : 0;
}

ui::TableViewCellPtr QXVideoDetailTable::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                         const ui::IndexPath& indexPath) {
    auto* section = sectionAt(indexPath.section);
    // A missing section or a failed dequeue returns null without configuring.
    auto cell = section ? table->dequeueReusableCellWithIdentifier(section->identifier(), indexPath) : nullptr;
    if (!cell) return cell;
    // The cell is filled first, then its buttons are bound to the screen; template cells measured
    // for heights skip the wiring.
    section->configure(cell, indexPath.row);
    section->wire(cell);
    return cell;
}

double QXVideoDetailTable::tableView_heightForRowAtIndexPath(const ui::TableViewPtr& table,
                                                             const ui::IndexPath& indexPath) {
    auto* section = sectionAt(indexPath.section);
    return section ? section->rowHeight(table, indexPath) : 0;
}

double QXVideoDetailTable::tableView_heightForHeaderInSection(const ui::TableViewPtr&, long section) {
    auto* shown = sectionAt(section);
    // Header and footer use the cached row count, so a section emptied since the last rebuild
    // keeps its header until the next one.
    return shown ? shown->headerHeight(indexPaths[section]) : 0;
}

double QXVideoDetailTable::tableView_heightForFooterInSection(const ui::TableViewPtr&, long section) {
    auto* shown = sectionAt(section);
    return shown ? shown->footerHeight(indexPaths[section]) : 0;
}

ui::ViewPtr QXVideoDetailTable::tableView_viewForHeaderInSection(const ui::TableViewPtr& table, long section) {
    auto* shown = sectionAt(section);
    return shown ? shown->headerView(table->bounds().width(), indexPaths[section]) : nullptr;
}

void QXVideoDetailTable::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& table,
                                                           const ui::IndexPath& indexPath) {
    // Only sections that override select react; the others ignore the tap.
    if (auto* section = sectionAt(indexPath.section)) section->select(table, indexPath);
}
