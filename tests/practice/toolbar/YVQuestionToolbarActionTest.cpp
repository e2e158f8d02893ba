// What each button does on each screen, as a table: the screen's calls, the
// screen pushed with what it was handed, the "more" panel. A tap on a
// visible button goes through the driver, as a person's would.
#include <gtest/gtest.h>

#include "account/YVCollectViewController.h"
#include "account/YVKaoDianJiangJieDetailViewController.h"
#include "account/YVNotesViewController.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/HexColor.h"
#include "tests/practice/toolbar/ToolbarTest.h"

namespace {

using Screen = YVQuestionToolbar::Screen;
using qd::test::ToolbarHostScreen;

// One row of the action table: the screen kind, whether it runs as the wrong-question book, the
// tag clicked, and the string outcome() must produce afterwards; an empty outcome means the click
// left no calls, no pushed note editor, no shown panel and no pause title.
struct ActionCase {
    const char* name;
    Screen screen;
    bool wrongBook;
    long tag;
    const char* outcome;
};

// Lets gtest print a case by its name in failure messages and test listings instead of dumping the
// struct's bytes.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

// Outcomes: what the host was asked, then what the navigation shows. In the
// note lines, %Q stands for the question's id.
const ActionCase kCases[] = {
    {"practiceNote", Screen::Practice, false, 1,
     "note corr=0 module=1 question=%Q text=旧笔记 noteId=77 type=0 choice=1 back=lianxi"},
    {"practiceProgress", Screen::Practice, false, 3, "calls=showProgressPanel"},
    {"practiceReport", Screen::Practice, false, 5,
     "note corr=1 module=1 question=%Q text= noteId= type=0 choice= back=none"},
    {"practiceDeleteOutsideWrongBook", Screen::Practice, false, 6, ""},
    {"practiceUnknownTag", Screen::Practice, false, 7, ""},
    {"wrongBookNote", Screen::Practice, true, 1,
     "note corr=0 module=1 question=%Q text=旧笔记 noteId=77 type=0 choice=1 back=lianxi"},
    {"testCard", Screen::Test, false, 1, "calls=showAnswerCard"},
    {"testPause", Screen::Test, false, 2, "calls=stopTimer,reloadCurrentPage 1 pause=开始"},
    {"testHandIn", Screen::Test, false, 3, "calls=readyJiaojuan"},
    {"testNote", Screen::Test, false, 4,
     "note corr=0 module=2 question=%Q text=旧笔记 noteId=77 type=0 choice= back=ceshi"},
    {"testMore", Screen::Test, false, 5, "more=shown"},
    {"testReport", Screen::Test, false, 8, "note corr=1 module=2 question=%Q text= noteId= type=0 choice= back=ceshi"},
    {"testUnknownTag", Screen::Test, false, 9, ""},
    {"paperCard", Screen::Paper, false, 1, "calls=showAnswerCard"},
    {"paperPause", Screen::Paper, false, 2, "calls=stopTimer,reloadCurrentPage 1 pause=开始"},
    {"paperHandIn", Screen::Paper, false, 3, "calls=readyJiaojuan"},
    {"paperNote", Screen::Paper, false, 4,
     "note corr=0 module=4 question=%Q text=旧笔记 noteId=77 type=0 choice= back=kaoshi"},
    {"paperReport", Screen::Paper, false, 8,
     "note corr=1 module=4 question=%Q text= noteId= type=0 choice= back=kaoshi"},
};

// Comma-joins the parts with no trailing separator, e.g. {"stopTimer", "reloadCurrentPage 1"}
// gives "stopTimer,reloadCurrentPage 1"; an empty vector gives "".
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& part : parts) out += (out.empty() ? "" : ",") + part;
    return out;
}

// Checks the editor's three weak back pointers in the order lianxi, ceshi, kaoshi and names the
// first that is still alive, so a single live pointer yields one word and none yields "none", the
// "back=" field of the table.
std::string backPointerOf(const YVNotesViewController& editor) {
    if (editor.lianxiDetailVC.lock()) return "lianxi";
    if (editor.ceshiDetailVC.lock()) return "ceshi";
    if (editor.kaoshiDetailVC.lock()) return "kaoshi";
    return "none";
}

