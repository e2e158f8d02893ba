// The draft paper under real touches: strokes drawn, undone, redone and
// cleared as the candidate meets them, what a page draws, the page buttons
// at the ends, and closing that only hides. With QD_RENDER_SNAPSHOTS=<folder>
// the paper over a page of text is left there to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "mocks/draft/QXDraftPaperView.h"
#include "platform/render/Renderer.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

// Strokes by name, each starting at its own point on the board.
const std::map<char, std::vector<ui::Point>> kStrokes = {
    {'A', {{20, 20}, {120, 40}, {160, 120}}},
    {'B', {{40, 200}, {200, 220}}},
    {'C', {{60, 300}, {100, 260}, {240, 320}}},
    {'T', {{150, 150}}},  // a tap: one point
};

// Each test starts with a 320 by 568 root holding one 320 by 460 board. draw feeds a stroke from
// kStrokes through the dispatcher, namesOf turns finished strokes back into letters, and inkPixels
// renders a board and counts its white pixels.
class QXDraftPaperTest : public PlatformTest {
public:  // the steps' tables act on the fixture
    void SetUp() override {
        PlatformTest::SetUp();
        // A board 460 points tall holds every point of kStrokes, the lowest being C's at y 320, so
        // each stroke lies wholly on it.
        board = std::make_shared<QXDrawingBoardView>(ui::Rect{0, 0, 320, 460});
        root->addSubview(board);
    }

    // One finger along the stroke's points; a cancelled stroke never lifts.
    void draw(char name, bool cancelled = false) {
        // at() throws std::out_of_range for a letter that is not in kStrokes.
        const auto& points = kStrokes.at(name);
        // The finger goes down on root, not on the board, at the stroke's first point.
        auto finger = dispatcher.touchDown(root, points.front());
        // Moves start from the second point. For T, which has one point, the loop never runs, so
        // the stroke is a down and an up at the same place.
        for (std::size_t i = 1; i < points.size(); ++i) dispatcher.touchMoved(finger, points[i]);
        // Returning here skips touchUp, so a cancelled stroke is never lifted. Returning a void
        // call from a void function is valid C++.
        if (cancelled) return dispatcher.touchCancelled(finger);
        dispatcher.touchUp(finger, points.back());
    }
    // The finished strokes by name, oldest first.
    static std::string namesOf(const std::vector<QXDrawingBoardView::Stroke>& strokes) {
        // A stroke is named by its first point alone. The first points of A, B, C and T all
        // differ, so each non-empty stroke adds at most one letter, and a stroke with no matching
        // start adds none. Strokes starting at (20,20) and then (40,200) give "AB".
        std::string names;
        for (const auto& stroke : strokes)
            for (const auto& [name, points] : kStrokes)
                if (!stroke.empty() && stroke.front() == points.front()) names += name;
        return names;
    }
    // How many pixels of the board (or of its rows from top to bottom) show
    // ink (white), drawn at scale 1.
    static long inkPixels(QXDrawingBoardView& page, int top = 0, int bottom = 1 << 20) {
        // Scale 1 gives one pixel per point, so a 320 by 460 board yields 147200 pixels and the
        // row numbers match the points used in the tests.
        auto image = render::Renderer().renderView(page, 1);
        long ink = 0;
        const int width = image->pixelWidth();
        const auto& pixels = image->pixels();
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // The flat index becomes a row by dividing by the width: with width 320, index 64000
            // is row 200, inside B's band.
            const int row = static_cast<int>(i) / width;
            // Only opaque white counts. top is inclusive and bottom exclusive, and the default
            // bottom of 1 << 20 lies below any row, so by default every row counts.
            if (row >= top && row < bottom && pixels[i] == 0xFFFFFFFFu) ++ink;
        }
        return ink;
    }

    std::shared_ptr<ui::View> root = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 568});
    std::shared_ptr<QXDrawingBoardView> board;
    ui::TouchDispatcher dispatcher;
};

