// The static cells of a table's interface description:
//   "staticSections": [ {"header": "title", "footer": "title", "headerHeight": 20,
//                        "footerHeight": 0, "cells": [ cell descriptions ]} ]
// made once per table on first use (kept on the table), with each section's
// header title and heights. TableViewController's default data source serves
// them; nothing else reads them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

namespace ui {

class TableView;

class TableStaticCells : public fnd::Object {
public:
    using Sections = std::vector<std::vector<TableViewCellPtr>>;

    // The table's static cells (none when its description has none).
    static std::shared_ptr<TableStaticCells> of(TableView& table);

    const Sections& sections() const { return sections_; }
    // The section's header title; none when the section names none.
    std::string headerTitle(long section) const;
    // The described heights, else the fallback.
    double headerHeight(long section, double fallback) const;
    double footerHeight(long section, double fallback) const;

private:
    static const void* associationKey();
    void load(const TableView& table);
    const fnd::Value& section(long section) const;

    fnd::Value description_;
    Sections sections_;
};

}  // namespace ui
