// A comment row (prototype "YVCommListTableViewCell" of the comment list):
// the author's picture, name, the comment and its time. The list fills it.
#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"

class YVCommListTableViewCell : public ui::TableViewCell {
public:
    using TableViewCell::TableViewCell;

    std::weak_ptr<ui::ImageView> ego;
    std::weak_ptr<ui::Label> name;
    std::weak_ptr<ui::Label> content;
    std::weak_ptr<ui::Label> date;

    static void outlets(ui::OutletTable<YVCommListTableViewCell>& table);
};