// Each case replays its steps on a fresh board, then compares the finished strokes and the undone
// stack by letter.
TEST_F(QXDraftPaperTest, StrokesUndoRedoAndClearAsTheCandidateMeetsThem) {
    using Self = QXDraftPaperTest;
    struct Case {
        const char* name;
        std::vector<std::function<void(Self&)>> steps;
        std::string shown;
        std::string undone;  // the stack, bottom first
    };
    // The inner lambda calls the fixture's draw, so a step acts on whatever board is current when
    // it runs.
    auto draw = [](char name) { return [name](Self& t) { t.draw(name); }; };
    auto undo = [](Self& t) { t.board->undo(); };
    auto redo = [](Self& t) { t.board->redo(); };
    auto clear = [](Self& t) { t.board->clearLine(); };
    // Clear pushes the lines onto the undone stack last line first: after A B, clear, the stack
    // read bottom first is "BA", so redo brings A back before B. In "A, undo, B, redo", drawing B
    // leaves A on the stack, and redo appends A after B, giving "BA".
    const Case cases[] = {
        {"A B C, undo twice", {draw('A'), draw('B'), draw('C'), undo, undo}, "A", "CB"},
        {"A B C, undo twice, redo", {draw('A'), draw('B'), draw('C'), undo, undo, redo}, "AB", "C"},
        {"A B, clear", {draw('A'), draw('B'), clear}, "", "BA"},
        {"A B, clear, redo", {draw('A'), draw('B'), clear, redo}, "A", "B"},
        {"A B, clear, redo twice", {draw('A'), draw('B'), clear, redo, redo}, "AB", ""},
        {"A, undo, B, redo: A comes back last", {draw('A'), undo, draw('B'), redo}, "BA", ""},
        {"undo on an empty page", {undo}, "", ""},
        {"redo on an empty page", {redo}, "", ""},
        {"clear on an empty page", {clear}, "", ""},
        {"a tap counts for undo", {draw('A'), draw('T'), undo}, "A", "T"},
        {"redo past the stack", {draw('A'), undo, redo, redo}, "A", ""},
    };
    // Every case removes the old board and adds a new one, so no strokes or undone lines carry
    // over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board->removeFromSuperview();
        board = std::make_shared<QXDrawingBoardView>(ui::Rect{0, 0, 320, 460});
        root->addSubview(board);
        for (const auto& step : c.steps) step(*this);
        EXPECT_EQ(namesOf(board->lines()), c.shown);
        EXPECT_EQ(namesOf(board->undoneLines()), c.undone);
        // Colours and widths must stay one per shown line after every sequence, including clear
        // and redo.
        EXPECT_EQ(board->lineColors().size(), board->lines().size());
        EXPECT_EQ(board->lineWidths().size(), board->lines().size());
    }
}

TEST_F(QXDraftPaperTest, APageDrawsItsStrokesInWhiteAndATapDrawsNothing) {
    // A board with no strokes renders no opaque white pixel.
    const long blank = inkPixels(*board);
    EXPECT_EQ(blank, 0) << "grey paper, no ink";
    draw('T');
    // The tap is a finished line even though it leaves no ink.
    ASSERT_EQ(board->lines().size(), 1u);
    EXPECT_EQ(inkPixels(*board), 0) << "a one-point stroke draws nothing";
    draw('A');
    const long one = inkPixels(*board);
    EXPECT_GT(one, 100) << "a stroke shows as white ink";
    // B lies between rows 190 and 230, away from A.
    EXPECT_EQ(inkPixels(*board, 190, 230), 0);
    draw('B');
    EXPECT_GT(inkPixels(*board, 190, 230), 50);
    // Undo takes the last line, B, which clears B's band and keeps A's ink in the rows above 190.
    board->undo();
    EXPECT_EQ(inkPixels(*board, 190, 230), 0) << "undo takes B's ink away";
    EXPECT_GT(inkPixels(*board, 0, 190), 100) << "and leaves A's";
    board->clearLine();
    EXPECT_EQ(inkPixels(*board), 0);

    // A cancelled stroke is not finished: it stays drawn until the next begins.
    draw('C', true);
    EXPECT_TRUE(board->lines().empty());
    EXPECT_GT(inkPixels(*board), 0);
    draw('T');
    // Once T begins, the cancelled C's ink is gone and T adds none, so the board shows no ink at
    // all.
    EXPECT_EQ(inkPixels(*board), 0);
    EXPECT_EQ(namesOf(board->lines()), "T");
}

