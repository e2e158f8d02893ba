// `cellWithTableView:` — a reusable cell of the identifier "identifier" from
// the table, else a new default-style cell with that identifier (always of
// the base cell class).
#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

ui::TableViewCellPtr cellWithTableView(const ui::TableViewPtr& tableView);
