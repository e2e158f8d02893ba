// One row of the answer history (a past practice run, timed test or paper),
// laid out by the nib "YVDaTiHistoryTableViewCell" (its first object) and
// reused under "datilishicellIdentifier". The cell has no behaviour of its
// own: the history list sets the kind's icon, the name, the counts
// ("共%@道 答对%@道") and the date.
#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"

class YVDaTiHistoryTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kNibName = "YVDaTiHistoryTableViewCell";
    static constexpr const char* kReuseIdentifier = "datilishicellIdentifier";

    using TableViewCell::TableViewCell;

    // A new cell from the nib; nothing when its first object is no such cell.
    static std::shared_ptr<YVDaTiHistoryTableViewCell> loadFromNib();

    std::weak_ptr<ui::ImageView> imgView;  // the icon of the kind of run
    std::weak_ptr<ui::Label> name;         // the category, test or paper
    std::weak_ptr<ui::Label> count;        // questions done and answered right
    std::weak_ptr<ui::Label> date;         // when the run was made

    static void outlets(ui::OutletTable<YVDaTiHistoryTableViewCell>& outletTable);
};
