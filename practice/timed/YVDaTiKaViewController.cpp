/*
 * Builds the timed paper's card as a table. The parts are computed once at load from cateGoryArray
 * and the question count, with one open flag per part; each section is a foldable header plus a
 * single row holding the part's tile grid. partAt is the bounds check every table callback goes
 * through, so a section that names no part gets empty text, zero height and no row. A header tap
 * flips its part's flag and reloads the whole table. Headers and cells read the saved answers each
 * time they are built, and scrollViewDidScroll keeps headers from sticking.
 */
#include "practice/timed/YVDaTiKaViewController.h"

#include <algorithm>

#include "platform/foundation/Format.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "questions/pages/YVSavedAnswers.h"
#include "questions/grid/YVAnswerGrid.h"
#include "questions/grid/YVDaTiView.h"
#include "shell/UITableViewCellAdditions.h"

QD_REGISTER_UI_CLASS(YVDaTiKaViewController);

namespace {

constexpr const char* kOpenArrow = "content_展开块开.png";
constexpr const char* kClosedArrow = "content_展开块关.png";
constexpr const char* kSeparator = "11111.png";

}  // namespace

void YVDaTiKaViewController::outlets(ui::OutletTable<YVDaTiKaViewController>& outletTable) {
    outletTable.outlet("table", &YVDaTiKaViewController::table).action("jiaojuan:", &YVDaTiKaViewController::jiaojuan);
}

void YVDaTiKaViewController::viewDidLoad() {
    YVAnswerCardViewController::viewDidLoad();
    // The parts and flags must exist before the table is wired up, because the data source sizes
    // sections and rows from them.
    parts_ = YVAnswerCardParts::partsOf(cateGoryArray, static_cast<long>(data.size()));
    // open_ has the same size as parts_, so once partAt succeeds the same index is valid in open_.
    open_.assign(parts_.size(), true);
    auto tableView = table.lock();
    // Without the table outlet the card shows only its title.
    if (!tableView) return;
    auto me = std::static_pointer_cast<YVDaTiKaViewController>(shared_from_this());
    tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
    tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
    tableView->reloadData();
}

const YVAnswerCardParts::Part* YVDaTiKaViewController::partAt(long section) const {
    if (section < 0 || static_cast<std::size_t>(section) >= parts_.size()) return nullptr;
    return &parts_[static_cast<std::size_t>(section)];
}

bool YVDaTiKaViewController::isOpen(long section) const {
    return partAt(section) && open_[static_cast<std::size_t>(section)];
}

void YVDaTiKaViewController::sectionClick(const fnd::ObjectPtr& sender) {
    auto header = std::dynamic_pointer_cast<ui::View>(sender);
    // Header tags are section + 1, so tag - 1 is the section; a tag that names no part is ignored.
    if (!header || !partAt(header->tag - 1)) return;
    auto at = static_cast<std::size_t>(header->tag - 1);
    open_[at] = !open_[at];
    // A full reload rebuilds the headers too, so the arrow and the answered count are refreshed
    // along with the row.
    if (auto tableView = table.lock()) tableView->reloadData();
}

std::string YVDaTiKaViewController::headerText(long section) const {
    const auto* part = partAt(section);
    if (!part) return {};
    // The count comes from a fresh read of the saved answers: a part holding 10 questions, 3 of
    // them answered, reads "Part1 Logic (3/10)".
    long answered = YVAnswerCardParts::answeredIn(*part, data, YVSavedAnswers::answeredQuestionIds(subjectId));
    return fnd::format("%@ %@ (%ld/%ld)", part->partName, part->categoryName, answered, part->count);
}

long YVDaTiKaViewController::numberOfSectionsInTableView(const std::shared_ptr<ui::TableView>&) {
    return static_cast<long>(parts_.size());
}

long YVDaTiKaViewController::tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long section) {
    // One row carries the whole grid, so a folded part shows only its header.
    return isOpen(section) ? 1 : 0;
}

