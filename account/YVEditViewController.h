// The settings screen, the scene "YVEditViewController" of the storyboard
// "Main", opened by the user centre and the tile desktop. A grouped list of
// three sections (18-point grey headers that scroll away with the list):
//   0: "账号安全" → segue "gotoZhangHuAnQuan";
//   1: "选择收藏夹" with a switch: whether saving a favourite asks for a
//      folder ("ISEnableChooseCollectField", "1" or "0");
//      "清除缓存" with the size it would free → the clear-cache alert;
//   2: "意见反馈" → segue "gotofeedback"; "关于" → segue "gotoabout".
//
// The cache size (YVSettingsCache) is measured off the UI thread each time
// the screen appears and after a clear; until the answer comes the row shows
// no size. The alert reads "缓存为0，不需要再清理。" when the size shown is
// "0.00M", else "清除缓存后，所有数据需要重新获取。"; its "确定" clears (also
// at "0.00M") and measures again, "取消" does nothing. The navigation
// controller's swipe-back is off while the screen shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/AlertView.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class YVEditViewController : public ui::ViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public ui::AlertViewDelegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    long numberOfSectionsInTableView(const ui::TableViewPtr& tableView) override;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForHeaderInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::ViewPtr tableView_viewForHeaderInSection(const ui::TableViewPtr& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

    // The favourite-folder switch changed.
    void change(const std::shared_ptr<ui::Switch>& sender);
    // Measures the cache again; the clear-cache row shows the answer.
    void measureCache();

    std::weak_ptr<ui::TableView> table;
    // The cache size the clear-cache row shows, e.g. "0.00M"; "" until measured.
    std::string cache;

    static void outlets(ui::OutletTable<YVEditViewController>& table);

private:
    void showCacheSize(std::uintmax_t bytes);
    void showClearAlert();
    void setPopGestureEnabled(bool enabled);
};
