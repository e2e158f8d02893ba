// The user centre, the tab shell's third tab. For now the least screen the
// shell needs: it is told whose centre to show, lists the menu, and its
// "退出登录" row logs out. The header and the other rows' screens come with
// the user-centre feature.
#pragma once

#include <string>
#include <vector>

#include "shell/QXUTableViewController.h"
#include "shell/QXUserCenterScreen.h"

class QXUserCenter_RootViewController : public QXUTableViewController, public QXUserCenterScreen {
public:
    void setUserId(const std::string& userId) override { this->userId = userId; }

    long numberOfSectionsInTableView(const ui::TableViewPtr& tableView) override;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
    // Narrow gaps between the sections, so the whole menu fits above the tab bar.
    double tableView_heightForHeaderInSection(const ui::TableViewPtr&, long) override { return 10; }
    double tableView_heightForFooterInSection(const ui::TableViewPtr&, long) override { return 0.01; }

    // The id of the user whose centre is shown; "" when nobody is logged in.
    std::string userId;
    // The menu, by section.
    const std::vector<std::vector<std::string>> titles{
        {"个人资料"}, {"系统设置", "系统消息"}, {"我的笔记", "错题本", "答题历史", "我的收藏", "我的点评"}, {"退出登录"}};
};
