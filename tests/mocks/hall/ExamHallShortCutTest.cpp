// Each button of the exam hall's footer and extra row, tapped as a candidate
// taps it, leads to its own action and to no other: the draft paper, the
// answer sheet, the rest, the hand-in question, the extra row, and on the
// row the favourite, the share, the error report and the note.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "mocks/QXMocksDetailsMediator.h"
#include "mocks/QXMocksNotifications.h"
#include "questions/toolbar/YVButtonBar.h"
#include "mocks/draft/QXDraftPaperView.h"
#include "mocks/sheet/QXAnswerSheetViewController.h"
#include "records/YVNotesViewController.h"
#include "tests/mocks/hall/ExamHallFixture.h"
#include "tests/mocks/page/FacadeRecorder.h"

namespace qd::test {
namespace {

// Declared ahead because each case's predicate takes the fixture by reference, while the fixture
// itself derives from WithParamInterface<ShortCutCase> and so needs the case type complete first.
class ExamHallShortCutTest;

// One button under test. The label names it in failure messages and decides which side-effect
// checks are skipped. onTheRow means the button is reached through "更多" first. index is its place
// among the bar's buttons.
struct ShortCutCase {
    const char* button;
    bool onTheRow;
    long index;
    // Whether the hall shows the button's action (and only that) now.
    std::function<bool(ExamHallShortCutTest&)> shows;
};

// Lets gtest print a case by its label, since the std::function member has no printer of its own.
void PrintTo(const ShortCutCase& c, std::ostream* os) { *os << c.button; }

class ExamHallShortCutTest : public ExamHallFixture, public ::testing::WithParamInterface<ShortCutCase> {
public:
    // Looks only at the last subview of the navigation view. A draft paper that sits below another
    // view, or is hidden, does not count as shown.
    bool draftPaperShown() const {
        auto shown = navigation()->view()->subviews().back();
        return fnd::isKindOf<QXDraftPaperView>(shown) && !shown->isHidden();
    }
    bool topIs(const std::function<bool(const std::shared_ptr<ui::ViewController>&)>& kind) const {
        return kind(top());
    }
    std::shared_ptr<YVNotesViewController> editorOnTop() const {
        return std::dynamic_pointer_cast<YVNotesViewController>(top());
    }
    bool alertSays(const std::string& message) const { return alertMessage() == message; }
    std::size_t favouritesAdded() { return requestCount("remember/add"); }
    // Both the key mediator's flag and the row view's visibility must agree, so a flag set without
    // the row appearing fails.
    bool rowShown() const { return keys()->isMoreShown() && !hallOnTop()->shortCutMoreKeyView()->isHidden(); }

