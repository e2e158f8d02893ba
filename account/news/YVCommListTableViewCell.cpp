/*
 * Registers the comment row class and binds its four storyboard outlets to the cell's weak fields.
 */
#include "account/news/YVCommListTableViewCell.h"

QD_REGISTER_UI_CLASS(YVCommListTableViewCell);

void YVCommListTableViewCell::outlets(ui::OutletTable<YVCommListTableViewCell>& table) {
    table.outlet("ego", &YVCommListTableViewCell::ego);
    table.outlet("name", &YVCommListTableViewCell::name);
    table.outlet("content", &YVCommListTableViewCell::content);
    table.outlet("date", &YVCommListTableViewCell::date);
}
