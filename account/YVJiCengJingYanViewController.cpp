/*
 * Edits grass-roots experience as a folding table. row is the ticked year, 1-based, with 0 for
 * none. openSection is the unfolded kind's code, also 0 for none. isNull says whether the
 * no-experience header is ticked. Header taps go through open and year taps through didSelectRow,
 * and both reload the whole table. save turns the three values into request fields through
 * YVProfileFieldRules.
 */
#include "account/YVJiCengJingYanViewController.h"

#include "account/YVUserProfileTexts.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/Log.h"
#include "platform/ui/StatusHUD.h"
#include "shell/YVCellChooseTableViewCell.h"

QD_REGISTER_UI_CLASS(YVJiCengJingYanViewController);

namespace {

constexpr const char* kUnfoldedImage = "content_展开块开.png";
constexpr const char* kFoldedImage = "content_展开块关.png";
// These are the rows per unfolded kind. cellForRow indexes workYearNames by row, so that list
// needs at least this many names.
constexpr long kYearRows = 3;

ui::ImagePtr choiceMark(bool chosen) {
    return ui::Image::imageNamed(chosen ? YVCellChooseTableViewCell::kChosenImage
                                        : YVCellChooseTableViewCell::kUnchosenImage);
}

}  // namespace

void YVJiCengJingYanViewController::outlets(ui::OutletTable<YVJiCengJingYanViewController>& outletTable) {
    outletTable.outlet("table", &YVJiCengJingYanViewController::table)
        .action("open:", &YVJiCengJingYanViewController::open);
}

void YVJiCengJingYanViewController::viewDidLoad() {
    YVProfileFieldEditorViewController::viewDidLoad();
    title = "基层经验";
    array = YVUserProfileTexts::workExperienceNames();
    auto record = storedRecord();
    // The stored kind and year seed the state, so the stored kind opens unfolded with its year
    // ticked. isNull always starts off, even when the stored kind is the no-experience one.
    row = static_cast<long>(record->basicWorkYear.integerValue());
    openSection = static_cast<long>(record->basicWorkExp.integerValue());
    isNull = false;
    if (auto tableView = table.lock()) {
        tableView->setDataSource(self<ui::TableViewDataSource>());
        tableView->setDelegate(self<ui::TableViewDelegate>());
    }
}

long YVJiCengJingYanViewController::numberOfSectionsInTableView(const ui::TableViewPtr&) {
    return static_cast<long>(array.size());
}

long YVJiCengJingYanViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long section) {
    // Only the kind whose code equals openSection unfolds: with openSection 3, section 2 unfolds.
    // The no-experience kind never unfolds, even while it is open.
    bool unfolded = openSection == section + 1 && openSection != YVProfileFieldRules::kNoWorkExperience;
    return unfolded ? kYearRows : 0;
}

double YVJiCengJingYanViewController::tableView_heightForRowAtIndexPath(const ui::TableViewPtr&, const ui::IndexPath&) {
    return kRowHeight;
}

double YVJiCengJingYanViewController::tableView_heightForHeaderInSection(const ui::TableViewPtr&, long) {
    return kRowHeight;
}

ui::ViewPtr YVJiCengJingYanViewController::tableView_viewForHeaderInSection(const ui::TableViewPtr&, long section) {
    auto header = YVCellChooseTableViewCell::loadFromNib();
    if (!header) return nullptr;
    header->setFrame({0, 0, header->bounds().width(), kRowHeight});
    if (auto button = header->bgButton.lock()) {
        button->setHidden(false);
        button->setFrame(header->bounds());
        // The tag is the kind's code, section + 1, so open can read it back; section 0 gets tag 1.
        button->tag = section + 1;
        button->accessibilityIdentifier = "workKind." + std::to_string(section + 1);
        button->addTarget(self<YVJiCengJingYanViewController>(), "open:", &YVJiCengJingYanViewController::open,
                          ui::ControlEvent::TouchUpInside);
    }
    if (auto line = header->line.lock()) line->setHidden(false);
    auto name = header->nameLbel.lock();
    if (name) name->setText(array[static_cast<std::size_t>(section)]);
    auto mark = header->img.lock();
    auto open = header->openImg.lock();
    // The no-experience header shows a tick driven by isNull instead of a fold arrow. The other
    // headers hide the tick, move the name left and show the arrow open or shut.
    if (section + 1 == YVProfileFieldRules::kNoWorkExperience) {
        if (open) open->setHidden(true);
        if (mark) {
            mark->setHidden(false);
            mark->setImage(choiceMark(isNull));
        }
    } else {
        if (mark) mark->setHidden(true);
        if (name) name->setFrame({16, 0, 200, kRowHeight});
        if (open) {
            open->setHidden(false);
            open->setImage(ui::Image::imageNamed(openSection == section + 1 ? kUnfoldedImage : kFoldedImage));
        }
    }
    return header;
}

ui::TableViewCellPtr YVJiCengJingYanViewController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                                                    const ui::IndexPath& indexPath) {
    // A year row is ticked only when its section is the open kind and row equals its 1-based
    // index. For example, openSection 2 with row 3 ticks section 1, row 2.
    return choiceRow(tableView, {{40, 16, 18, 18},
                                 {69, 0, 160, kRowHeight},
                                 YVUserProfileTexts::workYearNames()[static_cast<std::size_t>(indexPath.row)],
                                 openSection == indexPath.section + 1 && row == indexPath.row + 1,
                                 false});
}

void YVJiCengJingYanViewController::open(const std::shared_ptr<ui::Button>& sender) {
    if (!sender) return;
    long tag = sender->tag;
    // Tapping the open kind folds it, setting openSection back to 0. Tapping another kind opens it
    // and folds the first.
    openSection = openSection == tag ? 0 : tag;
    // The no-experience header flips its tick on each tap, while its openSection still toggles
    // like the others.
    if (tag == YVProfileFieldRules::kNoWorkExperience) isNull = !isNull;
    // Any header tap clears the year, so a year must be picked again after switching kinds.
    row = 0;
    if (auto tableView = table.lock()) tableView->reloadData();
    fnd::log("ifReadOnly value: %@", sender->isSelected() ? "YES" : "NO");
}

void YVJiCengJingYanViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                                      const ui::IndexPath& indexPath) {
    // Picking a year unticks no-experience and makes that row's kind and 1-based year the choice.
    isNull = false;
    tableView->deselectRowAtIndexPath(indexPath, true);
    row = indexPath.row + 1;
    openSection = indexPath.section + 1;
    tableView->reloadData();
}

void YVJiCengJingYanViewController::save() {
    // The rules may rewrite the choice, and the screen keeps whatever they leave before it decides
    // whether anything can be sent.
    YVProfileFieldRules::WorkChoice choice{static_cast<int>(openSection), static_cast<int>(row), isNull};
    auto send = YVProfileFieldRules::workExperienceToSend(choice);
    openSection = choice.openSection;
    row = choice.row;
    // With no sendable pair, the refusal message shows and nothing is sent.
    if (!send) {
        ui::StatusHUD::showErrorWithStatus(YVProfileFieldRules::kWorkExperienceMessage);
        return;
    }
    sendFields(fnd::Value(fnd::Dictionary{{"basicWorkExp", static_cast<long long>(send->first)},
                                          {"basicWorkYear", static_cast<long long>(send->second)},
                                          {"userId", YVAppInfo::appInfo()->userId()}}));
}