class ToolbarActionTest : public qd::test::ToolbarTest, public testing::WithParamInterface<ActionCase> {
protected:
    // Builds the space-separated summary in a fixed order: host calls, then the pushed note
    // editor's fields, then the "more" panel, then the pause title. The table strings depend on
    // this order, e.g. testPause reads "calls=... pause=开始".
    std::string outcome(const ToolbarHostScreen& host) {
        std::vector<std::string> parts;
        if (!host.calls.empty()) parts.push_back("calls=" + joined(host.calls));
        // The note fields are reported only when the screen now on top of the navigation is the
        // note editor; any other push adds nothing here.
        if (auto editor = std::dynamic_pointer_cast<YVNotesViewController>(top())) {
            parts.push_back(
                fnd::format("note corr=%d module=%@ question=%@ text=%@ noteId=%@ type=%@ choice=%@ back=%@",
                            editor->isCorr ? 1 : 0, editor->moduleId, editor->questionId, editor->noteString,
                            editor->noteID, editor->type, editor->choice, backPointerOf(*editor)));
        }
        // The practice screen has no "more" panel, so the null check keeps those rows from
        // dereferencing it.
        if (host.toolbar->moreView() && !host.toolbar->moreView()->isHidden()) parts.push_back("more=shown");
        // By the 20 + tag rule, tag 22 is the title label of button 2, the pause button on the
        // timed screens.
        auto pauseTitle = std::dynamic_pointer_cast<ui::Label>(host.toolbar->bottomView()->viewWithTag(22));
        // The title is reported only while the host is paused, so only the pause rows carry
        // "pause=".
        if (host.paused && pauseTitle) parts.push_back("pause=" + pauseTitle->text());
        std::string text;
        for (const auto& part : parts) text += (text.empty() ? "" : " ") + part;
        return text;
    }
};

TEST_P(ToolbarActionTest, TheButtonDoesWhatItsScreenNeeds) {
    const ActionCase& c = GetParam();
    auto host = open(c.screen, c.wrongBook);
    // The rows expect module=1 on the practice screen and module=2 on the test screen whatever
    // this value is; only the paper rows expect 4.
    host->moduleId = "4";
    // Record 1 is made current and given a note (text 旧笔记, id 77) and the choice "1"; the note
    // rows expect these back, while the report rows expect empty text and noteId, so reporting
    // does not hand the saved note on.
    host->currentIndex = 1;
    auto& record = *host->records[1];
    record.note1->note = fnd::Value("旧笔记");
    record.note1->id1 = fnd::Value(77);
    record.userChoice = fnd::Value("1");

    // A tag that names a visible button in the bottom bar is tapped through the driver; a hidden
    // or absent one falls back to calling clickButtonWithTag directly. This covers delete outside
    // the wrong book, the unknown tags 7 and 9, and tag 8, which sits in the hidden "more" panel.
    auto button = host->toolbar->bottomView()->viewWithTag(c.tag);
    if (button && std::dynamic_pointer_cast<ui::Button>(button) && !button->isHidden()) ASSERT_TRUE(driver.tap(button));
    else host->toolbar->clickButtonWithTag(c.tag);
    driver.step(1);

    std::string expected = c.outcome;
    // Only the first %Q is replaced; each outcome holds at most one.
    if (auto at = expected.find("%Q"); at != std::string::npos)
        expected.replace(at, 2, record.questionId.stringValue());
    EXPECT_EQ(outcome(*host), expected);
}

// The case name becomes the test name, so names must stay unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Screens, ToolbarActionTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class ToolbarLessonsTest : public qd::test::ToolbarTest {};

