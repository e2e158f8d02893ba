// The answer sheet and the score sheet in a real window: a score report's
// parts as tiles marked right or wrong under its summary, the answer-sheet
// screen's tiles and hand-in bar as the hall pushes it, the taps that send
// the candidate to a question, folding and show-all, and the remark's
// colouring. With QD_RENDER_SNAPSHOTS=<folder> the sheets are left there
// to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/WQClient.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/sheet/QXAnswerSheetCollectionViewCell.h"
#include "mocks/sheet/QXAnswerSheetTiles.h"
#include "mocks/sheet/QXAnswerSheetView.h"
#include "mocks/sheet/QXAnswerSheetViewController.h"
#include "mocks/sheet/QXMockExamScoreModel.h"
#include "platform/foundation/Json.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/mocks/page/FacadeRecorder.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

// A report as "examScore" carries it, numbers partly as texts as the server may send them.
constexpr const char* kReport = R"({
  "rank": "35", "doTotal": 3518, "questionSubjectId": 41018, "doQuestionId": 70001, "score": 78,
  "doTime": 4530, "doSpeed": 33, "isExamScorePublish": 1, "examScorePublishTime": null,
  "tip": "已击败78.6%的考生", "subjectTitle": "2027国考行测全真模考（第二期）",
  "author": {"userId": 9, "nickname": "言午老师"},
  "categoryList": [{"id": 101, "name": "常识判断", "questionCount": "10", "userDoRightCount": 4, "rank": 812},
                   "no record"],
  "subjectPartList": [
    {"partName": "第一部分 常识判断", "beginNo": 1, "endNo": 10, "doRightNos": [1, 2, "4", 7]},
    {"partName": "第二部分 言语理解与表达", "beginNo": 11, "endNo": 15, "doRightNos": [11, 14]},
    {"partName": "第三部分 数量关系", "beginNo": 16, "endNo": 20, "doRightNos": []}]})";

// Parses the JSON text and passes the resulting dictionary to QXJsonModel to build a score model.
// The default is the full report above; later tests pass smaller reports to see how missing fields
// come out.
QXMockExamScoreModelPtr report(const char* json = kReport) {
    return QXJsonModel::modelWithDictionary<QXMockExamScoreModel>(fnd::json::parse(json));
}

// Hears the sheet's tile taps.
class TapListener : public fnd::Object, public QXAnswerSheetViewDelegate {
public:
    // Records every tap in arrival order, keeping both the tile's number and its index path, so a
    // test can check that exactly one tap came and what it carried.
    void cellClickWithNumber(const std::string& number, const ui::IndexPath& indexPath) override {
        taps.emplace_back(number, indexPath);
    }
    std::vector<std::pair<std::string, ui::IndexPath>> taps;
};

