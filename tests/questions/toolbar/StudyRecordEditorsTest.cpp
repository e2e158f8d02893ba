// The roads from the question actions through the note editor and the folder chooser
// to the server and back: what is saved, the question screen asked to read
// the question again (notes and favourites, not error reports), the way
// back, and a refusal that keeps the editor open.
#include <gtest/gtest.h>

#include "records/YVCollectViewController.h"
#include "records/YVNotesViewController.h"
#include "tests/questions/toolbar/ToolbarTest.h"

namespace {

using Screen = qd::test::QuestionScreen;

struct EditorCase {
    const char* name;
    Screen screen;
    void (YVQuestionActions::*action)();
    const char* typed;  // nothing for the folder chooser
    const char* path;
    const char* stored;  // where the server keeps it, under the user's records or the corrections
    bool reread;
};

void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.name; }

const EditorCase kCases[] = {
    {"practiceNote", Screen::Practice, &YVQuestionActions::note, "注意转折关系", "note/operateNote", "notes", true},
    {"paperNote", Screen::Paper, &YVQuestionActions::note, "易混词", "note/operateNote", "notes", true},
    {"testErrorReport", Screen::Test, &YVQuestionActions::reportError, "答案有误", "correct/addCorr", "corrections",
     false},
    {"practiceErrorReport", Screen::Practice, &YVQuestionActions::reportError, "选项重复", "correct/addCorr",
     "corrections", false},
    {"paperFolder", Screen::Paper, &YVQuestionActions::favourite, nullptr, "remember/addOrCancelReme", "favourites",
     true},
};

class StudyRecordEditorsTest : public qd::test::ToolbarTest, public testing::WithParamInterface<EditorCase> {};

TEST_P(StudyRecordEditorsTest, SavesAndComesBackToTheQuestion) {
    const EditorCase& c = GetParam();
    fnd::UserDefaults::standard().setInteger(1, "ISEnableChooseCollectField");
    auto host = open(c.screen);
    host->records[0]->userChoice = fnd::Value("2");
    const std::string questionId = host->records[0]->questionId.stringValue();
    ((*host->actions).*c.action)();
    driver.step(1);

    if (c.typed) {
        auto editor = std::dynamic_pointer_cast<YVNotesViewController>(top());
        ASSERT_TRUE(editor);
        ASSERT_TRUE(editor->textView.lock()->becomeFirstResponder());
        ASSERT_TRUE(driver.typeText(c.typed));
        ASSERT_TRUE(driver.tapText("提交"));
    } else {
        ASSERT_TRUE(std::dynamic_pointer_cast<YVCollectViewController>(top()));
        ASSERT_TRUE(driver.tapText("确定"));  // the default folder, picked when it opens
    }
    ASSERT_TRUE(runUntil([&] { return top() == host && (ui::StatusHUD::isVisible() || !host->calls.empty()); }));
    if (c.typed) {
        EXPECT_EQ(status(), "提交成功！");
    }
    EXPECT_EQ(host->calls,
              c.reread ? std::vector<std::string>{"loadOneQuestion " + questionId} : std::vector<std::string>{});

    fnd::Value sent = lastRequestData(c.path);
    EXPECT_EQ(sent["questionId"].stringValue(), questionId);
    EXPECT_EQ(sent["typ"].stringValue(), "0");
    if (std::string(c.stored) == "corrections") {
        fnd::Value corrections = server().state()["handlers"]["studyrecords"]["corrections"];
        ASSERT_GT(corrections.count(), 0u);
        fnd::Value filed = corrections.at(corrections.count() - 1);
        EXPECT_EQ(filed["correct"].stringValue(), c.typed);
        EXPECT_EQ(filed["moduleId"].stringValue(), c.screen == Screen::Practice ? "1" : "2");
    } else {
        fnd::Value saved = studyRecords()[c.stored][questionId];
        ASSERT_FALSE(saved.isNil());
        if (c.typed) {
            EXPECT_EQ(saved["note"].stringValue(), c.typed);
            // Only the practice screen hands over the user's answer.
            EXPECT_EQ(saved["userChoice"].stringValue(), c.screen == Screen::Practice ? "2" : "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, StudyRecordEditorsTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class StudyRecordEditorRefusalTest : public qd::test::ToolbarTest {};

TEST_F(StudyRecordEditorRefusalTest, ARefusedNoteShowsTheServersTextAndTheEditorStays) {
    auto host = open(Screen::Practice);
    host->actions->note();
    driver.step(1);
    auto editor = std::dynamic_pointer_cast<YVNotesViewController>(top());
    ASSERT_TRUE(editor);
    server().setNextReply("note/operateNote", qd::test::SampleReply::withBody(fnd::Dictionary{
                                                  {"respCode", "2009"}, {"respDesc", "内容不能超过3000字"}}));
    ASSERT_TRUE(editor->textView.lock()->becomeFirstResponder());
    ASSERT_TRUE(driver.typeText("注意转折关系"));
    ASSERT_TRUE(driver.tapText("提交"));
    ASSERT_TRUE(runUntil([&] { return statusKind() == ui::StatusHUD::Kind::Error; }));
    EXPECT_EQ(status(), "内容不能超过3000字");
    EXPECT_EQ(editor->textView.lock()->text(), "注意转折关系");
    EXPECT_EQ(top(), editor);
    // A refusal may show the screen's record stale (a note deleted elsewhere):
    // the question is read again, and until then its note is not trusted.
    EXPECT_EQ(host->calls, std::vector<std::string>{"loadOneQuestion " + host->records[0]->questionId.stringValue()});
    EXPECT_TRUE(host->records[0]->note1->mayBeStale);
}

}  // namespace
