// A row of the older message list (prototype "YVMessageTableViewCell" of
// "Main"): the title, the day it came ("yyyy-MM-dd") and the unread dot.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"

class YVMessageTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "YVMessageTableViewCell";

    void setMessage(const fnd::Value& message);

    std::weak_ptr<ui::Label> name;
    std::weak_ptr<ui::Label> time;
    std::weak_ptr<ui::ImageView> img;

    static void outlets(ui::OutletTable<YVMessageTableViewCell>& table);
};