// Each test gets a fresh window whose navigation controller starts on an empty root screen, plus a
// recorder listening for the two notifications the answer sheet can post: the jump to a question
// and the hand-in.
class QXAnswerSheetTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        navigation = ui::NavigationController::withRootViewController(std::make_shared<ui::ViewController>());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // A half-second step lets the new window settle before any test pushes a screen onto it.
        driver.step(0.5);
        recorder = FacadeRecorder::listening(
            {kOtherVCPushAndJumpToAppointQuestionCellViewNotification, kMocksUserAssignmentContentNotification});
    }
    void TearDown() override {
        // Releases objects in the reverse order they were set up. The recorder goes first so it
        // stops listening before the views it watches are torn down.
        recorder.reset();
        sheet.reset();
        window->setHidden(true);
        navigation.reset();
        window.reset();
        PlatformTest::TearDown();
    }

    // A sheet of the kind filling a screen of its own, as the report screen lays it.
    std::shared_ptr<QXAnswerSheetView> showSheet(long kind, double height = 454) {
        // edgesForExtendedLayout None keeps the screen's view from running under the bars, as on
        // the report screen, so a sheet placed at y = 0 starts below the navigation bar. Tests
        // pass a tall height (1200 or 1400) when they need every part's tiles built without
        // scrolling.
        auto screen = std::make_shared<ui::ViewController>();
        screen->edgesForExtendedLayout = ui::RectEdge::None;
        navigation->pushViewController(screen, false);
        sheet = QXAnswerSheetView::make({0, 0, 320, height});
        sheet->setType(kind);
        // Every sheet made here reports its taps to the same listener, which lives for the whole
        // fixture.
        sheet->delegate = listener;
        screen->view()->addSubview(sheet);
        driver.step(0.5);
        return sheet;
    }

    // Only resultDataArray is set on the view model, so the sheet's sections come from the given
    // groups alone. One second of stepping lets the animated push finish before the test looks at
    // the screen.
    std::shared_ptr<QXAnswerSheetViewController> pushAnswerSheet(std::vector<QXMocksAnswerResultModelPtr> groups) {
        auto viewModel = std::make_shared<QXMocksAnswerResultViewModel>();
        viewModel->resultDataArray = std::move(groups);
        auto screen = std::make_shared<QXAnswerSheetViewController>();
        screen->setViewModel(viewModel);
        navigation->pushViewController(screen, true);
        driver.step(1);
        return screen;
    }

    // Builds a part covering numbers first to last. The answered entries are zero-based question
    // indices: with first = 21, index 20 becomes tile "21" and 25 becomes tile "26", in any order.
    // count is how many there are, and every group gets the same title.
    static QXMocksAnswerResultModelPtr group(long long first, long long last, std::vector<long long> answered) {
        auto made = std::make_shared<QXMocksAnswerResultModel>();
        made->beiginNO = first;
        made->endNO = last;
        made->count = static_cast<long long>(answered.size());
        made->title = "第二部分 言语理解与表达(2/20)";
        made->numberArray = std::move(answered);
        return made;
    }

    // The tile cell showing the number, built by the sheet's collection view.
    static std::shared_ptr<QXAnswerSheetCollectionViewCell> tile(const QXAnswerSheetView& on, long section, long item) {
        // Returns null when the collection view hands back no cell for that index path, or a cell
        // that is not a tile cell.
        return std::dynamic_pointer_cast<QXAnswerSheetCollectionViewCell>(
            on.collectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(item, section)));
    }

    void snapshot(const std::string& name) {
        // Steps half a second first so the snapshot shows the settled screen. It writes
        // sheet-<name>.png only when QD_RENDER_SNAPSHOTS names a folder.
        driver.step(0.5);
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS"))
            render::Snapshot::writeScreen(std::filesystem::path(folder) / ("sheet-" + name + ".png"));
    }

    ui::Driver driver;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<QXAnswerSheetView> sheet;
    std::shared_ptr<TapListener> listener = std::make_shared<TapListener>();
    std::shared_ptr<FacadeRecorder> recorder;
};

