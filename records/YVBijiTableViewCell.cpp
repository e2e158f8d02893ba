/*
 * Supplies the notes table with cells, reusing a free one before loading a new one from the nib,
 * and binds the icon, text and date views by their nib names.
 */
#include "records/YVBijiTableViewCell.h"

#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"

QD_REGISTER_UI_CLASS(YVBijiTableViewCell);

std::shared_ptr<YVBijiTableViewCell> YVBijiTableViewCell::dequeue(const std::shared_ptr<ui::TableView>& table) {
    if (auto free =
            std::dynamic_pointer_cast<YVBijiTableViewCell>(table->dequeueReusableCellWithIdentifier(kReuseIdentifier)))
        return free;
    auto objects = ui::Nib::loadNibNamed(kNibName, nullptr);
    auto cell = objects.empty() ? nullptr : std::dynamic_pointer_cast<YVBijiTableViewCell>(objects.front());
    // Tagged so that the table can hand this cell back on a later dequeue.
    if (cell) cell->setReuseIdentifier(kReuseIdentifier);
    return cell;
}

void YVBijiTableViewCell::outlets(ui::OutletTable<YVBijiTableViewCell>& outletTable) {
    outletTable.outlet("imgView", &YVBijiTableViewCell::imgView)
        .outlet("name", &YVBijiTableViewCell::name)
        .outlet("date", &YVBijiTableViewCell::date);
}
