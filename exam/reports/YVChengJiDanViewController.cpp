/*
 * Builds the foldable score report of a timed paper on top of YVScoreReportViewController. load
 * sends the parts request, and partsArrived stores the reply in cateGoryArray and hands it to
 * layout before loadHistory runs. From then on every table callback asks layout what kind a
 * section is (summary, part grid, advice or exam points), how many rows it has and how tall it is.
 * Part headers carry their section in tag, so sectionClick can toggle that part in layout and
 * reload the table. Exam-point buttons carry their point dictionary, which jiexi and lianxi read
 * back to open a lesson or a practice run.
 */
#include "exam/reports/YVChengJiDanViewController.h"

#include <algorithm>

#include "core/PracticeRunPage.h"
#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "exam/reports/YVChengjidanTableViewCell.h"
#include "exam/reports/YVScoreReportTexts.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/StatusHUD.h"
#include "questions/grid/YVAnswerGrid.h"
#include "core/YVLessonPage.h"
#include "shell/YVButton.h"

QD_REGISTER_UI_CLASS(YVChengJiDanViewController);

namespace {

// The paper list (question practice) and the mock main screen (a library
// above this one) are known by name.
constexpr const char* kPaperListClass = "YVMoNiKaoShiViewController";
constexpr const char* kMocksMainClass = "QXMocksMainTabViewController";
// The practice run of an exam point, a question-practice screen made by its class.
constexpr const char* kPracticeClass = "YVXingCeLianXiDetailViewController";
constexpr const char* kPartsFailure = "加载失败！";
constexpr const char* kOpenArrow = "content_展开块开.png";
constexpr const char* kClosedArrow = "content_展开块关.png";
constexpr const char* kRule = "11111.png";
constexpr long kRuleTag = 1;
// The lesson page opened from a score report.
constexpr const char* kLessonRequestType = "4";

// Reads key from a dictionary record as a string. A record that is not a dictionary, or a missing
// key, gives an empty string, so callers can set labels without checking first.
std::string textOf(const fnd::Value& record, const char* key) {
    fnd::Value value = record.isDictionary() ? record.safeObjectForKey(key) : fnd::Value();
    return value.isNil() ? std::string() : value.stringValue();
}

// Makes a one-point-high divider image at frame. Callers may move it later, as the part cells do
// once the grid height is known.
std::shared_ptr<ui::ImageView> ruleAt(const ui::Rect& frame) {
    auto rule = std::make_shared<ui::ImageView>(frame);
    rule->setImage(ui::Image::imageNamed(kRule));
    rule->setAlpha(0.9);
    return rule;
}

}  // namespace

// ---- loading -----------------------------------------------------------------------------

void YVChengJiDanViewController::load() {
    // reading_ is captured when the request is sent. The reply reaches partsArrived only if
    // readAgainSince returns false for that captured value and the answer.
    ServerRequest{"subject/part", fnd::Value(fnd::Dictionary{{"id", subjectId}}), ServerRequest::Road::OldStyle}.send(
        this, [this, reading = reading_](const ServerAnswer& answer) {
            if (!readAgainSince(reading, answer)) partsArrived(answer);
        });
}

void YVChengJiDanViewController::partsArrived(const ServerAnswer& answer) {
    // On failure, loading is cleared and loadHistory is never called, so the table keeps only what
    // it already shows.
    if (!answer) {
        loading = false;
        ui::StatusHUD::showErrorWithStatus(kPartsFailure);
        return;
    }
    fnd::Value parts = answer->data();
    // Data that is not an array is stored as an empty array, so layout always gets an array.
    // Layout receives the parts before loadHistory is called.
    cateGoryArray = parts.isArray() ? parts : fnd::Value(fnd::Array{});
    layout.setParts(cateGoryArray);
    loadHistory();
}

// ---- the table ---------------------------------------------------------------------------

fnd::Value YVChengJiDanViewController::examPoints() const {
    // A missing or non-array "categorys" figure yields an empty array. The exam-point count is
    // then zero, and every row index falls out of range.
    fnd::Value points = YVScoreReportTexts::figure(chengJiDic, "categorys");
    return points.isArray() ? points : fnd::Value(fnd::Array{});
}

long YVChengJiDanViewController::numberOfSectionsInTableView(const std::shared_ptr<ui::TableView>&) {
    return layout.numberOfSections();
}

long YVChengJiDanViewController::tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long section) {
    // The exam-point count is passed to layout, which decides how many rows each section has.
    return layout.rowsIn(section, static_cast<long>(examPoints().array().size()));
}

