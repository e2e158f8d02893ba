/*
 * Tests the table view end to end: building cells only for visible rows and reusing them, reloads
 * and batched inserts and deletes, scroll-to-row positions, automatic and template-measured
 * heights, touch selection, swipe to delete, floating headers, prototype cells from a description,
 * and the table controller. The fixture puts a 320×440 table inside a 320×568 root view that
 * Finger gestures act on, registers a "note" factory that counts the cells it makes, and uses one
 * Rows object as both data source and delegate. Rows answers from its nested string vectors and
 * records what the table asked for, selected and committed. Each test changes Rows first, then
 * drives the table with reloadData, layoutIfNeeded, content offsets, gestures and advance() for
 * animations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/CellTemplates.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/TemplateCellHeightCache.h"
#include "tests/platform/ui/ScrollTestSupport.h"

namespace {

using qd::test::Finger;
using qd::test::RecordingScrollDelegate;
using ui::IndexPath;
using ui::Point;
using ui::Rect;
using ui::TableView;
using ui::TableViewCellPtr;
using ui::TableViewPtr;

// A cell with one multi-line label 8 points from the top and the bottom.
class NoteCell : public ui::TableViewCell {
public:
    // The frame is 36 high because the label sits 8 points from the top, is 20 high and leaves 8
    // below; zero lines lets the label wrap without limit, so automatic row heights grow with the
    // text.
    NoteCell() {
        setFrame({0, 0, 320, 36});
        label = std::make_shared<ui::Label>(Rect{10, 8, 300, 20});
        label->setNumberOfLines(0);
        label->setFont(ui::Font::systemFontOfSize(15));
    }
    // The superview check makes repeated calls harmless: a dequeued cell that already holds its
    // label is configured again without adding a second copy.
    void awake() {
        if (!label->superview()) contentView()->addSubview(label);
    }
    std::shared_ptr<ui::Label> label;
};

// Rows of texts in sections; counts cells made and rows asked for.
class Rows : public ui::TableViewDataSource, public RecordingScrollDelegate, public ui::TableViewDelegate {
public:
    // Starts as one empty section, so before any fill the table has one section and no rows.
    std::vector<std::vector<std::string>> sections{{}};
    // Counts calls for each index path, which shows when the table asks for a row's cell again
    // rather than keeping it.
    std::map<IndexPath, int> asked;
    std::vector<std::string> log;
    std::vector<IndexPath> committed;
    // Holds row numbers only, so a row number is editable in every section.
    std::set<long> editableRows;
    // Returned for every row; set to TableView::automaticDimension to make the table measure each
    // cell instead.
    double height = 44;
    int cellsMade = 0;

    long numberOfSectionsInTableView(const TableViewPtr&) override { return static_cast<long>(sections.size()); }
    // Indexes without a bounds check, so it relies on the table asking only for sections below the
    // count it was given.
    long tableView_numberOfRowsInSection(const TableViewPtr&, long s) override {
        return static_cast<long>(sections[static_cast<std::size_t>(s)].size());
    }
    // Dequeues with an index path, which always yields a cell, and casts it to NoteCell, which
    // holds only because "note" is registered with a NoteCell factory.
    TableViewCellPtr tableView_cellForRowAtIndexPath(const TableViewPtr& table, const IndexPath& path) override {
        ++asked[path];
        auto cell = std::dynamic_pointer_cast<NoteCell>(table->dequeueReusableCellWithIdentifier("note", path));
        cell->awake();
        cell->label->setText(text(path));
        return cell;
    }
    double tableView_heightForRowAtIndexPath(const TableViewPtr&, const IndexPath&) override { return height; }
    bool tableView_canEditRowAtIndexPath(const TableViewPtr&, const IndexPath& path) override {
        return editableRows.count(path.row) != 0;
    }
    // The model row is erased before the table deletes it, so the counts the table reads
    // afterwards already agree with the deletion.
    void tableView_commitEditingStyle_forRowAtIndexPath(const TableViewPtr& table, ui::TableViewCellEditingStyle,
                                                        const IndexPath& path) override {
        committed.push_back(path);
        auto& rows = sections[static_cast<std::size_t>(path.section)];
        rows.erase(rows.begin() + path.row);
        table->deleteRowsAtIndexPaths({path}, ui::TableViewRowAnimation::Fade);
    }
    void tableView_didSelectRowAtIndexPath(const TableViewPtr&, const IndexPath& p) override {
        log.push_back("select " + std::to_string(p.row));
    }
    void tableView_didDeselectRowAtIndexPath(const TableViewPtr&, const IndexPath& p) override {
        log.push_back("deselect " + std::to_string(p.row));
    }
    std::string text(const IndexPath& path) const {
        return sections[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)];
    }
    // Replaces every section with one section holding "row 0" through "row count-1".
    void fill(std::size_t count) {
        sections.assign(1, {});
        for (std::size_t i = 0; i < count; ++i) sections[0].push_back("row " + std::to_string(i));
    }
};

class TableViewTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Gestures are sent to this root view; the table is one of its subviews at the origin, so
        // root points equal table points until the table scrolls.
        root = std::make_shared<ui::View>(Rect{0, 0, 320, 568});
        rows = std::make_shared<Rows>();
        table = makeTable(Rect{0, 0, 320, 440});
    }

    // The factory reads rows through this at call time, so after rows is replaced the count goes
    // to the new object.
    TableViewPtr makeTable(const Rect& frame, ui::TableViewStyle style = ui::TableViewStyle::Plain) {
        auto t = std::make_shared<TableView>(frame, style);
        t->registerClass(
            [this] {
                ++rows->cellsMade;
                return std::make_shared<NoteCell>();
            },
            "note");
        t->setDataSource(rows);
        t->setDelegate(rows);
        root->addSubview(t);
        return t;
    }

    // Gives "(none)" when the row has no cell, for example because it is scrolled off screen.
    std::string textOf(long row) {
        auto cell = std::dynamic_pointer_cast<NoteCell>(table->cellForRowAtIndexPath(IndexPath(row, 0)));
        return cell ? cell->label->text() : "(none)";
    }

    std::vector<long> visibleRows() {
        std::vector<long> result;
        for (const auto& path : table->indexPathsForVisibleRows()) result.push_back(path.row);
        return result;
    }

    std::shared_ptr<ui::View> root;
    std::shared_ptr<Rows> rows;
    TableViewPtr table;
};

// 440 / 44 = 10 rows fit, and 100 rows make 4400 points of content. At offset 440 rows 10 to 19
// show and reuse the ten cells already made. At offset 22, row 0 is half hidden and row 10 starts
// at 440 < 462, so rows 0 to 10 show: eleven.
TEST_F(TableViewTest, BuildsOnlyVisibleRowsAndRebuildsRowsScrolledBack) {
    rows->fill(100);
    table->reloadData();
    EXPECT_TRUE(rows->asked.empty());  // cells come with the layout
    table->layoutIfNeeded();
    EXPECT_EQ(visibleRows(), (std::vector<long>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(rows->cellsMade, 10);
    EXPECT_EQ(table->contentSize(), (ui::Size{320, 4400}));

    table->setContentOffset({0, 440});
    EXPECT_EQ(visibleRows(), (std::vector<long>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(rows->cellsMade, 10);  // the rows that left gave their cells
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath(0, 0)), nullptr);

    table->setContentOffset({0, 0});
    EXPECT_EQ(rows->asked[IndexPath(0, 0)], 2);  // asked again when scrolled back
    EXPECT_EQ(textOf(3), "row 3");
    EXPECT_EQ(rows->cellsMade, 10);

    table->setContentOffset({0, 22});  // half a row more shows eleven
    EXPECT_EQ(visibleRows().size(), 11u);
}

TEST_F(TableViewTest, ReloadRowsAndReloadDataAskAgain) {
    rows->fill(5);
    table->reloadData();
    table->layoutIfNeeded();
    rows->sections[0][2] = "changed";
    // Only row 2 is asked again; row 1 stays at its first ask.
    table->reloadRowsAtIndexPaths({IndexPath(2, 0)}, ui::TableViewRowAnimation::None);
    EXPECT_EQ(textOf(2), "changed");
    EXPECT_EQ(rows->asked[IndexPath(1, 0)], 1);
    rows->fill(3);
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(visibleRows(), (std::vector<long>{0, 1, 2}));
    // Three rows of 44 give 132.
    EXPECT_EQ(table->contentSize().height, 132);
}

TEST_F(TableViewTest, InsertAndDeleteInsideUpdatesMoveTheVisibleRows) {
    rows->fill(5);
    table->reloadData();
    table->layoutIfNeeded();
    // Old row 3 has one row deleted above it (moving it to 2) and one inserted above it (moving it
    // back to 3), so the same cell object must remain at index 3, with its top at 3 × 44 = 132.
    auto cellOfRow3 = table->cellForRowAtIndexPath(IndexPath(3, 0));
    table->beginUpdates();
    rows->sections[0].erase(rows->sections[0].begin() + 1);
    rows->sections[0].insert(rows->sections[0].begin(), "new");
    table->deleteRowsAtIndexPaths({IndexPath(1, 0)}, ui::TableViewRowAnimation::Fade);
    table->insertRowsAtIndexPaths({IndexPath(0, 0)}, ui::TableViewRowAnimation::Fade);
    table->endUpdates();
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath(3, 0)), cellOfRow3);  // deleted one above, inserted one above
    EXPECT_EQ(textOf(0), "new");
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath(3, 0))->frame().minY(), 132);

    // Counts that do not add up reload everything instead of corrupting the rows.
    rows->fill(2);
    // The table still holds 5 rows, so inserting one expects 6, but the source says 2; the check
    // is that the table then shows the source's 2 rows.
    table->insertRowsAtIndexPaths({IndexPath(0, 0)}, ui::TableViewRowAnimation::None);
    EXPECT_EQ(visibleRows(), (std::vector<long>{0, 1}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
}

// The sideways pager: a table turned a quarter turn counter-clockwise, rows
// as high as the screen is wide, paging on.
TEST_F(TableViewTest, QuarterTurnedTablePagesByWidth) {
    rows->fill(10);
    rows->height = 320;
    table->removeFromSuperview();
    table = makeTable(Rect{});
    // After the quarter turn the frame's width and height swap in the bounds, giving 518 by 320;
    // rows 320 high make each row one page, and only row 0 fits in 320 points.
    table->setTransform(ui::AffineTransform::makeRotation(-std::numbers::pi / 2));
    table->setFrame({0, 0, 320, 518});
    table->pagingEnabled = true;
    table->showsVerticalScrollIndicator = false;
    EXPECT_EQ(table->bounds().size, (ui::Size{518, 320}));
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(visibleRows(), (std::vector<long>{0}));

    // A leftward finger on screen moves along the table's own y axis, so the offset grows to 320,
    // page 1, once advance lets the deceleration end.
    Finger(root).flick({250, 300}, {180, 300});  // finger to the left: next page
    advance(2);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 320);
    EXPECT_EQ(std::trunc(table->contentOffset().y / 320), 1);
    EXPECT_EQ(rows->events.back(), "didEndDecelerating");

    // 190 points is past half of the 320-point page, so paging returns to page 0.
    Finger(root).slowDrag({100, 300}, {290, 300});  // finger to the right, past half: back to page 0
    advance(2);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);

    // Row 7 spans 2240 to 2560 and is below the 320-point view, so position None aligns its
    // bottom: 2560 − 320 = 2240 = 7 × 320.
    table->scrollToRowAtIndexPath(IndexPath(7, 0), ui::TableViewScrollPosition::None, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 7 * 320);
    EXPECT_EQ(visibleRows(), (std::vector<long>{7}));
    // The page on screen is the row at the screen's left edge.
    auto cell = table->cellForRowAtIndexPath(IndexPath(7, 0));
    // The cell's bounds are 518 wide and 320 high in table coordinates; through the rotation they
    // come out 320 wide and 518 tall at the root's origin.
    EXPECT_EQ(cell->convertRectToView(cell->bounds(), root), (Rect{0, 0, 320, 518}));
}

struct ScrollCase {
    const char* name;
    long row;
    ui::TableViewScrollPosition position;
    double startY, expectedY;
};

// Row 12 spans 528 to 572. Middle: 528 + 22 − 220 = 330. Bottom: 572 − 440 = 132, which None also
// uses for a row below the view. Row 2 above an offset of 400 is top-aligned at 88. Row 5 at
// 220..264 is already inside 100..540, so nothing moves. Row 29 at the top would need 1276,
// clamped to 1320 − 440 = 880; row 1 in the middle would need −154, clamped to 0.
TEST_F(TableViewTest, ScrollToRowPositions) {
    rows->fill(30);  // 30 × 44 = 1320 high, view 440
    table->reloadData();
    const ScrollCase cases[] = {
        {"top", 12, ui::TableViewScrollPosition::Top, 0, 528},
        {"middle", 12, ui::TableViewScrollPosition::Middle, 0, 528 + 22 - 220},
        {"bottom", 12, ui::TableViewScrollPosition::Bottom, 0, 572 - 440},
        {"none below", 12, ui::TableViewScrollPosition::None, 0, 572 - 440},
        {"none above", 2, ui::TableViewScrollPosition::None, 400, 88},
        {"none visible", 5, ui::TableViewScrollPosition::None, 100, 100},
        {"top near the end clamps", 29, ui::TableViewScrollPosition::Top, 0, 1320 - 440},
        {"middle near the start clamps", 1, ui::TableViewScrollPosition::Middle, 300, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table->setContentOffset({0, c.startY});
        table->scrollToRowAtIndexPath(IndexPath(c.row, 0), c.position, false);
        EXPECT_DOUBLE_EQ(table->contentOffset().y, c.expectedY);
    }
    // With a 64-point top inset, Top places row 10 (top 440) just below the inset: 440 − 64 = 376.
    table->setContentInset({64, 0, 0, 0});
    table->scrollToRowAtIndexPath(IndexPath(10, 0), ui::TableViewScrollPosition::Top, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 440 - 64);

    rows->events.clear();
    // The animated scroll to row 0 ends at −64, the inset edge, and after one second of advance
    // the delegate's last event is the end of the scroll animation.
    table->scrollToRowAtIndexPath(IndexPath(0, 0), ui::TableViewScrollPosition::Top, true);
    advance(1);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -64);
    EXPECT_EQ(rows->events.back(), "didEndScrollingAnimation");

    // Row 99 does not exist, so the call leaves the offset unchanged.
    table->scrollToRowAtIndexPath(IndexPath(99, 0), ui::TableViewScrollPosition::Top, false);  // ignored
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -64);
}

TEST_F(TableViewTest, AutomaticHeightsFollowAMultiLineLabel) {
    rows->sections = {
        {"一行", std::string(40, 'x') + " 这是一条很长很长的消息，需要好几行才能显示完整，所以这一行比第一行高得多。"}};
    rows->height = TableView::automaticDimension;
    table->estimatedRowHeight = 60;
    table->reloadData();
    // Before layout each of the two rows counts as the 60-point estimate, 2 × 60 = 120.
    EXPECT_EQ(table->contentSize().height, 120);  // estimates until the rows are shown
    table->layoutIfNeeded();
    double one = table->rectForRowAtIndexPath(IndexPath(0, 0)).height();
    double many = table->rectForRowAtIndexPath(IndexPath(1, 0)).height();
    auto probe = std::make_shared<ui::Label>();
    probe->setFont(ui::Font::systemFontOfSize(15));
    probe->setText("一行");
    // A measured row is the label's fitted height at the label's width of 300 plus the 8-point
    // margins above and below.
    EXPECT_EQ(one, 8 + probe->sizeThatFits({300, 0}).height + 8);
    EXPECT_GT(many, one + 20);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath(1, 0)).minY(), one);
    EXPECT_EQ(table->contentSize().height, one + many);
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath(1, 0))->frame().height(), many);
}

TEST_F(TableViewTest, ScrollingToAnAutomaticRowLandsOnItsMeasuredHeight) {
    // A chat's rows: one or two lines each, estimated at 60 points; scrolling
    // measures the rows it brings into view, which moves the target row.
    rows->fill(40);
    // Every third row gets 60 extra characters so that rows mix one and two lines; scrolling
    // measures the rows it brings in, so the check is on the target row's measured rect against
    // the final offset.
    for (std::size_t i = 0; i < rows->sections[0].size(); i += 3) rows->sections[0][i] += std::string(60, 'y');
    rows->height = TableView::automaticDimension;
    table->estimatedRowHeight = 60;
    table->reloadData();
    table->layoutIfNeeded();
    struct Case {
        long row;
        ui::TableViewScrollPosition position;
    };
    for (const Case& c : {Case{39, ui::TableViewScrollPosition::Bottom}, Case{20, ui::TableViewScrollPosition::Bottom},
                          Case{25, ui::TableViewScrollPosition::Top}, Case{6, ui::TableViewScrollPosition::Top}}) {
        SCOPED_TRACE(std::to_string(c.row));
        table->scrollToRowAtIndexPath(IndexPath(c.row, 0), c.position, false);
        Rect shown = table->rectForRowAtIndexPath(IndexPath(c.row, 0));
        double top = table->contentOffset().y;
        if (c.position == ui::TableViewScrollPosition::Bottom) EXPECT_DOUBLE_EQ(shown.maxY(), top + 440);
        else EXPECT_DOUBLE_EQ(shown.minY(), top);
        EXPECT_EQ(textOf(c.row), rows->text(IndexPath(c.row, 0)));
    }
}

TEST_F(TableViewTest, TemplateCellHeightCacheMeasuresOncePerIndexPath) {
    rows->sections = {{"短", std::string(200, 'w')}};
    int configured = 0;
    auto heightOf = [&](long row) {
        // heightForCellWithIdentifier configures a template cell through the callback, measures it
        // and caches the height per index path, so asking for row 0 again returns the cached value
        // without configuring: two configurations in all.
        return table->heightForCellWithIdentifier("note", IndexPath(row, 0), [&](const TableViewCellPtr& cell) {
            ++configured;
            auto note = std::dynamic_pointer_cast<NoteCell>(cell);
            note->awake();
            note->label->setText(rows->text(IndexPath(row, 0)));
        });
    };
    double shortRow = heightOf(0);
    double longRow = heightOf(1);
    EXPECT_GT(longRow, shortRow);
    EXPECT_EQ(heightOf(0), shortRow);
    EXPECT_EQ(configured, 2);
    EXPECT_EQ(rows->cellsMade, 1);  // one template for the identifier
    rows->sections[0][0] = std::string(200, 'w');
    // reloadData drops the cached heights, so row 0, now with long text, is measured again and
    // matches the long row.
    table->reloadData();
    EXPECT_FALSE(table->templateCellHeightCache().hasCachedHeight(IndexPath(0, 0)));
    EXPECT_EQ(heightOf(0), longRow);
}

TEST_F(TableViewTest, TapSelectsAndDragDoesNot) {
    rows->fill(20);
    table->reloadData();
    table->layoutIfNeeded();
    Finger finger(root);
    // Row 2 spans 88 to 132 in the unscrolled table; tapping row 0 afterwards logs the deselection
    // of row 2 before the selection of row 0.
    finger.tap({100, 100});  // row 2
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(2, 0));
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath(2, 0))->isSelected());
    finger.tap({100, 10});
    EXPECT_EQ(rows->log, (std::vector<std::string>{"select 2", "deselect 2", "select 0"}));
    finger.slowDrag({100, 300}, {100, 200});
    EXPECT_EQ(rows->log.size(), 3u);
    // Deselecting from code calls no delegate method, so the log still holds three entries.
    table->deselectRowAtIndexPath(IndexPath(0, 0), true);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_EQ(rows->log.size(), 3u);  // by code: no callbacks
}

// A list too short to scroll never takes the touch from its rows: only where
// the finger lifts tells a slide from a press.
TEST_F(TableViewTest, InAListThatDoesNotScrollASlideOffTheRowSelectsNothing) {
    rows->fill(3);
    table->setScrollEnabled(false);  // as an answer's option rows are
    table->reloadData();
    table->layoutIfNeeded();
    Finger finger(root);
    // Rows span 0 to 132. The first drag lifts below the list and the second lifts over another
    // row; neither selects, and the pressed row loses its highlight.
    finger.slowDrag({100, 66}, {100, 300});  // from row 1 down past the list
    finger.slowDrag({100, 110}, {100, 20});  // from row 2 up over row 0
    EXPECT_EQ(rows->log, std::vector<std::string>{});
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath(1, 0))->isHighlighted());
    // A 2-point movement ending inside row 1 counts as a press and selects it.
    finger.slowDrag({100, 60}, {102, 62});  // a wobble inside row 1 is still a press
    EXPECT_EQ(rows->log, std::vector<std::string>{"select 1"});
}

TEST_F(TableViewTest, SwipeToDeleteShowsTheButtonAndCommits) {
    rows->fill(5);
    rows->editableRows = {1, 2, 3};
    table->reloadData();
    table->layoutIfNeeded();
    Finger finger(root);
    // A vertical drag is a scroll, so no delete button appears.
    finger.slowDrag({100, 66}, {100, 20});  // upward: a scroll, not a swipe
    EXPECT_FALSE(table->rowShowingDeleteConfirmation());
    table->setContentOffset({0, 0});
    // Row 0 is not in editableRows, so the sideways flick shows nothing.
    finger.flick({300, 22}, {150, 22});  // row 0 cannot be edited
    EXPECT_FALSE(table->rowShowingDeleteConfirmation());

    table->setContentOffset({0, 0});
    finger.flick({300, 110}, {150, 110});  // row 2
    ASSERT_EQ(table->rowShowingDeleteConfirmation(), IndexPath(2, 0));
    auto cell = table->cellForRowAtIndexPath(IndexPath(2, 0));
    auto button = cell->deleteConfirmationButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->visibleText(), "删除");
    EXPECT_LT(cell->contentView()->frame().minX(), 0);  // content slid aside
    EXPECT_TRUE(rows->log.empty());                     // swiping selects nothing

    Rect onScreen = button->convertRectToView(button->bounds(), root);
    // Tapping the button commits through Rows, which removes row 2 from the model and the table: 4
    // rows remain, and index 2 now shows the old "row 3".
    finger.tap(onScreen.center());
    EXPECT_EQ(rows->committed, (std::vector<IndexPath>{IndexPath(2, 0)}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);
    EXPECT_EQ(textOf(2), "row 3");
    EXPECT_FALSE(table->rowShowingDeleteConfirmation());

    // A tap elsewhere only hides the button.
    finger.flick({300, 66}, {150, 66});
    ASSERT_TRUE(table->rowShowingDeleteConfirmation());
    finger.tap({100, 150});
    EXPECT_FALSE(table->rowShowingDeleteConfirmation());
    EXPECT_TRUE(rows->log.empty());
    EXPECT_EQ(rows->committed.size(), 1u);
}

TEST_F(TableViewTest, PlainHeadersFloatAndGroupedHeadersScroll) {
    struct Titled : Rows {
        std::string tableView_titleForHeaderInSection(const TableViewPtr&, long s) override {
            return "第" + std::to_string(s) + "部分";
        }
    };
    auto titled = std::make_shared<Titled>();
    titled->sections = {std::vector<std::string>(10, "a"), std::vector<std::string>(10, "b")};
    // rows now points at titled, so the factory's counts and the grouped table made below both use
    // the titled source.
    rows = titled;
    table->setDataSource(titled);
    table->setDelegate(titled);
    table->reloadData();
    table->setContentOffset({0, 100});
    table->layoutIfNeeded();
    // In the plain style, section 0's header is pinned at the visible top, offset 100, while its
    // rows scroll beneath it.
    EXPECT_EQ(table->headerViewForSection(0)->frame().minY(), 100);  // pinned at the top
    // Section 1's header starts after section 0's header and ten rows: 22 + 10 × 44 = 462.
    EXPECT_EQ(table->rectForHeaderInSection(1).minY(), 22 + 440);

    auto grouped = makeTable(Rect{0, 0, 320, 440}, ui::TableViewStyle::Grouped);
    grouped->reloadData();
    grouped->setContentOffset({0, 100});
    grouped->layoutIfNeeded();
    ASSERT_TRUE(grouped->headerViewForSection(0));
    EXPECT_EQ(grouped->headerViewForSection(0)->frame().minY(), 0);  // scrolled away with its section's top
}

TEST_F(TableViewTest, PrototypeCellsComeFromTheDescription) {
    auto json = fnd::json::parse(R"({"objects": [{"class": "TableViewCell", "id": "cell", "frame": [0, 0, 320, 60],
        "subviews": [{"class": "Label", "id": "title", "frame": [10, 10, 200, 20], "text": "原型"}]}]})");
    auto templates = std::make_shared<ui::CellTemplates>();
    // The parsed description becomes a prototype under "proto", and the table finds it through the
    // association set on it.
    templates->prototypes.emplace_back("proto", ui::interface::parseNib("test", json));
    table->setAssociatedObject(ui::CellTemplates::associationKey(), templates);

    auto cell = table->dequeueReusableCellWithIdentifier("proto");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "proto");
    ASSERT_EQ(cell->contentView()->subviews().size(), 1u);  // the label went into the content view
    EXPECT_EQ(cell->contentView()->subviews()[0]->visibleText(), "原型");
    // Without an index path an unknown identifier gives nullptr; with one it still gives a cell.
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("unknown"), nullptr);
    EXPECT_TRUE(table->dequeueReusableCellWithIdentifier("unknown", IndexPath(0, 0)));  // logged, never nothing
}

TEST_F(TableViewTest, ControllerClearsSelectionWhenItAppears) {
    struct Screen : ui::TableViewController {
        long tableView_numberOfRowsInSection(const TableViewPtr&, long) override { return 3; }
        TableViewCellPtr tableView_cellForRowAtIndexPath(const TableViewPtr& t, const IndexPath& p) override {
            // "plain" is not registered anywhere here; the dequeue with an index path still
            // returns a cell.
            return t->dequeueReusableCellWithIdentifier("plain", p);
        }
    };
    auto screen = std::make_shared<Screen>();
    auto tableView = screen->tableView();
    ASSERT_TRUE(tableView);
    EXPECT_EQ(tableView->dataSource().get(), static_cast<ui::TableViewDataSource*>(screen.get()));
    // Appearing loads the data, so the table reports the controller's 3 rows.
    screen->viewWillAppear(false);
    EXPECT_EQ(tableView->numberOfRowsInSection(0), 3);
    tableView->selectRowAtIndexPath(IndexPath(1, 0), false, ui::TableViewScrollPosition::None);
    screen->clearsSelectionOnViewWillAppear = false;
    screen->viewWillAppear(false);
    EXPECT_TRUE(tableView->indexPathForSelectedRow());
    screen->clearsSelectionOnViewWillAppear = true;
    screen->viewWillAppear(false);
    EXPECT_FALSE(tableView->indexPathForSelectedRow());
}

// A list read far down that then holds fewer rows (a new filter, a reply
// landing while the list still glides) shows its rows, not the empty space
// past its end.
TEST_F(TableViewTest, FewerRowsBringTheOffsetBackToTheRows) {
    struct Case {
        const char* name;
        bool gliding;
    };
    // In both cases 100 rows are scrolled to offset 2000, optionally set gliding by a flick, then
    // cut to 5 rows (220 points, less than the 440-point view); after the reload and three seconds
    // of advance the offset must be back at 0 with rows 0 to 4 shown.
    for (const Case& c : {Case{"at rest", false}, Case{"while gliding", true}}) {
        SCOPED_TRACE(c.name);
        rows->fill(100);
        table->reloadData();
        table->setContentOffset({0, 2000});
        table->layoutIfNeeded();
        if (c.gliding) Finger(root).flick({100, 400}, {100, 100});
        rows->fill(5);
        table->reloadData();
        advance(3);
        table->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
        EXPECT_EQ(visibleRows(), (std::vector<long>{0, 1, 2, 3, 4}));
    }
}

}  // namespace