TEST_F(QXAnswerSheetTest, AScorePartsTilesAreItsNumbersMarkedWhereAnsweredRight) {
    // Each row gives a part's range and right numbers, then the expected tile count, first tile
    // number and marked set. Range 11–15 with {11, 14} gives tiles "11" to "15" with two marked.
    // Begin 5, end 3 gives no tiles. A right number of 9 outside 1–3 marks nothing. A range of 1
    // to a trillion stops at 1000 tiles.
    struct Case {
        const char* name;
        long long begin, end;
        std::vector<long long> right;
        std::size_t tiles;
        std::string first;
        std::set<std::string> marked;
    } cases[] = {
        {"11 to 15 with [11, 14]", 11, 15, {11, 14}, 5, "11", {"11", "14"}},
        {"begin after end", 5, 3, {4}, 0, "", {}},
        {"a right number outside the part", 1, 3, {3, 9}, 3, "1", {"3"}},
        {"a range no paper has", 1, 1'000'000'000'000LL, {}, 1000, "1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QXOnlineMockMaterialsModel part;
        part.beginNo = c.begin;
        part.endNo = c.end;
        part.doRightNos = c.right;
        auto tiles = QXAnswerSheetTiles::ofScorePart(part);
        ASSERT_EQ(tiles.size(), c.tiles);
        // An empty part has no first tile and nothing marked, so the remaining checks do not
        // apply.
        if (tiles.empty()) continue;
        EXPECT_EQ(tiles.front()->count, c.first);
        std::set<std::string> marked;
        for (const auto& one : tiles)
            if (one->select) marked.insert(one->count);
        EXPECT_EQ(marked, c.marked);
    }

    // On the score sheet the marks are the pictures: right green, the rest red.
    showSheet(QXAnswerSheetView::kScoreSheet, 1200);
    // The report's three parts span 1–10, 11–15 and 16–20, so section 1 holds tiles 11 to 15, with
    // 11 and 14 answered right.
    sheet->setScoreReport(report());
    driver.step(0.5);
    ASSERT_EQ(sheet->collectionView()->numberOfSections(), 3);
    ASSERT_EQ(sheet->collectionView()->numberOfItemsInSection(1), 5);
    std::vector<std::pair<std::string, long>> shown;
    for (long item = 0; item < 5; ++item) {
        auto cell = tile(*sheet, 1, item);
        ASSERT_TRUE(cell);
        // Each cell's type picks its picture: the "right" image for Right and the "wrong" image
        // for every other type.
        shown.emplace_back(cell->number(), cell->type());
        EXPECT_EQ(
            cell->imageView1.lock()->image(),
            ui::Image::imageNamed(cell->type() == QXAnswerSheetCollectionViewCell::Right ? "content_题号-正确.png"
                                                                                         : "content_题号-错误.png"));
    }
    using K = QXAnswerSheetCollectionViewCell;
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, long>>{
                         {"11", K::Right}, {"12", K::Wrong}, {"13", K::Wrong}, {"14", K::Right}, {"15", K::Wrong}}));
    // Section 0's right numbers are [1, 2, "4", 7]. Item 3 is tile 4, which the text "4" marks as
    // right.
    EXPECT_EQ(tile(*sheet, 0, 3)->type(), K::Right) << "doRightNos given as text (\"4\") count too";
}