TEST_F(QXDraftPaperTest, ThePaperTurnsPagesWithinItsFourAndActsOnThePageOnShow) {
    auto paper = QXDraftPaperView::loadFromNib();
    ASSERT_TRUE(paper);
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto scroll = paper->_mpScrollView.lock();
    ASSERT_TRUE(scroll);
    EXPECT_FALSE(scroll->isScrollEnabled()) << "a finger on the paper draws; only the buttons turn";
    // The four pages sit side by side, so the content is four screen widths wide: 1280 for a
    // 320-wide screen.
    EXPECT_EQ(scroll->contentSize().width, 4 * width);
    for (long page = 0; page < 4; ++page) {
        ASSERT_TRUE(paper->board(page));
        // Page p starts at p times the width and takes the scroll view's full height; page 2 of a
        // 320-wide screen starts at 640.
        EXPECT_EQ(paper->board(page)->frame(), (ui::Rect{page * width, 0, width, scroll->bounds().size.height}));
    }

    auto dots = paper->_mpPageControl.lock();
    struct Step {
        const char* name;
        // Each step names a button handler as a member-function pointer, which is called with a
        // null button.
        void (QXDraftPaperView::*button)(const std::shared_ptr<ui::Button>&);
        long page;
    } steps[] = {
        {"previous on page 1 does nothing", &QXDraftPaperView::onLastPage, 0},
        {"next", &QXDraftPaperView::onNextpage, 1},
        {"next", &QXDraftPaperView::onNextpage, 2},
        {"next", &QXDraftPaperView::onNextpage, 3},
        {"next on page 4 does nothing", &QXDraftPaperView::onNextpage, 3},
        {"previous", &QXDraftPaperView::onLastPage, 2},
    };
    // Pages count from 0. Previous on page 0 and next on page 3 leave the page as it is, and the
    // offset and the dots follow the page at each step.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ((*paper).*step.button)(nullptr);
        // One second is advanced before the checks, so the offset is read after the page change.
        advance(1);
        EXPECT_EQ(paper->currentPage(), step.page);
        EXPECT_EQ(scroll->contentOffset().x, step.page * width);
        EXPECT_EQ(dots->currentPage(), step.page);
    }

    // Each page holds its own strokes; clear, undo and redo touch the page on show.
    for (long page = 0; page < 4; ++page) {
        auto sheet = paper->board(page);
        // The touch goes straight to each page's board, so each of the four gets one stroke
        // whatever page is on show.
        auto finger = dispatcher.touchDown(sheet, {10, 10});
        dispatcher.touchMoved(finger, {50, 50});
        dispatcher.touchUp(finger, {50, 50});
        ASSERT_EQ(sheet->lines().size(), 1u);
    }
    // The steps ended on index 2, so this moves the paper to index 1.
    paper->onLastPage(nullptr);  // page 2
    // Delete clears only board 1, the page on show; the other three keep their strokes.
    paper->onDelete(nullptr);
    EXPECT_TRUE(paper->board(1)->lines().empty());
    for (long other : {0, 2, 3}) EXPECT_EQ(paper->board(other)->lines().size(), 1u) << "page " << other + 1;
    // Redo on the page on show brings the cleared stroke back, and undo takes it again, still
    // leaving board 0 as it was.
    paper->onRedo(nullptr);
    EXPECT_EQ(paper->board(1)->lines().size(), 1u);
    paper->onUndo(nullptr);
    EXPECT_TRUE(paper->board(1)->lines().empty());
    EXPECT_EQ(paper->board(0)->lines().size(), 1u);
}