    // Records share notifications from SetUp on. It is reset in TearDown before the fixture's own
    // teardown runs.
    std::shared_ptr<FacadeRecorder> shared;

protected:
    void SetUp() override {
        ExamHallFixture::SetUp();
        // If the base setup already failed fatally, no paper is built and no recorder is attached.
        if (HasFatalFailure()) return;
        keepPaper(makeMockPaper(kQuiz, 10));
        shared = FacadeRecorder::listening({kOnlineMockUMShareNotification});
    }
    void TearDown() override {
        shared.reset();
        ExamHallFixture::TearDown();
    }
    // Taps the bar's button at the place (its buttons in order).
    bool tapButton(const YVButtonBar& bar, long index) {
        std::vector<std::shared_ptr<ui::Button>> buttons;
        for (const auto& view : bar.subviews())
            if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) buttons.push_back(button);
        return index < static_cast<long>(buttons.size()) && driver.tap(buttons[index]);
    }
};

TEST_P(ExamHallShortCutTest, EachButtonLeadsToItsOwnAction) {
    const ShortCutCase& c = GetParam();
    enter(kQuiz, 300);
    driver.step(1);
    auto hall = hallOnTop();
    ASSERT_TRUE(hall);
    // Row buttons need the footer's "更多" at place 4 tapped first, then 0.4 seconds for the row to
    // appear.
    if (c.onTheRow) {
        ASSERT_TRUE(tapButton(*hall->shortCutKeyView(), 4)) << "更多";
        driver.step(0.4);
        ASSERT_TRUE(rowShown());
        ASSERT_TRUE(tapButton(*hall->shortCutMoreKeyView(), c.index)) << c.button;
    } else {
        ASSERT_TRUE(tapButton(*hall->shortCutKeyView(), c.index)) << c.button;
    }
    driver.step(1);
    EXPECT_TRUE(runUntil([&] { return c.shows(*this); })) << c.button;

    // Nothing of the other buttons' actions came with it.
    if (std::string(c.button) != "分享") {
        EXPECT_TRUE(shared->sent.empty()) << c.button;
    }
    if (std::string(c.button) != "收藏") {
        EXPECT_EQ(favouritesAdded(), 0u) << c.button;
    }
    if (std::string(c.button) != "暂停" && std::string(c.button) != "交卷") {
        EXPECT_EQ(alertMessage(), "") << c.button;
    }
    // Skipped for "更多" and for row cases, since both leave the row open.
    if (std::string(c.button) != "更多" && !c.onTheRow) {
        EXPECT_FALSE(keys()->isMoreShown()) << c.button;
    }

    // The pause and hand-in alerts are dismissed with the go-on button so that none outlives the
    // case.
    if (!alertMessage().empty()) {
        ASSERT_TRUE(driver.tapAlertButton(QXShortCutKeyMediator::kGoOn));
    }
    if (auto details = WQClient::getInstance()->retrieveMediatorAs<QXMocksDetailsMediator>("QXMocksDetailsMediator");
        details && details->sharePicker()->picker())
        details->sharePicker()->shareClose();
}

// caseName picks a name by position in this array, so reordering or adding entries must keep
// kNames in step.
const ShortCutCase kCases[] = {
    {"草稿", false, 0, [](ExamHallShortCutTest& t) { return t.draftPaperShown(); }},
    {"答题卡", false, 1,
     [](ExamHallShortCutTest& t) {
         return t.topIs([](const auto& top) { return fnd::isKindOf<QXAnswerSheetViewController>(top); });
     }},
    {"暂停", false, 2, [](ExamHallShortCutTest& t) { return t.alertSays(QXShortCutKeyMediator::kRestMessage); }},
    {"交卷", false, 3, [](ExamHallShortCutTest& t) { return t.alertSays(QXShortCutKeyMediator::kBlankMessage); }},
    {"更多", false, 4, [](ExamHallShortCutTest& t) { return t.rowShown(); }},
    {"收藏", true, 0, [](ExamHallShortCutTest& t) { return t.favouritesAdded() == 1; }},
    {"分享", true, 1, [](ExamHallShortCutTest& t) { return t.shared->sent.size() == 1; }},
    {"纠错", true, 2,
     [](ExamHallShortCutTest& t) {
         auto editor = t.editorOnTop();
         return editor && editor->isCorr;
     }},
    {"笔记", true, 3,
     [](ExamHallShortCutTest& t) {
         auto editor = t.editorOnTop();
         return editor && !editor->isCorr;
     }},
};

// For example, index 5 ("收藏", on the row) gives "RowFavourite", and index 0 gives "FooterDraft".
std::string caseName(const ::testing::TestParamInfo<ShortCutCase>& info) {
    static const char* const kNames[] = {"Draft",     "Sheet", "Pause",       "HandIn", "More",
                                         "Favourite", "Share", "ErrorReport", "Note"};
    return std::string(info.param.onTheRow ? "Row" : "Footer") + kNames[info.index];
}

// Runs EachButtonLeadsToItsOwnAction once for each of the nine cases.
INSTANTIATE_TEST_SUITE_P(FooterAndRow, ExamHallShortCutTest, ::testing::ValuesIn(kCases), caseName);

}  // namespace
}  // namespace qd::test
