// One note of the review centre's notes tab, laid out by the nib
// "YVBijiTableViewCell" (its first object): the kind's icon, the note's text
// and its day. The notes tab fills it; the cell adds no behaviour.
#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class YVBijiTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kNibName = "YVBijiTableViewCell";
    static constexpr const char* kReuseIdentifier = "bijicellIdentifier";

    using TableViewCell::TableViewCell;

    // A free cell of the table, else a new one from the nib; nothing when the nib gives no such cell.
    static std::shared_ptr<YVBijiTableViewCell> dequeue(const std::shared_ptr<ui::TableView>& table);

    std::weak_ptr<ui::ImageView> imgView;  // a question's or a lesson's icon
    std::weak_ptr<ui::Label> name;         // the note
    std::weak_ptr<ui::Label> date;         // "yyyy-MM-dd"

    static void outlets(ui::OutletTable<YVBijiTableViewCell>& outletTable);
};
