// The account-security menu, the scene "YVZhangHuAnQuanViewController" of the
// storyboard "Main", reached from the settings by the segue
// "gotoZhangHuAnQuan". For now the least list: its row "修改密码" leads by the
// segue "gotorevise" to the password change. Binding a phone or an e-mail
// address here comes with the older binding screens.
#pragma once

#include "platform/ui/TableViewController.h"

class YVZhangHuAnQuanViewController : public ui::TableViewController {
public:
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
};