TEST_F(QXAnswerSheetTest, ATappedTileGivesItsNumberAndTheQuestionItStandsFor) {
    showSheet(QXAnswerSheetView::kScoreSheet);
    sheet->setScoreReport(report());
    // Bring the second part up under the summary, then tap tile 12 as a finger does.
    sheet->collectionView()->scrollToItemAtIndexPath(ui::IndexPath::forItem(1, 1), false);
    driver.step(0.5);
    auto twelve = tile(*sheet, 1, 1);
    ASSERT_TRUE(twelve);
    ASSERT_TRUE(driver.tap(twelve));
    ASSERT_EQ(listener->taps.size(), 1u);
    EXPECT_EQ(listener->taps[0].first, "12");
    EXPECT_EQ(listener->taps[0].second, ui::IndexPath::forItem(1, 1));

    // questionIndexOf turns a tile number into a zero-based question index, so "12" gives 11 and
    // "135" gives 134. Zero, negative numbers, trailing letters and the empty text give no index.
    struct Case {
        const char* number;
        std::optional<long> index;
    } cases[] = {
        {"12", 11},        {"1", 0}, {"135", 134}, {"0", std::nullopt}, {"-3", std::nullopt}, {"12a", std::nullopt},
        {"", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(QXAnswerSheetTiles::questionIndexOf(c.number), c.index);
    }
}

TEST_F(QXAnswerSheetTest, TheAnswerSheetMarksAnsweredTilesAndATileSendsTheHallToItsQuestion) {
    // Group 1–10 answered at indices 0 and 6 marks tiles 1 and 7. Group 21–40 answered at 20 and
    // 25 marks tiles 21 and 26, giving section 1 twenty tiles.
    auto screen = pushAnswerSheet({group(1, 10, {0, 6}), group(21, 40, {25, 20})});
    ASSERT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(screen->title, "答题卡");
    auto shown = screen->sheetView();
    ASSERT_EQ(shown->collectionView()->numberOfSections(), 2);
    ASSERT_EQ(shown->collectionView()->numberOfItemsInSection(1), 20);
    const auto& tiles = shown->dataArray[1];
    EXPECT_EQ(tiles.front()->count, "21");
    EXPECT_EQ(tiles.back()->count, "40");
    std::set<std::string> marked;
    for (const auto& one : tiles)
        if (one->select) marked.insert(one->count);
    EXPECT_EQ(marked, (std::set<std::string>{"21", "26"}));
    // Item 6 of section 0 is tile 7, answered. Item 5 is tile 6, which was never answered.
    EXPECT_EQ(tile(*shown, 0, 6)->type(), QXAnswerSheetCollectionViewCell::Answered);
    EXPECT_EQ(tile(*shown, 0, 5)->type(), QXAnswerSheetCollectionViewCell::NotAnswered);
    EXPECT_TRUE(driver.viewOnScreenWithText("第二部分 言语理解与表达(2/20)"));
    snapshot("answer-sheet");

    // Tapping tile 7 pops the sheet and posts the jump notification. Its body is 6, the zero-based
    // index of question 7, not the tile number.
    ASSERT_TRUE(driver.tapIdentifier("sheetTile.7"));
    driver.step(1);
    EXPECT_NE(navigation->topViewController(), screen) << "the sheet leaves";
    ASSERT_EQ(recorder->names(), std::vector<std::string>{kOtherVCPushAndJumpToAppointQuestionCellViewNotification});
    EXPECT_EQ(recorder->sent[0].body.integerValue(), 6);
}

TEST_F(QXAnswerSheetTest, TheHandInButtonLeavesTheSheetAndAsksForTheHandInWithOrWithoutParts) {
    struct Case {
        const char* name;
        std::vector<QXMocksAnswerResultModelPtr> groups;
        long sections;
    } cases[] = {
        {"a paper with parts", {group(1, 10, {0})}, 1},
        {"a paper without parts", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder spans both cases, so it is emptied first; each case then expects only its
        // own hand-in notification.
        recorder->sent.clear();
        auto screen = pushAnswerSheet(c.groups);
        EXPECT_EQ(screen->sheetView()->collectionView()->numberOfSections(), c.sections);
        // The hand-in bar appears even when there are no sections, and tapping it posts only the
        // hand-in notification, never the jump.
        auto button = driver.viewOnScreenWithText("交卷");
        ASSERT_TRUE(button);
        if (c.sections == 0) snapshot("hand-in-bar");
        ASSERT_TRUE(driver.tap(button));
        driver.step(1);
        EXPECT_NE(navigation->topViewController(), screen);
        EXPECT_EQ(recorder->names(), std::vector<std::string>{kMocksUserAssignmentContentNotification});
    }
}

TEST_F(QXAnswerSheetTest, PartsFoldByTheirHeadingsAndShowAllFoldsOrOpensEveryPart) {
    showSheet(QXAnswerSheetView::kScoreSheet, 1400);
    sheet->setScoreReport(report());
    driver.step(0.5);
    // Header views are looked up only after a layout pass, so a fold's effect on a header is seen
    // before it is checked.
    auto headerOf = [&](long section) {
        sheet->collectionView()->layoutIfNeeded();  // as the next frame does
        return sheet->collectionView()->supplementaryViewForElementKind(ui::CollectionView::elementKindSectionHeader,
                                                                        section);
    };
    auto summary = [&] { return std::dynamic_pointer_cast<QXSectionZeroHeadView>(headerOf(0)); };
    auto fold = [&](long section) {
        std::shared_ptr<ui::Button> button;
        // Section 0's fold button is on the summary header; the others are on each part's header.
        // Each button's tag is 1000 plus its section.
        if (section == 0) button = summary()->clickBtn.lock();
        else button = std::dynamic_pointer_cast<QXAnswerSheetHeadView>(headerOf(section))->clickBtn.lock();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->tag, 1000 + section);
        button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    };
    auto showAll = [&] { summary()->showAllBtn.lock()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside); };

    // The steps run in order on one sheet, each starting from the state the previous step left.
    // Folding the last open part by hand selects show-all. Pressing show-all while selected opens
    // every part; pressing it while unselected folds every part. Folding or opening a single part
    // after that leaves show-all as it was.
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<bool> folded;
        bool showAllSelected;
    } steps[] = {
        {"the first part folds with its own button", [&] { fold(0); }, {true, false, false}, false},
        {"every part folded by hand", [&] { fold(1), fold(2); }, {true, true, true}, true},
        {"show-all while selected opens every part", showAll, {false, false, false}, false},
        {"one part folded keeps show-all as it was", [&] { fold(2); }, {false, false, true}, false},
        {"show-all while not selected folds every part", showAll, {true, true, true}, true},
        {"one part opened keeps show-all as it was", [&] { fold(1); }, {true, false, true}, true},
    };
    // The item counts of the three report parts (1–10, 11–15, 16–20). A folded part reports zero
    // items.
    const long sizes[] = {10, 5, 5};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(sheet->closeArray, step.folded);
        for (long section = 0; section < 3; ++section) {
            EXPECT_EQ(sheet->collectionView()->numberOfItemsInSection(section),
                      step.folded[section] ? 0 : sizes[section]);
            // The arrow of each header shows the closed picture while its part is folded and the
            // open picture otherwise.
            auto arrow = section == 0
                             ? summary()->TypeImage.lock()
                             : std::dynamic_pointer_cast<QXAnswerSheetHeadView>(headerOf(section))->TypeImage.lock();
            EXPECT_EQ(arrow->image(),
                      ui::Image::imageNamed(step.folded[section] ? "content_展开块关" : "content_展开块开"));
        }
        EXPECT_EQ(summary()->showAllBtn.lock()->isSelected(), step.showAllSelected);
    }
}

