/*
 * Hands back a dequeued "identifier" cell, else a new default cell; a null table skips dequeuing.
 */
#include "shell/UITableViewCellAdditions.h"

ui::TableViewCellPtr cellWithTableView(const ui::TableViewPtr& tableView) {
    if (tableView)
        if (auto cell = tableView->dequeueReusableCellWithIdentifier("identifier")) return cell;
    return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "identifier");
}
