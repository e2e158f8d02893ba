// The settings screen, the scene "YVEditViewController" of the storyboard
// "Main", opened by the user centre's row "系统设置". For now the least list:
// its one row "账号安全" leads by the segue "gotoZhangHuAnQuan" to the
// account-security menu. The other settings come with the settings screen.
#pragma once

#include "platform/ui/TableViewController.h"

class YVEditViewController : public ui::TableViewController {
public:
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
};
