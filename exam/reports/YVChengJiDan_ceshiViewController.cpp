/*
 * Builds the score report of a timed test as a fixed three-section table of one row each: the
 * summary in section 0, one answer grid of every attempted question in section 1, and the advice
 * in section 2. viewDidLoad lets the base set up first, then adds a bottom bar. tableFrame
 * shortens the table by the bar's height so the two do not overlap, and viewWillAppear puts the
 * bar back at the view's foot before the base runs. The bar's two buttons open a new timed test or
 * the exam-point lessons, both fed from the categoryIds the caller set. wayBack and
 * leaveAfterLater both search the navigation stack from the root by class name.
 */
#include "exam/reports/YVChengJiDan_ceshiViewController.h"

#include <algorithm>

#include "core/ScreenFactory.h"
#include "core/TimedTestPage.h"
#include "exam/reports/YVChengjiDan_ceshiTableViewCell.h"
#include "exam/reports/YVChengjidanTableViewCell.h"
#include "exam/reports/YVScoreReportTexts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/Screen.h"
#include "questions/grid/YVAnswerGrid.h"
#include "questions/toolbar/YVLessonsPage.h"

QD_REGISTER_UI_CLASS(YVChengJiDan_ceshiViewController);

namespace {

// The review centre lives in a library above this one: known by name.
constexpr const char* kReviewCentreClass = "YVFuXiViewController";
// The test tree and the timed test are question-practice screens: known by name.
constexpr const char* kTestTreeClass = "YVXingCeCeShiViewController";
constexpr const char* kTestScene = "YVXingCeCeShiDetailViewController";
constexpr long kSummarySection = 0;
constexpr long kGridSection = 1;

// Builds a bar button with a white 16-point title and the given accessibility identifier. The
// caller sets its target and adds it to the bar.
std::shared_ptr<ui::Button> barButton(const ui::Rect& frame, const char* title, const char* identifier) {
    auto button = std::make_shared<ui::Button>(frame);
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
    button->accessibilityIdentifier = identifier;
    return button;
}

}  // namespace

ui::Rect YVChengJiDan_ceshiViewController::tableFrame() const {
    auto loaded = viewIfLoaded();
    auto bounds = loaded ? loaded->bounds() : ui::Rect{};
    // The bar's kBarHeight comes off the view's height, never going below zero. A 480-point view
    // gives a 433-point table.
    bounds.size.height = std::max(0.0, bounds.size.height - kBarHeight);
    return bounds;
}

void YVChengJiDan_ceshiViewController::viewDidLoad() {
    // The bar is built after the base's viewDidLoad, so it is added last and sits above the
    // earlier subviews.
    YVScoreReportViewController::viewDidLoad();
    buildBottomBar();
}

void YVChengJiDan_ceshiViewController::buildBottomBar() {
    const auto loaded = viewIfLoaded();
    auto bounds = loaded ? loaded->bounds() : ui::Rect{};
    // The bar is placed at the view's foot from the bounds known now. The flexible width and top
    // margin keep it there as the view resizes, and viewWillAppear sets the frame again.
    bottomView =
        std::make_shared<ui::View>(ui::Rect{0, bounds.size.height - kBarHeight, bounds.size.width, kBarHeight});
    bottomView->setBackgroundColor(ui::Color::hex(0x23ACC4));
    bottomView->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleTopMargin;
    // The bar splits into two equal halves: continue-test on the left and lessons on the right. On
    // a 320-point view each is 160 wide.
    const double half = bounds.size.width / 2;
    auto me = self<YVChengJiDan_ceshiViewController>();
    auto more = barButton({0, 0, half, kBarHeight}, "继续测试", "continueTest");
    more->addTarget(me, &YVChengJiDan_ceshiViewController::jixuCeshi, ui::ControlEvent::TouchUpInside);
    auto lessons = barButton({half, 0, half, kBarHeight}, "考点讲解", "testLessons");
    lessons->addTarget(me, &YVChengJiDan_ceshiViewController::kaodianjiangjie, ui::ControlEvent::TouchUpInside);
    bottomView->addSubview(more);
    bottomView->addSubview(lessons);
    view()->addSubview(bottomView);
}