TEST_F(QXDraftPaperTest, ClosingOnlyHidesThePaperWithItsStrokesAndPageAndTheClockStaysInSight) {
    // A hall-like screen: a question under a navigation bar whose right end shows the countdown.
    auto window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    auto screen = std::make_shared<ui::ViewController>();
    screen->title = "行测模考";
    auto navigation = ui::NavigationController::withRootViewController(screen);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    screen->view()->setBackgroundColor(ui::Color::whiteColor());
    auto question = std::make_shared<ui::Label>(ui::Rect{15, 80, 290, 120});
    question->setNumberOfLines(0);
    question->setText("1/135 [单选题] 下列关于我国古代科技成就的表述，正确的是：");
    screen->view()->addSubview(question);
    // The clock sits at x 250 to 312 and y 27 to 57 on the navigation view, the same view the
    // paper is added to and brought in front on.
    auto clock = std::make_shared<ui::Label>(ui::Rect{250, 27, 62, 30});
    clock->setText("119:59");
    navigation->view()->addSubview(clock);
    auto paper = QXDraftPaperView::loadFromNib();
    ASSERT_TRUE(paper);
    paper->setFrame(ui::Screen::mainScreen().bounds());
    navigation->view()->addSubview(paper);
    navigation->view()->bringSubviewToFront(paper);
    ui::Driver driver;
    driver.step(0.5);
    // The frame of each direct subview of the paper is checked against the clock's frame.
    for (const auto& part : paper->subviews())
        EXPECT_FALSE(part->frame().intersects(clock->frame())) << "the paper leaves the countdown in sight";

    // Two drags draw two strokes on page index 0, and undo leaves one.
    ASSERT_TRUE(driver.drag({40, 200}, {200, 260}, 8));
    ASSERT_TRUE(driver.drag({60, 320}, {260, 300}, 8));
    ASSERT_TRUE(driver.tapIdentifier("draftUndo"));
    ASSERT_EQ(paper->board(0)->lines().size(), 1u) << "a drag on the paper draws and undo takes the last";
    // Next turns to index 1, then previous returns to index 0 before the snapshot and the close.
    ASSERT_TRUE(driver.tapIdentifier("draftNext"));
    driver.step(1);
    EXPECT_EQ(paper->currentPage(), 1);
    ASSERT_TRUE(driver.tapIdentifier("draftPrevious"));
    driver.step(1);
    if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS"))
        render::Snapshot::writeScreen(std::filesystem::path(folder) / "draft-paper.png");

    ASSERT_TRUE(driver.tapIdentifier("draftClose"));
    // Close hides the paper rather than removing it, so its undo button is no longer found on
    // screen.
    EXPECT_TRUE(paper->isHidden());
    EXPECT_FALSE(driver.viewOnScreenWithAccessibilityIdentifier("draftUndo"));
    paper->setHidden(false);  // reopened, as the hall does
    // On reopening, the stroke and page index 0 are as they were at the close.
    EXPECT_EQ(paper->board(0)->lines().size(), 1u);
    EXPECT_EQ(paper->currentPage(), 0);
    window->setHidden(true);
}

TEST_F(QXDraftPaperTest, ThePagesFillTheRoomBetweenTheBarsOnEveryScreenHeight) {
    struct Case {
        double screenHeight;
        double pageHeight;  // the screen less the 64 points above and the 88-point bar below
    } cases[] = {{568, 416}, {667, 515}, {480, 328}};
    // The destructor puts the main screen back on leaving the test, including when an ASSERT below
    // returns early.
    struct Restore {
        ~Restore() { ui::Screen::mainScreen().reset(); }
    } restore;
    for (const auto& c : cases) {
        ui::Screen::mainScreen().setSize({320, c.screenHeight});
        auto paper = QXDraftPaperView::loadFromNib();
        ASSERT_TRUE(paper);
        // As the hall lays it over its screen, after the paper was built at its file's size.
        paper->setFrame(ui::Screen::mainScreen().bounds());
        // Layout runs now for the new frame, so the sizes checked are those for this screen
        // height: 667 gives 667 - 64 - 88 = 515.
        paper->layoutIfNeeded();
        auto scroll = paper->_mpScrollView.lock();
        ASSERT_TRUE(scroll);
        EXPECT_EQ(scroll->bounds().height(), c.pageHeight) << c.screenHeight;
        for (long page = 0; page < QXDraftPaperView::kPages; ++page)
            EXPECT_EQ(paper->board(page)->frame(), (ui::Rect{page * 320.0, 0, 320, c.pageHeight}))
                << c.screenHeight << " page " << page;
        // The content spans four 320-point pages, 1280 wide and the page height tall.
        EXPECT_EQ(scroll->contentSize(), (ui::Size{4 * 320.0, c.pageHeight})) << c.screenHeight;
    }
}

}  // namespace
}  // namespace qd::test
