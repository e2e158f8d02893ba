// What the question actions open on each screen, as a table: the editor
// pushed with what it was handed; the lessons of the question's category;
// and which records count as noted and favourite.
#include <gtest/gtest.h>

#include "platform/foundation/Format.h"
#include "records/YVKaoDianJiangJieDetailViewController.h"
#include "records/YVNotesViewController.h"
#include "tests/questions/toolbar/ToolbarTest.h"

namespace {

using qd::test::ActionsHostScreen;
using qd::test::QuestionScreen;

struct ActionCase {
    const char* name;
    QuestionScreen screen;
    void (YVQuestionActions::*action)();
    const char* outcome;
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

// Outcomes: the editor the navigation shows. %Q stands for the question's id.
const ActionCase kCases[] = {
    {"practiceNote", QuestionScreen::Practice, &YVQuestionActions::note,
     "note corr=0 module=1 question=%Q text=旧笔记 noteId=77 type=0 choice=1 back=lianxi"},
    {"practiceReport", QuestionScreen::Practice, &YVQuestionActions::reportError,
     "note corr=1 module=1 question=%Q text= noteId= type=0 choice= back=none"},
    {"testNote", QuestionScreen::Test, &YVQuestionActions::note,
     "note corr=0 module=2 question=%Q text=旧笔记 noteId=77 type=0 choice= back=ceshi"},
    {"testReport", QuestionScreen::Test, &YVQuestionActions::reportError,
     "note corr=1 module=2 question=%Q text= noteId= type=0 choice= back=ceshi"},
    {"paperNote", QuestionScreen::Paper, &YVQuestionActions::note,
     "note corr=0 module=4 question=%Q text=旧笔记 noteId=77 type=0 choice= back=kaoshi"},
    {"paperReport", QuestionScreen::Paper, &YVQuestionActions::reportError,
     "note corr=1 module=4 question=%Q text= noteId= type=0 choice= back=kaoshi"},
};

// Each case opens its screen, runs one action and compares what the navigation then shows against
// the table row, with %Q filled in from the record the action read.
class QuestionActionsTest : public qd::test::ToolbarTest, public testing::WithParamInterface<ActionCase> {
protected:
    // Reduces the top of the navigation to one comparable string. When the top is not a
    // YVNotesViewController the result is "calls=N", the number of host calls, so a missing editor
    // still fails as a readable mismatch and not as a null dereference.
    std::string outcome(const std::shared_ptr<ActionsHostScreen>& host) {
        auto editor = std::dynamic_pointer_cast<YVNotesViewController>(top());
        if (!editor) return "calls=" + std::to_string(host->calls.size());
        const YVOneQuestionLoader* screen = host.get();
        // Compares raw pointers: the first of the editor's three detail fields that holds the host
        // names the back target; when none does the string says "none", as the practice report row
        // expects.
        const char* back = editor->lianxiDetailVC.get() == screen   ? "lianxi"
                           : editor->ceshiDetailVC.get() == screen  ? "ceshi"
                           : editor->kaoshiDetailVC.get() == screen ? "kaoshi"
                                                                    : "none";
        // isCorr is printed as 1 or 0; the other fields go through %@ as the editor holds them, so
        // an empty field prints as nothing after its "=".
        return fnd::format("note corr=%d module=%@ question=%@ text=%@ noteId=%@ type=%@ choice=%@ back=%@",
                           editor->isCorr ? 1 : 0, editor->moduleId, editor->questionId, editor->noteString,
                           editor->noteID, editor->type, editor->choice, back);
    }
};

TEST_P(QuestionActionsTest, TheActionOpensWhatItsScreenNeeds) {
    const ActionCase& c = GetParam();
    auto host = open(c.screen, 3, "4");
    // Index 1 is chosen so the action must read the current record and not the first one; the note
    // text, note id 77 and choice "1" are set on that record only.
    host->currentIndex = 1;
    auto& record = *host->records[1];
    record.note1->note = fnd::Value("旧笔记");
    record.note1->id1 = fnd::Value(77);
    record.userChoice = fnd::Value("1");

    ((*host->actions).*c.action)();
    // One driver step lets the push land before top() is read.
    driver.step(1);

    std::string expected = c.outcome;
    // Only the first %Q is replaced. If the record's id were "1012", "question=%Q" would become
    // "question=1012".
    if (auto at = expected.find("%Q"); at != std::string::npos)
        expected.replace(at, 2, record.questionId.stringValue());
    EXPECT_EQ(outcome(host), expected);
    // The host's call log must stay empty after any action here; the message ties this to no clock
    // being stopped online.
    EXPECT_TRUE(host->calls.empty()) << "no clock stopped online";
}

INSTANTIATE_TEST_SUITE_P(Screens, QuestionActionsTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A slot whose page has not arrived has no question id: nothing opens.
TEST_F(QuestionActionsTest, AQuestionWithoutAnIdOrNoQuestionAtAllOpensNothing) {
    // For each screen the first record is replaced by an empty detail with no question id, so
    // note, report and favourite all find nothing; then index 9, past the records, gives no
    // question at all.
    for (QuestionScreen screen : {QuestionScreen::Practice, QuestionScreen::Paper}) {
        auto host = open(screen);
        host->records[0] = std::make_shared<YVXingCeDetail>();
        host->actions->note();
        host->actions->reportError();
        host->actions->favourite();
        host->currentIndex = 9;  // the screen gives no question
        host->actions->note();
        driver.step(1);
        // The host still on top means no editor was pushed, and a count of 0 means the favourite
        // sent no request.
        EXPECT_EQ(top(), host);
        EXPECT_EQ(requestCount("remember/addOrCancelReme"), 0u);
        // Popping to the root and stepping resets the navigation so the next screen in the loop
        // starts alone.
        navigation->popToRootViewControllerAnimated(false);
        driver.step(1);
    }
}

}  // namespace

namespace {

class QuestionLessonsTest : public qd::test::ToolbarTest {};

TEST_F(QuestionLessonsTest, OpenTheFirstCategorysLessonsOrNothingWithoutOne) {
    struct Case {
        const char* name;
        fnd::Value categoryIds;
        bool opens;
    };
    // Only the last case opens lessons; a null value and an empty array both open nothing. With
    // two ids the lessons screen receives only the first, "1011", as a one-element array.
    const Case cases[] = {{"no categories", fnd::Value(), false},
                          {"empty categories", fnd::Value::array({}), false},
                          {"two categories", fnd::Value::array({"1011", "1010"}), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = open(QuestionScreen::Practice);
        // The categories are set on the first record, which is the one openLessons is expected to
        // read here.
        host->records[0]->categoryIds = c.categoryIds;
        host->actions->openLessons();
        driver.step(1);
        auto lessons = std::dynamic_pointer_cast<YVKaoDianJiangJieDetailViewController>(top());
        ASSERT_EQ(lessons != nullptr, c.opens);
        if (lessons) {
            EXPECT_EQ(lessons->categoryIds, fnd::Value::array({"1011"}));
            EXPECT_EQ(lessons->titleName, "实词辨析");
            EXPECT_TRUE(lessons->isfromLianxi);
            EXPECT_EQ(lessons->moduleId, "5");
        }
        navigation->popToRootViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(QuestionLessonsTest, NotesAndFavouritesAreReadFromTheRecord) {
    struct Case {
        fnd::Value rememberId;
        fnd::Value note;
        bool favourite;
        bool noted;
    };
    // A favourite needs a non-zero remember id, as text or number: null, "0" and 0 are not
    // favourites, "12" and 7 are. A note counts only when its text is non-empty, so null and ""
    // are not noted.
    const Case cases[] = {{fnd::Value(), fnd::Value(), false, false},
                          {fnd::Value("0"), fnd::Value(""), false, false},
                          {fnd::Value(0), fnd::Value("要点"), false, true},
                          {fnd::Value("12"), fnd::Value(), true, false},
                          {fnd::Value(7), fnd::Value("要点"), true, true}};
    // One record per case, so each case's values sit on their own record; the assert guards the
    // indexing below.
    auto host = open(QuestionScreen::Practice, std::size(cases));
    ASSERT_EQ(host->records.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        auto& record = host->records[i];
        record->remember->id1 = cases[i].rememberId;
        record->note1->note = cases[i].note;
        EXPECT_EQ(YVQuestionActions::isFavourite(*record), cases[i].favourite);
        EXPECT_EQ(YVQuestionActions::hasNote(*record), cases[i].noted);
    }
}

}  // namespace