TEST_F(QXAnswerSheetTest, TheSummaryReadsTheReport) {
    showSheet(QXAnswerSheetView::kScoreSheet);
    auto model = report();
    ASSERT_TRUE(model);
    sheet->setScoreReport(model);
    driver.step(0.5);
    auto summary = std::dynamic_pointer_cast<QXSectionZeroHeadView>(
        sheet->collectionView()->supplementaryViewForElementKind(ui::CollectionView::elementKindSectionHeader, 0));
    ASSERT_TRUE(summary);
    auto text = [](const std::weak_ptr<ui::Label>& label) { return label.lock()->text(); };
    EXPECT_EQ(text(summary->subjectLabel), "2027国考行测全真模考（第二期）");
    EXPECT_EQ(text(summary->teacherLabel), "出题老师：言午老师");
    EXPECT_EQ(text(summary->socreLabel), "78");
    // doTime 4530 s comes out as 75 whole minutes. rank arrives as the text "35" and is shown as
    // is; the remark drops its first three characters.
    EXPECT_EQ(text(summary->timeLabel), "75") << "4530 s in whole minutes";
    EXPECT_EQ(text(summary->speedLabel), "33");
    EXPECT_EQ(text(summary->rateLabel), "35");
    EXPECT_EQ(text(summary->totalCountLabel), "/3518");
    EXPECT_EQ(text(summary->firstPartLabel), "第一部分 常识判断");
    EXPECT_EQ(text(summary->percentLabel), "78.6%的考生");
    EXPECT_EQ(model->examScorePublishTime, "") << "a null leaves the field empty";
    // categoryList holds one record and one plain text, and only the record is kept. Its
    // questionCount given as text "10" still reads as 10.
    ASSERT_EQ(model->categoryList.size(), 1u) << "an element that is no record is left out";
    EXPECT_EQ(model->categoryList[0]->name, "常识判断");
    EXPECT_EQ(model->categoryList[0]->questionCount, 10);
    EXPECT_EQ(model->categoryList[0]->userDoCount, 0) << "a missing key leaves 0";
    EXPECT_EQ(model->doQuestionId, 70001);
    snapshot("score-sheet");

    // A report without its teacher still reads.
    sheet->setScoreReport(
        report(R"({"score": 0, "subjectPartList": [{"partName": "全卷", "beginNo": 1, "endNo": 5}]})"));
    driver.step(0.2);
    // Without an author, the teacher label keeps only its prefix, and a missing doTotal shows as
    // "/0".
    EXPECT_EQ(text(summary->teacherLabel), "出题老师：");
    EXPECT_EQ(text(summary->totalCountLabel), "/0");

    // A report without parts shows its summary over no tiles, with nothing to fold.
    sheet->setScoreReport(report(R"({"score": 61, "subjectTitle": "随堂小测"})"));
    sheet->collectionView()->layoutIfNeeded();
    ASSERT_EQ(sheet->collectionView()->numberOfSections(), 1);
    EXPECT_EQ(sheet->collectionView()->numberOfItemsInSection(0), 0);
    // The header is fetched again after this reload rather than reusing the earlier pointer.
    summary = std::dynamic_pointer_cast<QXSectionZeroHeadView>(
        sheet->collectionView()->supplementaryViewForElementKind(ui::CollectionView::elementKindSectionHeader, 0));
    ASSERT_TRUE(summary);
    EXPECT_EQ(text(summary->socreLabel), "61");
    // With no parts, there is nothing to fold, so both the show-all and fold buttons are hidden.
    EXPECT_TRUE(summary->showAllBtn.lock()->isHidden());
    EXPECT_TRUE(summary->clickBtn.lock()->isHidden());
}

