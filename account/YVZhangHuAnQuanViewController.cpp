/*
 * Fills the account-security table from a fixed table of rows. Each row gives a title, an optional
 * member pointer into the user record for the value shown on the right, the segue that selection
 * performs, and an optional binding mode for the binding screen. Each cell reads the stored user
 * record anew, so reloading on every appearance shows current values. Selection sends the row's
 * index path as the segue's sender, and prepareForSegue reads it back to look up the row's mode.
 */
#include "account/YVZhangHuAnQuanViewController.h"

#include "account/YVBindPhoneViewController.h"
#include "account/YVSectionHeader.h"
#include "account/YVUserInfo.h"
#include "account/YVZhangHuSafeTableViewCell.h"
#include "core/YVAppInfo.h"
#include "platform/ui/StoryboardSegue.h"
#include "shell/HexColor.h"

QD_REGISTER_UI_CLASS(YVZhangHuAnQuanViewController);

namespace {

constexpr const char* kCellIdentifier = "YVZhangHuSafeTableViewCell";

struct Row {
    const char* title;
    fnd::Value YVUserInfo::*value;  // the bound value shown, or none
    const char* segue;
    const char* uType;  // the binding's mode, or none
};

// Row order is the table's order: rows 0 and 1 carry the binding modes "1" and "2", and row 2 has
// neither a value nor a mode.
constexpr Row kRows[] = {
    {"绑定手机号", &YVUserInfo::telphone, "gotobind", "1"},
    {"绑定邮箱", &YVUserInfo::email, "gotobind", "2"},
    {"修改密码", nullptr, "gotorevise", nullptr},
};
constexpr long kRowCount = static_cast<long>(std::size(kRows));

// A row outside 0 to kRowCount-1 gives null, so callers skip it instead of reading past the array.
const Row* rowAt(long row) { return row >= 0 && row < kRowCount ? &kRows[row] : nullptr; }

// A missing value shows as an empty text instead of a nil's string form.
std::string textOf(const fnd::Value& value) { return value.isNil() ? std::string() : value.stringValue(); }

}  // namespace

void YVZhangHuAnQuanViewController::outlets(ui::OutletTable<YVZhangHuAnQuanViewController>& table) {
    table.outlet("table", &YVZhangHuAnQuanViewController::table);
}

void YVZhangHuAnQuanViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(BgColor::hexStringToColor("#F0F0F0"));
    auto list = table.lock();
    if (!list) return;
    auto screen = self<YVZhangHuAnQuanViewController>();
    list->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(screen));
    list->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(screen));
    // No separators under the last row.
    list->setTableFooterView(std::make_shared<ui::View>());
}

void YVZhangHuAnQuanViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (auto list = table.lock()) list->reloadData();
}

long YVZhangHuAnQuanViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) { return kRowCount; }

ui::TableViewCellPtr YVZhangHuAnQuanViewController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                                                    const ui::IndexPath& indexPath) {
    auto cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath);
    const Row* row = rowAt(indexPath.row);
    auto safeCell = std::dynamic_pointer_cast<YVZhangHuSafeTableViewCell>(cell);
    // A cell of another class, or a row outside the table, is returned as dequeued and not filled.
    if (!row || !safeCell) return cell;
    auto record = YVUserInfo::withDict(YVAppInfo::appInfo()->userInfo());
    if (auto label = safeCell->name1.lock()) label->setText(row->title);
    // The member pointer is applied to the record, so row 0 reads record->telphone. The password
    // row has no member and shows an empty text.
    if (auto label = safeCell->name2.lock()) label->setText(row->value ? textOf((*record).*(row->value)) : "");
    return cell;
}

double YVZhangHuAnQuanViewController::tableView_heightForHeaderInSection(const ui::TableViewPtr&, long) {
    return YVSectionHeader::kHeight;
}

ui::ViewPtr YVZhangHuAnQuanViewController::tableView_viewForHeaderInSection(const ui::TableViewPtr&, long) {
    return YVSectionHeader::make();
}

void YVZhangHuAnQuanViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                                      const ui::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (const Row* row = rowAt(indexPath.row)) {
        // The sender is a new index path object built from the row and section, because
        // prepareForSegue needs an object from which to recover the row.
        performSegueWithIdentifier(row->segue, ui::IndexPath::make(indexPath.row, indexPath.section));
    }
}

void YVZhangHuAnQuanViewController::prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue,
                                                    const fnd::ObjectPtr& sender) {
    ui::ViewController::prepareForSegue(segue, sender);
    // Only the binding segue needs setup; "gotorevise" passes through unchanged.
    if (segue->identifier() != "gotobind") return;
    auto binding = std::dynamic_pointer_cast<YVBindPhoneViewController>(segue->destinationViewController());
    auto indexPath = std::dynamic_pointer_cast<ui::IndexPath>(sender);
    const Row* row = indexPath ? rowAt(indexPath->row) : nullptr;
    // If the destination is of another class, the sender is not an index path, or the row has no
    // mode, the binding screen's mode stays as it was.
    if (binding && row && row->uType) binding->setUType(row->uType);
}

void YVZhangHuAnQuanViewController::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    // Only scrolling of this table moves the section header; other scroll views are ignored.
    if (scrollView && scrollView == table.lock()) YVSectionHeader::scrollViewDidScroll(*scrollView);
}
