/*
 * Builds the settings list from the fixed `kSections` table. `rowAt` maps an index path to a row,
 * or to null, and both drawing cells and handling taps go through it. Each appearance measures the
 * cache, and `showCacheSize` stores the text and updates only the clear-cache row's label. A tap
 * either performs the row's segue or opens the clear alert, whose "确定" clears and measures again.
 * The switch writes "1" or "0" to user defaults, and swipe-back is off from `viewDidAppear` until
 * `viewWillDisappear`.
 */
#include "account/YVEditViewController.h"

#include "account/YVEditTableViewCell.h"
#include "account/YVSectionHeader.h"
#include "account/YVSettingsCache.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "shell/HexColor.h"

QD_REGISTER_UI_CLASS(YVEditViewController);

namespace {

// Every row uses this single prototype.
constexpr const char* kCellIdentifier = "YVEditTableViewCell";
constexpr const char* kChooseFolderKey = "ISEnableChooseCollectField";
// `showClearAlert` compares the shown size text with this to pick its message.
constexpr const char* kNoCache = "0.00M";

enum class RowKind { Plain, Switch, Cache };

struct Row {
    const char* title;
    RowKind kind;
    const char* segue;  // the segue a tap performs, or none
};

// The second entry of section 0 is empty and is never reached, because `kRowCounts[0]` is 1.
constexpr Row kSections[3][2] = {
    {{"账号安全", RowKind::Plain, "gotoZhangHuAnQuan"}, {}},
    {{"选择收藏夹", RowKind::Switch, nullptr}, {"清除缓存", RowKind::Cache, nullptr}},
    {{"意见反馈", RowKind::Plain, "gotofeedback"}, {"关于", RowKind::Plain, "gotoabout"}},
};
// These counts must agree with `tableView_numberOfRowsInSection` and with the table above.
constexpr long kRowCounts[3] = {1, 2, 2};
// This is section 1, row 1, the "清除缓存" entry of `kSections`.
const ui::IndexPath kCacheRow{1, 1};  // row, section

// Anything out of range returns null. For example, section 0 row 1 fails, since section 0 has 1
// row.
const Row* rowAt(const ui::IndexPath& indexPath) {
    if (indexPath.section < 0 || indexPath.section >= 3) return nullptr;
    if (indexPath.row < 0 || indexPath.row >= kRowCounts[indexPath.section]) return nullptr;
    return &kSections[indexPath.section][indexPath.row];
}

}  // namespace

void YVEditViewController::outlets(ui::OutletTable<YVEditViewController>& table) {
    table.outlet("table", &YVEditViewController::table);
}

void YVEditViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    view()->setBackgroundColor(BgColor::hexStringToColor("#F0F0F0"));
    auto list = table.lock();
    if (!list) return;
    // The screen serves as data source and delegate through the same shared pointer.
    auto screen = self<YVEditViewController>();
    list->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(screen));
    list->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(screen));
    // A clear footer: no separators under the last row.
    auto footer = std::make_shared<ui::View>();
    footer->setBackgroundColor(ui::Color::clearColor());
    list->setTableFooterView(footer);
}

void YVEditViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    measureCache();
}

void YVEditViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // Turned on again in `viewWillDisappear`, so the block lasts only while the screen shows.
    setPopGestureEnabled(false);
}

void YVEditViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    setPopGestureEnabled(true);
}

void YVEditViewController::setPopGestureEnabled(bool enabled) {
    auto navigation = navigationController();
    // The call does nothing when there is no navigation controller or it has no pop gesture.
    if (auto gesture = navigation ? navigation->interactivePopGestureRecognizer() : nullptr) {
        gesture->setEnabled(enabled);
    }
}

void YVEditViewController::measureCache() {
    // The size arrives later through `showCacheSize`, bound to this screen as its owner.
    YVSettingsCache::measure(fnd::bindToOwner<std::uintmax_t>(this, &YVEditViewController::showCacheSize));
}