TEST(QXSectionZeroHeadViewTest, TheRemarkShowsFromItsFourthCharacterWithItsMiddleColouredWhenItHasOne) {
    const auto blue = ui::Color::rgb255(36, 172, 199);
    struct Case {
        const char* tip;
        std::string shown;
        std::optional<ui::Range> coloured;
    } cases[] = {
        {"已击败78.6%的考生", "78.6%的考生", ui::Range{0, 5}},
        {"已击败5的考生", "5的考生", ui::Range{0, 1}},
        {"已击败的考生", "的考生", std::nullopt},  // six characters: nothing between
        {"已击败5", "5", std::nullopt},            // shorter than six: plain
        {"已击败", "", std::nullopt},
        {"ab", "", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        // percentText drops the first three characters and colours blue whatever lies between them
        // and the last three. For the 10-character "已击败78.6%的考生", the shown text is "78.6%的考生" and
        // the range {0, 5} covers "78.6%". A six-character remark has nothing between, a shorter
        // one shows its rest plain, and three or fewer characters leave nothing.
        auto text = QXSectionZeroHeadView::percentText(c.tip);
        EXPECT_EQ(text.string(), c.shown);
        std::optional<ui::Range> coloured;
        // Every coloured run must be the blue, and the last one's range is what gets compared, so
        // more than one coloured run would show up as a wrong range.
        for (const auto& run : text.runs())
            if (run.attributes.foregroundColor) {
                EXPECT_EQ(*run.attributes.foregroundColor, blue);
                coloured = run.range;
            }
        EXPECT_EQ(coloured, c.coloured);
    }
}

}  // namespace
}  // namespace qd::test
