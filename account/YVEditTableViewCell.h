// The settings screen's row with two labels and a switch (prototype
// "YVEditTableViewCell"): `nameLabel` the title, `name2Label` a value (the
// cache size), `swi` a switch. The screen sets them; the cell adds no
// behaviour of its own.
#pragma once

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"

class YVEditTableViewCell : public ui::TableViewCell {
public:
    std::weak_ptr<ui::Label> nameLabel;
    std::weak_ptr<ui::Label> name2Label;
    std::weak_ptr<ui::Switch> swi;

    static void outlets(ui::OutletTable<YVEditTableViewCell>& table);
};
