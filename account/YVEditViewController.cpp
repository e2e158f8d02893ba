#include "account/YVEditViewController.h"

#include "platform/ui/TableView.h"

QD_REGISTER_CLASS(YVEditViewController);

void YVEditViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                             const ui::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == 0 && indexPath.row == 0) performSegueWithIdentifier("gotoZhangHuAnQuan", nullptr);
}
