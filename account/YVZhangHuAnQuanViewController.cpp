#include "account/YVZhangHuAnQuanViewController.h"

#include "platform/ui/TableView.h"

QD_REGISTER_CLASS(YVZhangHuAnQuanViewController);

void YVZhangHuAnQuanViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                                      const ui::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == 0 && indexPath.row == 0) performSegueWithIdentifier("gotorevise", nullptr);
}
