// The row of the account-security menu (and of the profile editor's account
// rows): `name1` the row's title, `name2` the bound value. It adds nothing
// to the table cell's own behaviour; the prototype in the interface
// description lays it out.
#pragma once

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"

class YVZhangHuSafeTableViewCell : public ui::TableViewCell {
public:
    using TableViewCell::TableViewCell;

    std::weak_ptr<ui::Label> name1;
    std::weak_ptr<ui::Label> name2;

    static void outlets(ui::OutletTable<YVZhangHuSafeTableViewCell>& table) {
        table.outlet("name1", &YVZhangHuSafeTableViewCell::name1).outlet("name2", &YVZhangHuSafeTableViewCell::name2);
    }
};