void YVEditViewController::showCacheSize(std::uintmax_t bytes) {
    // Stored before the table check, so later cells and the alert see the new size even when the
    // table is gone.
    cache = YVSettingsCache::sizeText(bytes);
    auto list = table.lock();
    if (!list) return;
    // Only the size's own label changes. Reloading the whole list would hand
    // the rows' cells out anew while a finger may be on the switch above, and
    // the candidate's tap on it would then do nothing.
    auto cell = std::dynamic_pointer_cast<YVEditTableViewCell>(list->cellForRowAtIndexPath(kCacheRow));
    if (auto label = cell ? cell->name2Label.lock() : nullptr) label->setText(cache);
}

long YVEditViewController::numberOfSectionsInTableView(const ui::TableViewPtr&) { return 3; }

long YVEditViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long section) {
    return section == 0 ? 1 : 2;
}

ui::TableViewCellPtr YVEditViewController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                                           const ui::IndexPath& indexPath) {
    // A cell that is not the edit cell, or a path outside `kSections`, is returned unconfigured.
    auto cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath);
    auto editCell = std::dynamic_pointer_cast<YVEditTableViewCell>(cell);
    const Row* row = rowAt(indexPath);
    if (!editCell || !row) return cell;
    // Only rows with a segue get the disclosure arrow.
    editCell->setAccessoryType(row->segue ? ui::TableViewCellAccessoryType::DisclosureIndicator
                                          : ui::TableViewCellAccessoryType::None);
    if (auto label = editCell->nameLabel.lock()) label->setText(row->title);
    // `name2Label` is blanked on every other row, because cells are reused.
    if (auto label = editCell->name2Label.lock()) label->setText(row->kind == RowKind::Cache ? cache : "");
    if (auto toggle = editCell->swi.lock()) {
        toggle->setHidden(row->kind != RowKind::Switch);
        toggle->accessibilityIdentifier = row->kind == RowKind::Switch ? "chooseFolderSwitch" : "";
        // A reused cell may still carry this screen's target from the switch row. Removing it
        // first keeps other rows from calling `change` and the switch row from calling it twice.
        toggle->removeTarget(this, ui::ControlEvent::ValueChanged);
        if (row->kind == RowKind::Switch) {
            // The switch shows the saved choice from `YVAppInfo` each time the cell is drawn.
            toggle->setOn(YVAppInfo::appInfo()->isEnableChooseCollectField().boolValue());
            toggle->addTarget(self<YVEditViewController>(), &YVEditViewController::change,
                              ui::ControlEvent::ValueChanged);
        }
    }
    return cell;
}

double YVEditViewController::tableView_heightForHeaderInSection(const ui::TableViewPtr&, long) {
    return YVSectionHeader::kHeight;
}

ui::ViewPtr YVEditViewController::tableView_viewForHeaderInSection(const ui::TableViewPtr&, long) {
    return YVSectionHeader::make();
}

void YVEditViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                             const ui::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    const Row* row = rowAt(indexPath);
    if (!row) return;
    // A segue row navigates and the cache row alerts. A tap on the switch row itself does nothing.
    if (row->segue) {
        performSegueWithIdentifier(row->segue, nullptr);
    } else if (row->kind == RowKind::Cache) {
        showClearAlert();
    }
}

void YVEditViewController::showClearAlert() {
    // An unmeasured cache (`""`) differs from "0.00M", so it gets the clear message.
    std::string message = cache == kNoCache ? "缓存为0，不需要再清理。" : "清除缓存后，所有数据需要重新获取。";
    auto screen = self<YVEditViewController>();
    ui::AlertView::make("系统提示", message, std::static_pointer_cast<ui::AlertViewDelegate>(screen), "取消", {"确定"})
        ->show();
}

void YVEditViewController::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>&, long buttonIndex) {
    // Index 0 is "取消", the cancel button; only 1, "确定", clears. It clears even when the size was
    // "0.00M".
    if (buttonIndex != 1) return;
    YVSettingsCache::clear();
    measureCache();
}

void YVEditViewController::change(const std::shared_ptr<ui::Switch>& sender) {
    if (!sender) return;
    auto& defaults = fnd::UserDefaults::standard();
    // Stored as the string "1" or "0", and synchronized at once.
    defaults.setObject(fnd::Value(sender->isOn() ? "1" : "0"), kChooseFolderKey);
    defaults.synchronize();
}

void YVEditViewController::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    // Only the settings list drives the section headers' scroll handling.
    if (scrollView && scrollView == table.lock()) YVSectionHeader::scrollViewDidScroll(*scrollView);
}
