/*
 * Edits one profile field by ticking one name in a list. The subclass supplies the names, field
 * key, empty message and stored value. `viewDidLoad` turns the stored value into `chosenCode` and
 * wires the table. Row n shows `names()[n]` and is ticked when n + 1 equals `chosenCode`. A tap
 * moves the tick, and `save` sends `{fieldKey: chosenCode}` through `sendFields`, or shows
 * `emptyMessage` while the code is still 0.
 */
#include "account/YVChoiceListEditorViewController.h"

#include "account/YVUserProfileTexts.h"
#include "platform/ui/StatusHUD.h"

QD_REGISTER_OUTLETS(YVChoiceListEditorViewController);
QD_REGISTER_UI_CLASS(YVXingBieViewController);
QD_REGISTER_UI_CLASS(YVJiaoYuViewController);

void YVChoiceListEditorViewController::outlets(ui::OutletTable<YVChoiceListEditorViewController>& outletTable) {
    outletTable.outlet("table", &YVChoiceListEditorViewController::table);
}

void YVChoiceListEditorViewController::viewDidLoad() {
    YVProfileFieldEditorViewController::viewDidLoad();
    // Codes are 1-based against rows, so a stored 2 ticks row 1, the second name.
    chosenCode = static_cast<long>(storedValue(*storedRecord()).integerValue());
    if (auto tableView = table.lock()) {
        // The table must have its source and delegate before it draws, or it shows no rows.
        tableView->setDataSource(self<ui::TableViewDataSource>());
        tableView->setDelegate(self<ui::TableViewDelegate>());
    }
}

long YVChoiceListEditorViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) {
    return static_cast<long>(names().size());
}

double YVChoiceListEditorViewController::tableView_heightForRowAtIndexPath(const ui::TableViewPtr&,
                                                                           const ui::IndexPath&) {
    return kRowHeight;
}

ui::TableViewCellPtr YVChoiceListEditorViewController::tableView_cellForRowAtIndexPath(
    const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) {
    // The first rect places the tick and the second the title, as tall as the row. Only the row
    // whose number plus one equals `chosenCode` is ticked, so code 0 ticks none.
    return choiceRow(tableView, {{15, 16, 18, 18},
                                 {44, 0, 160, kRowHeight},
                                 names()[static_cast<std::size_t>(indexPath.row)],
                                 indexPath.row + 1 == chosenCode,
                                 true});
}

void YVChoiceListEditorViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                                         const ui::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Row 0 becomes code 1. Reloading every row clears the tick on the row chosen before.
    chosenCode = indexPath.row + 1;
    tableView->reloadData();
}

void YVChoiceListEditorViewController::save() {
    // Code 0 is left when nothing was stored and no row was tapped.
    if (chosenCode == 0) {
        ui::StatusHUD::showErrorWithStatus(emptyMessage());
        return;
    }
    // The code goes out as a `long long` under the subclass's key, for example `{"education": 3}`.
    sendFields(fnd::Value(fnd::Dictionary{{fieldKey(), static_cast<long long>(chosenCode)}}));
}

const std::vector<std::string>& YVXingBieViewController::names() const { return YVUserProfileTexts::sexNames(); }

const std::vector<std::string>& YVJiaoYuViewController::names() const { return YVUserProfileTexts::educationNames(); }

void YVJiaoYuViewController::viewDidLoad() {
    YVChoiceListEditorViewController::viewDidLoad();
    // Only the education list gets an empty footer view below its rows; the gender list keeps the
    // table's default.
    if (auto tableView = table.lock()) tableView->setTableFooterView(std::make_shared<ui::View>(ui::Rect{}));
}
