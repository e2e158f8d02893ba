// The account-security menu of the older screens, the scene
// "YVZhangHuAnQuanViewController" of the storyboard "Main", reached from the
// settings by the segue "gotoZhangHuAnQuan". Three rows under one 18-point
// header: "绑定手机号" and "绑定邮箱" with the bound value from the user
// record "UserInfo" ("telphone", "email"; empty when missing) lead by the
// segue "gotobind" to the binding screen in phone ("1") or e-mail ("2")
// mode; "修改密码" leads by "gotorevise" to the password change. Every
// appearance reloads the rows, so a value bound meanwhile shows at once.
#pragma once

#include <memory>

#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class YVZhangHuAnQuanViewController : public ui::ViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr& sender) override;

    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForHeaderInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::ViewPtr tableView_viewForHeaderInSection(const ui::TableViewPtr& tableView, long section) override;
    // Performs the row's segue; the sender is the row's index path.
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;

    std::weak_ptr<ui::TableView> table;

    static void outlets(ui::OutletTable<YVZhangHuAnQuanViewController>& table);
};
