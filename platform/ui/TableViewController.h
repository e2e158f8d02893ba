// A screen whose view is a table, the table's data source and delegate. Its
// view comes from the screen's interface description when that gives a
// table, else it is a new table of the screen's style filling the screen.
// The first appearance loads the table's data; each appearance clears the
// selection when clearsSelectionOnViewWillAppear (subclasses overriding
// viewWillAppear call up). The default data source serves the static cells
// of the table's description, if any (TableStaticCells.h).
#pragma once

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace ui {

class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    TableViewController() = default;
    explicit TableViewController(TableViewStyle style) : style_(style) {}

    TableViewPtr tableView();
    void setTableView(const TableViewPtr& tableView);
    bool clearsSelectionOnViewWillAppear = true;

    void loadView() override;
    void viewWillAppear(bool animated) override;

    // --- the static cells of the description
    long numberOfSectionsInTableView(const TableViewPtr& tableView) override;
    long tableView_numberOfRowsInSection(const TableViewPtr& tableView, long section) override;
    TableViewCellPtr tableView_cellForRowAtIndexPath(const TableViewPtr& tableView,
                                                     const IndexPath& indexPath) override;
    std::string tableView_titleForHeaderInSection(const TableViewPtr& tableView, long section) override;
    double tableView_heightForRowAtIndexPath(const TableViewPtr& tableView, const IndexPath& indexPath) override;
    double tableView_heightForHeaderInSection(const TableViewPtr& tableView, long section) override;
    double tableView_heightForFooterInSection(const TableViewPtr& tableView, long section) override;

private:
    TableViewStyle style_ = TableViewStyle::Plain;
};

}  // namespace ui