double YVChengJiDanViewController::summaryHeight() const {
    // Measures the summary by building a throwaway cell and filling it with chengJiDic. At the
    // same width, the height matches the cell that cellForRow builds.
    auto cell = YVChengjidanTableViewCell::summary(screenWidth());
    cell->setValueForYVChengjidanTableViewCell(chengJiDic);
    return cell->height();
}

double YVChengJiDanViewController::tableView_heightForRowAtIndexPath(const Table&, const ui::IndexPath& indexPath) {
    switch (layout.kindOf(indexPath.section)) {
    case YVScoreReportLayout::Kind::Summary: return summaryHeight();
    case YVScoreReportLayout::Kind::Part: {
        const auto* part = layout.partAt(indexPath.section);
        // A section with no part gets height 0. Otherwise the grid height follows the part's
        // question count.
        return part ? YVAnswerGrid::heightFor(part->count()) : 0;
    }
    case YVScoreReportLayout::Kind::Advice: return adviceRowHeight();
    case YVScoreReportLayout::Kind::ExamPoints: return YVScoreReportLayout::kExamPointHeight;
    }
    // Reached only if kindOf returns a value outside the four handled kinds.
    return 0;
}

double YVChengJiDanViewController::tableView_heightForHeaderInSection(const Table&, long section) {
    return layout.headerHeight(section);
}

ui::TableViewCellPtr YVChengJiDanViewController::tableView_cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
    const double width = screenWidth();
    switch (layout.kindOf(indexPath.section)) {
    case YVScoreReportLayout::Kind::Summary: {
        auto cell = YVChengjidanTableViewCell::summary(width);
        cell->setValueForYVChengjidanTableViewCell(chengJiDic);
        return cell;
    }
    case YVScoreReportLayout::Kind::Part: {
        auto cell = gridCell(tableView, layout.tilesOf(indexPath.section), false);
        // The cell keeps its rule: tile 1 carries the tag 1 too.
        if (!cell->rule) {
            // The rule is created once and kept in cell->rule, so a later call for the same cell
            // adds no second divider.
            cell->rule = ruleAt({10, 43, width - 20, 1});
            cell->rule->tag = kRuleTag;
            cell->addSubview(cell->rule);
        }
        const auto& rule = cell->rule;
        const auto* part = layout.partAt(indexPath.section);
        const double height = YVAnswerGrid::heightFor(part ? part->count() : 0);
        // The rule moves to the cell's foot, inset 10 points on each side. For example, a grid
        // height of 200 puts it at y 199.
        rule->setFrame({10, height - 1, width - 20, 1});
        // Hidden in the section whose index equals partCount(), the same test the header's divider
        // uses.
        rule->setHidden(indexPath.section == layout.partCount());
        return cell;
    }
    case YVScoreReportLayout::Kind::Advice: return adviceCell();
    case YVScoreReportLayout::Kind::ExamPoints: {
        auto cell = YVChengjidanTableViewCell::examPoint(width);
        const auto& points = examPoints().array();
        // An out-of-range row returns the empty exam-point cell instead of indexing past the
        // array.
        if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= points.size()) return cell;
        const fnd::Value& point = points[static_cast<std::size_t>(indexPath.row)];
        cell->jiexi_name->setText(textOf(point, "name"));
        auto me = self<YVChengJiDanViewController>();
        // Each button carries its point in dic. jiexi and lianxi read it back through examPointOf
        // instead of using the row.
        cell->jiexi_jiexiBtn->dic = point;
        // Identifiers are 1-based: row 0 gives pointLesson1 and pointPractice1.
        cell->jiexi_jiexiBtn->accessibilityIdentifier = fnd::format("pointLesson%ld", indexPath.row + 1);
        cell->jiexi_jiexiBtn->addTarget(me, &YVChengJiDanViewController::jiexi, ui::ControlEvent::TouchUpInside);
        cell->jiexi_lianxiBtn->dic = point;
        cell->jiexi_lianxiBtn->accessibilityIdentifier = fnd::format("pointPractice%ld", indexPath.row + 1);
        cell->jiexi_lianxiBtn->addTarget(me, &YVChengJiDanViewController::lianxi, ui::ControlEvent::TouchUpInside);
        return cell;
    }
    }
    // Fallback for a kind that no case above returned from.
    return std::make_shared<ui::TableViewCell>();
}

