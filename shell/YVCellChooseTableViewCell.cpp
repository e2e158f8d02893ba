#include "shell/YVCellChooseTableViewCell.h"

#include "platform/ui/Nib.h"

QD_REGISTER_UI_CLASS(YVCellChooseTableViewCell);

std::shared_ptr<YVCellChooseTableViewCell> YVCellChooseTableViewCell::loadFromNib() {
    auto objects = ui::Nib::loadNibNamed(kNibName, nullptr);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<YVCellChooseTableViewCell>(objects.front());
}

void YVCellChooseTableViewCell::outlets(ui::OutletTable<YVCellChooseTableViewCell>& table) {
    table.outlet("img", &YVCellChooseTableViewCell::img)
        .outlet("nameLbel", &YVCellChooseTableViewCell::nameLbel)
        .outlet("line", &YVCellChooseTableViewCell::line)
        .outlet("bgButton", &YVCellChooseTableViewCell::bgButton)
        .outlet("openImg", &YVCellChooseTableViewCell::openImg);
}