void YVChengJiDan_ceshiViewController::viewWillAppear(bool animated) {
    // The bar first, at the view's foot (y 369 on a 480-point screen): the
    // view may get its height only after this, and the bar keeps to its foot.
    if (bottomView) {
        const auto bounds = view()->bounds();
        bottomView->setFrame({0, bounds.size.height - kBarHeight, bounds.size.width, kBarHeight});
    }
    YVScoreReportViewController::viewWillAppear(animated);
}

// ---- the table ---------------------------------------------------------------------------

long YVChengJiDan_ceshiViewController::numberOfSectionsInTableView(const std::shared_ptr<ui::TableView>&) { return 3; }

// Every section has exactly one row.
long YVChengJiDan_ceshiViewController::tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
    return 1;
}

double YVChengJiDan_ceshiViewController::tableView_heightForRowAtIndexPath(const Table&,
                                                                           const ui::IndexPath& indexPath) {
    if (indexPath.section == kSummarySection) return YVChengjiDan_ceshiTableViewCell::rowHeight(chengJiDic);
    // The grid's height follows the number of questions held in data.
    if (indexPath.section == kGridSection) return YVAnswerGrid::heightFor(static_cast<long>(data.size()));
    // Any section other than 0 and 1 is treated as the advice.
    return adviceRowHeight();
}

ui::TableViewCellPtr YVChengJiDan_ceshiViewController::tableView_cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
    if (indexPath.section == kSummarySection) {
        auto cell = YVChengjiDan_ceshiTableViewCell::make(screenWidth());
        cell->setValueForYVChengjiDan_ceshiTableViewCell(chengJiDic);
        return cell;
    }
    if (indexPath.section == kGridSection) {
        // One grid of all tiles under the test rule, not one grid per part as the paper report
        // builds.
        return gridCell(tableView, layout.allTiles(YVScoreReportLayout::Rule::Test), true);
    }
    return adviceCell();
}

// ---- the bar -----------------------------------------------------------------------------

void YVChengJiDan_ceshiViewController::jixuCeshi() {
    auto navigation = navigationController();
    auto screen = screens::instantiateScene("Main", kTestScene);
    auto test = screens::as<TimedTestPage>(screen, std::string("Main/") + kTestScene);
    // Nothing happens without a navigation controller or when the scene is not a TimedTestPage.
    if (!navigation || !test) return;
    test->setCategoryIds(categoryIds);
    test->setModuleId("2");
    // The new test reuses the same category ids and takes its subject title from the score
    // dictionary's SubjectTitle, or empty when that figure is nil.
    fnd::Value title = YVScoreReportTexts::figure(chengJiDic, "SubjectTitle");
    test->setQuestionSubjectTitle(title.isNil() ? std::string() : title.stringValue());
    navigation->pushViewController(screen, true);
}

void YVChengJiDan_ceshiViewController::kaodianjiangjie() {
    auto navigation = navigationController();
    auto lessons = screens::instantiateScene("Main", "YVKaoDianJiangJieDetailViewController");
    auto* page = dynamic_cast<YVLessonsPage*>(lessons.get());
    // The lesson page gets the same category ids and the questionSubjectTitle the caller set.
    // Without a navigation controller or a YVLessonsPage scene, nothing is pushed.
    if (!navigation || !page) return;
    page->setCategoryIds(categoryIds);
    page->setTitleName(questionSubjectTitle);
    page->setModuleId("6");
    navigation->pushViewController(lessons, true);
}

// ---- the way back ------------------------------------------------------------------------

std::shared_ptr<ui::ViewController> YVChengJiDan_ceshiViewController::wayBack() const {
    auto navigation = navigationController();
    if (!navigation) return nullptr;
    const auto& stack = navigation->viewControllers();
    // Scanned from the root, so the first screen of either class wins, the one nearest the root.
    for (const auto& screen : stack) {
        if (screen->className() == kTestTreeClass || screen->className() == kReviewCentreClass) {
            return screen;
        }
    }
    // Opened from elsewhere: the screen the test was opened from.
    return screenBelowTheAttempt();
}

// Pops only to the test tree. When the stack holds none, it returns without moving.
void YVChengJiDan_ceshiViewController::leaveAfterLater() {
    auto navigation = navigationController();
    if (!navigation) return;
    for (const auto& screen : navigation->viewControllers()) {
        if (screen->className() == kTestTreeClass) {
            navigation->popToViewController(screen, true);
            return;
        }
    }
}
