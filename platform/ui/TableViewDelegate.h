// What a table tells and asks its delegate (which is also its scroll view
// delegate). Heights: the defaults give the table's own rowHeight,
// sectionHeaderHeight and sectionFooterHeight; TableView::automaticDimension
// asks for the fitting height. Held weakly by the table.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableViewCell.h"

namespace ui {

// A forward declaration is enough, since this header only names shared pointers to tables.
class TableView;

// ScrollViewDelegate is a virtual base, so a class that also derives from another
// ScrollViewDelegate interface holds a single scroll-delegate subobject.
class TableViewDelegate : public virtual ScrollViewDelegate {
public:
    using Table = std::shared_ptr<TableView>;

    // --- sizes
    virtual double tableView_heightForRowAtIndexPath(const Table& tableView, const IndexPath& indexPath);
    virtual double tableView_estimatedHeightForRowAtIndexPath(const Table& tableView, const IndexPath& indexPath);
    virtual double tableView_heightForHeaderInSection(const Table& tableView, long section);
    virtual double tableView_heightForFooterInSection(const Table& tableView, long section);
    virtual ViewPtr tableView_viewForHeaderInSection(const Table& tableView, long section) {
        (void)tableView;
        (void)section;
        // Null means this section has no custom header view.
        return nullptr;
    }
    virtual ViewPtr tableView_viewForFooterInSection(const Table& tableView, long section) {
        (void)tableView;
        (void)section;
        // Null means this section has no custom footer view.
        return nullptr;
    }

    // --- display
    virtual void tableView_willDisplayCell_forRowAtIndexPath(const Table& tableView, const TableViewCellPtr& cell,
                                                             const IndexPath& indexPath) {
        (void)tableView;
        (void)cell;
        (void)indexPath;
    }
    // The default ignores cells leaving the display; override it to release per-row work started
    // in willDisplayCell.
    virtual void tableView_didEndDisplayingCell_forRowAtIndexPath(const Table& tableView, const TableViewCellPtr& cell,
                                                                  const IndexPath& indexPath) {
        (void)tableView;
        (void)cell;
        (void)indexPath;
    }

    // --- selection (by touch; selectRow/deselectRow by code send none of these)
    virtual bool tableView_shouldHighlightRowAtIndexPath(const Table& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        // By default, every row can be highlighted by touch.
        return true;
    }
    // Another row to select instead, or nothing to select none.
    virtual std::optional<IndexPath> tableView_willSelectRowAtIndexPath(const Table& tableView,
                                                                        const IndexPath& indexPath) {
        (void)tableView;
        // The default returns the touched path unchanged, so that row is selected.
        return indexPath;
    }
    virtual void tableView_didSelectRowAtIndexPath(const Table& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual std::optional<IndexPath> tableView_willDeselectRowAtIndexPath(const Table& tableView,
                                                                          const IndexPath& indexPath) {
        (void)tableView;
        // The same contract holds for deselection: return another path to deselect it instead, or
        // nothing to keep the row selected.
        return indexPath;
    }
    virtual void tableView_didDeselectRowAtIndexPath(const Table& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }

    // --- editing
    virtual TableViewCellEditingStyle tableView_editingStyleForRowAtIndexPath(const Table& tableView,
                                                                              const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        // Delete is the default, so any row the data source lets edit gets the swipe-to-delete
        // button.
        return TableViewCellEditingStyle::Delete;
    }
    virtual std::string tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(const Table& tableView,
                                                                                    const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        // Every row gets this same fixed title unless a subclass returns its own per row.
        return "删除";
    }
    // Paired with didEndEditingRowAtIndexPath; both defaults do nothing.
    virtual void tableView_willBeginEditingRowAtIndexPath(const Table& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual void tableView_didEndEditingRowAtIndexPath(const Table& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
};

}  // namespace ui
