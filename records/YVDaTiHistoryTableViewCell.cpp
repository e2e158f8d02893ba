/*
 * Builds history cells straight from the nib, with no table lookup and no reuse identifier set,
 * and binds the icon, name, count and date views by their nib names.
 */
#include "records/YVDaTiHistoryTableViewCell.h"

#include "platform/ui/Nib.h"

QD_REGISTER_UI_CLASS(YVDaTiHistoryTableViewCell);

std::shared_ptr<YVDaTiHistoryTableViewCell> YVDaTiHistoryTableViewCell::loadFromNib() {
    auto objects = ui::Nib::loadNibNamed(kNibName, nullptr);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<YVDaTiHistoryTableViewCell>(objects.front());
}

void YVDaTiHistoryTableViewCell::outlets(ui::OutletTable<YVDaTiHistoryTableViewCell>& outletTable) {
    outletTable.outlet("imgView", &YVDaTiHistoryTableViewCell::imgView)
        .outlet("name", &YVDaTiHistoryTableViewCell::name)
        .outlet("count", &YVDaTiHistoryTableViewCell::count)
        .outlet("date", &YVDaTiHistoryTableViewCell::date);
}