double YVDaTiKaViewController::tableView_heightForRowAtIndexPath(const Table&, const ui::IndexPath& indexPath) {
    const auto* part = partAt(indexPath.section);
    // The row is as tall as the grid for the part's clamped question count.
    return part ? YVAnswerGrid::heightFor(part->count) : 0;
}

double YVDaTiKaViewController::tableView_heightForHeaderInSection(const Table&, long) { return kHeaderHeight; }

ui::TableViewCellPtr YVDaTiKaViewController::tableView_cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
    // Cells are reused, so tiles from a previous use are removed first; without this a reused cell
    // would show another part's tiles under the new ones.
    auto cell = cellWithTableView(tableView);
    auto content = cell->contentView();
    auto left = content->subviews();
    for (const auto& view : left) {
        if (fnd::isKindOf<YVAnswerTile>(view)) view->removeFromSuperview();
    }
    const auto* part = partAt(indexPath.section);
    // A section with no part gets the emptied cell.
    if (!part) return cell;
    // The answers are read once per cell, not once per tile.
    const auto answered = YVSavedAnswers::answeredQuestionIds(subjectId);
    auto me = self<YVAnswerCardViewController>();
    for (long k = 0; k < part->count; ++k) {
        auto index = static_cast<std::size_t>(part->first + k);
        // Stops at the end of the question list even if a part's range reaches past it.
        if (index >= data.size()) break;
        auto tile = YVDaTiView::withFrame({0, 0, YVAnswerGrid::kTile, YVAnswerGrid::kTile});
        // The frame uses k, the position within the part, so every part's grid starts at its own
        // top-left.
        tile->setFrame(YVAnswerGrid::frameAt(k));
        content->addSubview(tile);
        tile->addTarget(me, &YVAnswerCardViewController::choose, ui::ControlEvent::TouchUpInside);
        // The number shown is the 1-based place in the paper: with first 20 and k 0 the tile shows
        // 21, which choose maps back to row 20.
        tile->show(YVAnswerCardParts::isAnswered(data[index].get(), answered) ? YVAnswerTile::State::Answered
                                                                              : YVAnswerTile::State::Open,
                   part->first + k + 1);
    }
    return cell;
}

ui::ViewPtr YVDaTiKaViewController::tableView_viewForHeaderInSection(const Table&, long section) {
    // The header spans the screen width; the label, arrow and rule inside it sit at fixed
    // positions.
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto header = std::make_shared<ui::Control>(ui::Rect{0, 0, width, kHeaderHeight});
    // Tags start at 1 for section 0; sectionClick subtracts 1.
    header->tag = section + 1;
    header->accessibilityIdentifier = fnd::format("part%ld", section + 1);
    header->addTarget(self<YVDaTiKaViewController>(), &YVDaTiKaViewController::sectionClick,
                      ui::ControlEvent::TouchUpInside);

    auto label = std::make_shared<ui::Label>(ui::Rect{15, 0, 280, kHeaderHeight});
    label->setBackgroundColor(ui::Color::clearColor());
    label->setFont(ui::Font::systemFontOfSize(16));
    label->setText(headerText(section));
    header->addSubview(label);

    auto arrow = std::make_shared<ui::ImageView>(ui::Rect{295, 14, 15, 15});
    arrow->setImage(ui::Image::imageNamed(isOpen(section) ? kOpenArrow : kClosedArrow));
    header->addSubview(arrow);

    auto rule = std::make_shared<ui::ImageView>(ui::Rect{10, 43, 300, 1});
    rule->setImage(ui::Image::imageNamed(kSeparator));
    header->addSubview(rule);
    return header;
}

void YVDaTiKaViewController::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    if (!scrollView) return;
    const double y = scrollView->contentOffset().y;
    if (y < 0) return;
    // As the offset y goes from 0 to 44 the top inset goes from 0 to -44, pulling the header off
    // the top with the content instead of pinning it; y = 20 gives -20, and any y past 44 stays at
    // -44. A negative y (pull-down) leaves the inset unchanged.
    scrollView->setContentInset({-std::min(y, kHeaderHeight), 0, 0, 0});
}