TEST_F(ToolbarLessonsTest, OpenTheFirstCategorysLessonsOrNothingWithoutOne) {
    struct Case {
        const char* name;
        fnd::Value categoryIds;
        bool opens;
    };
    const Case cases[] = {{"no categories", fnd::Value(), false},
                          {"empty categories", fnd::Value::array({}), false},
                          {"two categories", fnd::Value::array({"1011", "1010"}), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = open(Screen::Practice);
        // The host is opened with its default list, so index 5 lies past its end.
        host->currentIndex = 5;  // past the end: the first question's categories
        host->records[0]->categoryIds = c.categoryIds;
        host->toolbar->jiangjie();
        driver.step(1);
        auto lessons = std::dynamic_pointer_cast<YVKaoDianJiangJieDetailViewController>(top());
        // Nothing is pushed when the categories are null or an empty array; two categories open
        // the lessons screen.
        ASSERT_EQ(lessons != nullptr, c.opens);
        if (lessons) {
            // Only the first id of the record's list is handed on, in the order given, not the
            // smallest.
            EXPECT_EQ(lessons->categoryIds, fnd::Value::array({"1011"}));
            EXPECT_EQ(lessons->titleName, "实词辨析");
            EXPECT_TRUE(lessons->isfromLianxi);
            EXPECT_EQ(lessons->moduleId, "5");
        }
        // Popping back to the root between cases means each case's top() check sees only its own
        // push.
        navigation->popToRootViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(ToolbarLessonsTest, IconsFollowTheRecordOnEachScreen) {
    struct Case {
        fnd::Value rememberId;
        fnd::Value note;
        bool favourite;
        bool noted;
    };
    // Traced through the rows: a remember id that is null, the string "0" or the integer 0 leaves
    // the favourite dark, as does a note that is null or "". A nonzero id in either type, or a
    // non-empty note, lights its icon.
    const Case cases[] = {{fnd::Value(), fnd::Value(), false, false},
                          {fnd::Value("0"), fnd::Value(""), false, false},
                          {fnd::Value(0), fnd::Value("要点"), false, true},
                          {fnd::Value("12"), fnd::Value(), true, false},
                          {fnd::Value(7), fnd::Value("要点"), true, true}};
    const ui::Color lit = BgColor::hexStringToColor("#23ACC4");
    for (Screen screen : {Screen::Practice, Screen::Paper}) {
        // The host gets one record per case, so each case redraws from its own index.
        auto host = open(screen, false, static_cast<std::size_t>(std::size(cases)));
        const bool practice = screen == Screen::Practice;
        // On the practice screen note and favourite are bottom-bar tags 1 and 2; on the paper
        // screen note is bottom-bar tag 4 and favourite is tag 6 in the "more" panel.
        const ui::ViewPtr& favourites = practice ? host->toolbar->bottomView() : host->toolbar->moreView();
        const long noteTag = practice ? 1 : 4, favouriteTag = practice ? 2 : 6;
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(i);
            host->records[i]->remember->id1 = cases[i].rememberId;
            host->records[i]->note1->note = cases[i].note;
            // Redraws the icons from record i, read back as icon 10 + tag and title 20 + tag.
            host->toolbar->tubiaoShowWithIndex(i);
            auto noteIcon =
                std::dynamic_pointer_cast<ui::ImageView>(host->toolbar->bottomView()->viewWithTag(10 + noteTag));
            auto noteTitle =
                std::dynamic_pointer_cast<ui::Label>(host->toolbar->bottomView()->viewWithTag(20 + noteTag));
            auto favouriteIcon = std::dynamic_pointer_cast<ui::ImageView>(favourites->viewWithTag(10 + favouriteTag));
            auto favouriteTitle = std::dynamic_pointer_cast<ui::Label>(favourites->viewWithTag(20 + favouriteTag));
            ASSERT_TRUE(noteIcon && noteTitle && favouriteIcon && favouriteTitle);
            EXPECT_EQ(noteIcon->image(),
                      ui::Image::imageNamed(cases[i].noted ? "footer_笔记_pressed.png" : "footer_笔记.png"));
            EXPECT_EQ(noteTitle->textColor(), cases[i].noted ? lit : ui::Color::blackColor());
            EXPECT_EQ(favouriteIcon->image(),
                      ui::Image::imageNamed(cases[i].favourite ? "footer_收藏_pressed.png" : "footer_收藏.png"));
            EXPECT_EQ(favouriteTitle->textColor(), cases[i].favourite ? lit : ui::Color::blackColor());
        }
        navigation->popToRootViewControllerAnimated(false);
        driver.step(1);
    }
}

}  // namespace
