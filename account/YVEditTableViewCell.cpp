/*
 * Registers the cell class and binds its two labels and switch to the storyboard outlets of the
 * same names.
 */
#include "account/YVEditTableViewCell.h"

QD_REGISTER_UI_CLASS(YVEditTableViewCell);

void YVEditTableViewCell::outlets(ui::OutletTable<YVEditTableViewCell>& table) {
    table.outlet("nameLabel", &YVEditTableViewCell::nameLabel)
        .outlet("name2Label", &YVEditTableViewCell::name2Label)
        .outlet("swi", &YVEditTableViewCell::swi);
}