ui::ViewPtr YVChengJiDanViewController::tableView_viewForHeaderInSection(const Table&, long section) {
    // Only sections that layout maps to a part get a header view; all others get null.
    if (!layout.partAt(section)) return nullptr;
    const double width = screenWidth();
    auto header = std::make_shared<ui::Control>(ui::Rect{0, 0, width, YVScoreReportLayout::kHeaderHeight});
    // sectionClick reads this section index back to know which part to fold or unfold.
    header->tag = section;
    header->setBackgroundColor(ui::Color::whiteColor());
    header->accessibilityIdentifier = fnd::format("reportPart%ld", section);
    header->addTarget(self<YVChengJiDanViewController>(), &YVChengJiDanViewController::sectionClick,
                      ui::ControlEvent::TouchUpInside);

    auto label = std::make_shared<ui::Label>(ui::Rect{15, 0, 280, YVScoreReportLayout::kHeaderHeight});
    label->setBackgroundColor(ui::Color::clearColor());
    label->setFont(ui::Font::systemFontOfSize(16));
    label->setText(layout.headerText(section));
    header->addSubview(label);

    const bool open = layout.isOpen(section);
    auto arrow = std::make_shared<ui::ImageView>(ui::Rect{width - 30, 14, 15, 15});
    arrow->setImage(ui::Image::imageNamed(open ? kOpenArrow : kClosedArrow));
    header->addSubview(arrow);

    auto rule = ruleAt({10, 43, width - 20, 1});
    // The divider shows only under a folded header whose section is not partCount(). An open part
    // draws its own rule at the grid's foot instead.
    rule->setHidden(open || section == layout.partCount());
    header->addSubview(rule);
    return header;
}

void YVChengJiDanViewController::sectionClick(const fnd::ObjectPtr& sender) {
    auto header = std::dynamic_pointer_cast<ui::View>(sender);
    if (!header) return;
    // The whole table is reloaded, so headers are rebuilt with the new arrow and divider state.
    layout.toggle(header->tag);
    table->reloadData();
}

void YVChengJiDanViewController::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    if (!scrollView) return;
    const double y = scrollView->contentOffset().y;
    // Pulling down past the top gives a negative offset, which leaves the inset untouched.
    if (y < 0) return;
    // The top inset follows the offset up to one header height. An offset of 10 gives an inset of
    // -10, and any offset beyond kHeaderHeight holds at -kHeaderHeight.
    scrollView->setContentInset({-std::min(y, YVScoreReportLayout::kHeaderHeight), 0, 0, 0});
}

// ---- exam points -------------------------------------------------------------------------

fnd::Value YVChengJiDanViewController::examPointOf(const fnd::ObjectPtr& sender) const {
    auto button = std::dynamic_pointer_cast<YVButton>(sender);
    // A sender that is not a YVButton gives a nil value, which the callers' isDictionary checks
    // then reject.
    return button ? button->dic : fnd::Value();
}

void YVChengJiDanViewController::jiexi(const fnd::ObjectPtr& sender) {
    const fnd::Value point = examPointOf(sender);
    auto navigation = navigationController();
    auto lesson = screens::instantiateScene("Main", "YVFuXiJiangjieViewController");
    auto* page = dynamic_cast<YVLessonPage*>(lesson.get());
    // Nothing is pushed unless there is a navigation controller, the scene is a YVLessonPage and
    // the point is a dictionary.
    if (!navigation || !page || !point.isDictionary()) return;
    // The lesson is addressed by the point's id, uses kLessonRequestType, and takes the point's
    // name as its title.
    page->setResolveId(textfields::textOrEmpty(point["id"]));
    page->setReqType(kLessonRequestType);
    page->setTitleName(textOf(point, "name"));
    navigation->pushViewController(lesson, true);
}

void YVChengJiDanViewController::lianxi(const fnd::ObjectPtr& sender) {
    const fnd::Value point = examPointOf(sender);
    auto navigation = navigationController();
    PracticeRunPage* practice = nullptr;
    auto screen = screens::makeScreenAnswering(kPracticeClass, practice);
    if (!navigation || !screen || !point.isDictionary()) return;
    // The practice run gets the point's id twice, as a one-element id array and as a string, plus
    // the point's name.
    practice->setCategoryIds(fnd::Value(fnd::Array{point["id"]}));
    practice->setCategoryId(textOf(point, "id"));
    practice->setCategoryName(textOf(point, "name"));
    navigation->pushViewController(screen, true);
}

// ---- the way back ------------------------------------------------------------------------

std::shared_ptr<ui::ViewController> YVChengJiDanViewController::wayBack() const {
    auto navigation = navigationController();
    if (!navigation) return nullptr;
    const auto& stack = navigation->viewControllers();
    // The stack is scanned from the root, so if both classes are present, the one nearest the root
    // wins.
    for (const auto& screen : stack) {
        if (screen->className() == kPaperListClass || screen->className() == kMocksMainClass) return screen;
    }
    // Opened from elsewhere: the screen the paper was opened from.
    return screenBelowTheAttempt();
}
