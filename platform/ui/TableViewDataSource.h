// What a table asks its data source: sections, rows and the cell of a row,
// optional titles, and whether rows can be deleted. Held weakly by the table.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace ui {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual long numberOfSectionsInTableView(const std::shared_ptr<TableView>& tableView) {
        (void)tableView;
        return 1;
    }
    virtual long tableView_numberOfRowsInSection(const std::shared_ptr<TableView>& tableView, long section) = 0;
    virtual TableViewCellPtr tableView_cellForRowAtIndexPath(const std::shared_ptr<TableView>& tableView,
                                                             const IndexPath& indexPath) = 0;

    // Empty = no title (and, with no header view, no header in a plain table).
    virtual std::string tableView_titleForHeaderInSection(const std::shared_ptr<TableView>& tableView, long section) {
        (void)tableView;
        (void)section;
        return {};
    }
    virtual std::string tableView_titleForFooterInSection(const std::shared_ptr<TableView>& tableView, long section) {
        (void)tableView;
        (void)section;
        return {};
    }

    // Swipe-to-delete is offered on rows the data source says it can edit.
    // (The platform offers it to every row of a data source that commits
    // edits; here a data source that commits edits opts in by answering yes.)
    virtual bool tableView_canEditRowAtIndexPath(const std::shared_ptr<TableView>& tableView,
                                                 const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return false;
    }
    virtual void tableView_commitEditingStyle_forRowAtIndexPath(const std::shared_ptr<TableView>& tableView,
                                                                TableViewCellEditingStyle style,
                                                                const IndexPath& indexPath) {
        (void)tableView;
        (void)style;
        (void)indexPath;
    }
};

}  // namespace ui
