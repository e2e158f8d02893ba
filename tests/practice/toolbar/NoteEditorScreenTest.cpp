// The note and error-report editor on its own: what typing may change, what
// each opener's save sends, how replies end, and the analytics pages.
#include <gtest/gtest.h>

#include <set>

#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Keyboard.h"
#include "tests/practice/toolbar/StudyRecordScreenTest.h"

namespace {

using qd::test::SampleReply;
using Kind = YVStudyRecordOpener::Kind;

// Builds a text of count characters "字", each one UTF-16 unit, so a case's length matches
// utf16Length.
std::string units(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += "字";
    return text;
}

// Fixture for the note and error-report editor pushed over the shared opener; it reads the counter
// label and the text view as drawn.
class NoteEditorScreenTest : public qd::test::StudyRecordScreenTest {
protected:
    std::shared_ptr<YVNotesViewController> openEditor(const std::function<void(YVNotesViewController&)>& setUp) {
        return push<YVNotesViewController>("stoayboardId_Note", setUp);
    }
    // Shows the units left out of 3000, e.g. "2996/3000" for a four-character note.
    static std::string counter(const YVNotesViewController& editor) { return editor.wordNumLable.lock()->text(); }
    static std::shared_ptr<ui::TextView> text(const YVNotesViewController& editor) { return editor.textView.lock(); }
};

// --- editing

struct EditCase {
    const char* name;
    const char* language;  // the keyboard's primary language
    std::size_t before;    // units already written
    // One typed key or a paste, taken or refused whole.
    std::string typed;     // one insertion: a key or a paste
    std::size_t after;     // units written afterwards (the line-break case counts its text itself)
    const char* message;
    bool keyboardStays;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// 2999 plus one reaches 3000 and is taken, leaving "0/3000"; 3000 plus one is refused without a
// message; 2990 plus a paste of eleven would pass 3000 and is refused whole; the return key is
// refused and closes the keyboard; a paste of seven units with a line break is taken, making ten.
const EditCase kEdits[] = {
    {"emojiKeyboard", "emoji", 3, "字", 3, "暂不支持表情输入", false},
    {"keyboardWithoutLanguage", "", 3, "字", 3, "暂不支持表情输入", false},
    {"theLastUnit", "zh-Hans", 2999, "字", 3000, "", true},
    {"oneUnitTooMany", "zh-Hans", 3000, "字", 3000, "", true},
    {"aPasteCrossingTheLimit", "zh-Hans", 2990, units(11), 2990, "", true},
    {"returnKey", "zh-Hans", 3, "\n", 3, "", false},
    {"aPasteWithLineBreaks", "zh-Hans", 3, "第一行\n第二行", 10, "", true},
};

class NoteEditorEditingTest : public NoteEditorScreenTest, public testing::WithParamInterface<EditCase> {};

TEST_P(NoteEditorEditingTest, TheEditIsTakenOrRefusedWhole) {
    const EditCase& c = GetParam();
    // The text already there is seeded through setNoteString, before any typing.
    auto editor = openEditor([&](YVNotesViewController& e) { e.setNoteString(units(c.before)); });
    ASSERT_TRUE(editor);
    auto field = text(*editor);
    // Set before editing begins so the field's check sees it.
    field->primaryLanguage = c.language;
    ASSERT_TRUE(field->becomeFirstResponder());
    driver.step(1);

    ASSERT_TRUE(driver.typeText(c.typed));
    EXPECT_EQ(fnd::text::utf16Length(field->text()), c.after);
    // A paste keeps its line breaks as typed.
    if (std::string(c.name) == "aPasteWithLineBreaks") {
        EXPECT_EQ(field->text(), units(3) + c.typed);
    }
    // The counter shows what is left out of 3000, not what is written.
    EXPECT_EQ(counter(*editor), fnd::format("%ld/3000", 3000 - static_cast<long>(c.after)));
    EXPECT_EQ(status(), c.message);
    EXPECT_EQ(field->isFirstResponder(), c.keyboardStays);
}

INSTANTIATE_TEST_SUITE_P(Edits, NoteEditorEditingTest, testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoteEditorScreenTest, OpensTitledByItsModeWithThePlaceholderTheNoteAndTheCounter) {
    auto note = openEditor([](YVNotesViewController& e) {
        e.setNoteString("注意转折");
        e.setNoteID("0");
    });
    ASSERT_TRUE(note);
    EXPECT_EQ(note->title, "笔记");
    EXPECT_EQ(text(*note)->placeholder(), "请输入");
    EXPECT_EQ(text(*note)->text(), "注意转折");
    // "注意转折" is four units, so 2996 are left.
    EXPECT_EQ(counter(*note), "2996/3000");
    // An id of "0" is cleared on opening.
    EXPECT_EQ(note->noteID, "") << "an id of 0 is no note yet";

    // The error-report mode with no text starts with the full 3000 left.
    auto report = openEditor([](YVNotesViewController& e) { e.setIsCorr(true); });
    ASSERT_TRUE(report);
    EXPECT_EQ(report->title, "纠错");
    EXPECT_EQ(counter(*report), "3000/3000");
}

TEST_F(NoteEditorScreenTest, TheTextMakesRoomForTheKeyboardWhileEditing) {
    auto editor = openEditor([](YVNotesViewController&) {});
    ASSERT_TRUE(editor);
    auto field = text(*editor);
    const double height = editor->view()->bounds().height();
    ASSERT_TRUE(field->becomeFirstResponder());
    driver.step(1);
    // Editing records the keyboard's height.
    EXPECT_EQ(editor->keyBoardHeight, static_cast<int>(ui::Keyboard::kHeight));
    // While editing, the text view runs from 33 down to the top of the keyboard; once editing ends
    // it runs to the bottom of the view.
    EXPECT_EQ(field->frame(), ui::Rect(0, 33, editor->view()->bounds().width(), height - ui::Keyboard::kHeight - 33));
    field->resignFirstResponder();
    driver.step(1);
    EXPECT_EQ(field->frame(), ui::Rect(0, 33, editor->view()->bounds().width(), height - 33));
}

// --- saving, over the openers' rows

struct SaveCase {
    const char* name;
    // Empty when the editor is opened with no slot.
    std::optional<Kind> opener;
    bool isCorr;
    const char* type;
    // "0" is sent as an empty id, no note yet.
    const char* noteID;
    // Set only when non-empty; questions still send userChoice, empty when unset.
    const char* choice;
    const char* typed;
    const char* path;
    // Expected parameters; "%Q" is the item's id; a key absent here must be absent.
    std::vector<std::pair<const char*, const char*>> sent;
    const char* refresh;  // the opener's call, "%Q" the item's id; "" none
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

// Notes go to note/operateNote with note, typ, moduleId and id, plus questionId and userChoice for
// a question or resolveId alone for a lesson; error reports go to correct/addCorr with neither id
// nor userChoice. Question openers reload the question, Jiexi adds " 3", the two Fuxi openers run
// loadData, and reports reload nothing. A note's surrounding spaces are sent as typed.
const SaveCase kSaves[] = {
    {"practiceNote",
     Kind::Lianxi,
     false,
     "0",
     "",
     "2",
     "注意转折关系",
     "note/operateNote",
     {{"note", "注意转折关系"}, {"typ", "0"}, {"moduleId", "1"}, {"id", ""}, {"questionId", "%Q"}, {"userChoice", "2"}},
     "loadOneQuestion %Q"},
    {"paperNote",
     Kind::Kaoshi,
     false,
     "0",
     "",
     "",
     "易混词",
     "note/operateNote",
     {{"note", "易混词"}, {"typ", "0"}, {"moduleId", "1"}, {"id", ""}, {"questionId", "%Q"}, {"userChoice", ""}},
     "loadOneQuestion %Q"},
    {"lessonPagerNote",
     Kind::Jiexi,
     false,
     "1",
     "",
     "",
     "先看主干",
     "note/operateNote",
     {{"note", "先看主干"}, {"typ", "1"}, {"moduleId", "1"}, {"id", ""}, {"resolveId", "%Q"}},
     "loadOneQuestion %Q 3"},
    {"singleLessonNote",
     Kind::FuxiJiangjie,
     false,
     "1",
     "",
     "",
     "先看主干",
     "note/operateNote",
     {{"note", "先看主干"}, {"typ", "1"}, {"moduleId", "1"}, {"id", ""}, {"resolveId", "%Q"}},
     "loadData"},
    {"noteDetailNote",
     Kind::FuxiNote,
     false,
     "0",
     "0",
     "",
     "转折",
     "note/operateNote",
     {{"note", "转折"}, {"typ", "0"}, {"moduleId", "1"}, {"id", ""}, {"questionId", "%Q"}, {"userChoice", ""}},
     "loadData"},
    {"reportAnalysisNote",
     Kind::Chengji,
     false,
     "0",
     "",
     "",
     " 但是 ",
     "note/operateNote",
     {{"note", " 但是 "}, {"typ", "0"}, {"moduleId", "1"}, {"id", ""}, {"questionId", "%Q"}, {"userChoice", ""}},
     "loadOneQuestion %Q"},
    {"testErrorReport",
     Kind::Ceshi,
     true,
     "0",
     "",
     "",
     "答案有误",
     "correct/addCorr",
     {{"correct", "答案有误"}, {"typ", "0"}, {"questionId", "%Q"}, {"moduleId", "1"}},
     ""},
    {"lessonErrorReport",
     std::nullopt,
     true,
     "1",
     "",
     "",
     "例句有误",
     "correct/addCorr",
     {{"correct", "例句有误"}, {"typ", "1"}, {"resolveId", "%Q"}, {"moduleId", "1"}},
     ""},
};

class NoteEditorSaveTest : public NoteEditorScreenTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(NoteEditorSaveTest, SendsTheOpenersSetRefreshesItThenCallsBackAndGoesBack) {
    const SaveCase& c = GetParam();
    const bool lesson = std::string(c.type) == "1";
    const std::string itemId = lesson ? "4021" : questionId();
    auto editor = openEditor([&](YVNotesViewController& e) {
        if (c.opener) setSlot(e, *c.opener);
        e.setIsCorr(c.isCorr);
        e.setType(c.type);
        e.setModuleId("1");
        e.setQuestionId(itemId);
        e.setNoteID(c.noteID);
        // An empty choice is left unset rather than set to "".
        if (*c.choice) e.setChoice(c.choice);
        e.setCallback([this] { opener->calls.push_back("callback"); });
    });
    ASSERT_TRUE(editor);
    text(*editor)->setText(c.typed);
    ASSERT_TRUE(driver.tapText("提交"));
    // A save the server takes pops the editor back to the opener.
    ASSERT_TRUE(runUntil([&] { return top() == opener; }));

    EXPECT_EQ(status(), "提交成功！");
    std::vector<std::string> calls;
    // The opener's reload, if any, comes before the callback.
    if (*c.refresh) calls.push_back(fnd::text::replacingAll(c.refresh, "%Q", itemId));
    calls.push_back("callback");
    EXPECT_EQ(opener->calls, calls);
    fnd::Dictionary expected;
    for (const auto& [key, value] : c.sent) expected.set(key, fnd::text::replacingAll(value, "%Q", itemId));
    fnd::Value sent = lastRequestData(c.path);
    // Equal sizes mean no key outside the case was sent; on a mismatch the sent data is printed as
    // JSON.
    EXPECT_EQ(sent.dictionary().size(), expected.size()) << fnd::json::write(sent).value_or("");
    for (const auto& [key, value] : expected) EXPECT_EQ(sent[key].stringValue(), value.stringValue()) << key;
}

INSTANTIATE_TEST_SUITE_P(Openers, NoteEditorSaveTest, testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoteEditorScreenTest, ABlankTextIsNotSentAndEmojiAreRemovedFirst) {
    const std::string id = questionId();
    // Emoji only, spaces only, and line breaks with spaces all count as blank once emoji are
    // removed.
    for (const char* blank : {"😀👍", "   ", "\n \n"}) {
        SCOPED_TRACE(blank);
        // No slot and no callback: the blank check comes before anything is sent.
        auto editor = openEditor([&](YVNotesViewController& e) {
            e.setType("0");
            e.setQuestionId(id);
        });
        ASSERT_TRUE(editor);
        text(*editor)->setText(blank);
        editor->submit();
        EXPECT_EQ(status(), "提交内容不能为空！");
        EXPECT_EQ(text(*editor)->text(), fnd::text::removingEmoji(blank)) << "the user sees the cleaned text";
    }
    EXPECT_EQ(requestCount("note/operateNote"), 0u);
}

// --- replies

TEST_F(NoteEditorScreenTest, ARefusalOrAFailedTransferKeepsTheEditorAndItsText) {
    const std::string id = questionId();
    auto editor = openEditor([&](YVNotesViewController& e) {
        setSlot(e, Kind::Lianxi);
        e.setType("0");
        e.setQuestionId(id);
        e.setCallback([this] { opener->calls.push_back("callback"); });
    });
    ASSERT_TRUE(editor);
    text(*editor)->setText("注意转折关系");

    // The server's respDesc is shown as an error, and the opener reloads its question.
    server().setNextReply("note/operateNote", refusal("2009", "内容不能超过3000字"));
    editor->submit();
    ASSERT_TRUE(runUntil([&] { return !editor->isSaving(); }));
    EXPECT_EQ(statusKind(), ui::StatusHUD::Kind::Error);
    EXPECT_EQ(status(), "内容不能超过3000字");
    // A refusal may show the opener's note stale: it is read again.
    EXPECT_EQ(opener->calls, std::vector<std::string>{"loadOneQuestion " + id});
    // Cleared so the failed transfer below is checked on its own.
    opener->calls.clear();

    // Dismissed so the next status read comes from the second save.
    ui::StatusHUD::dismiss();
    server().setNextReply("note/operateNote", serverDown());
    editor->submit();
    ASSERT_TRUE(runUntil([&] { return !editor->isSaving(); }));
    EXPECT_EQ(statusKind(), ui::StatusHUD::Kind::Error);
    EXPECT_EQ(status(), "请求异常") << "a save without a reply is said as a refusal is";

    EXPECT_EQ(top(), editor);
    EXPECT_EQ(text(*editor)->text(), "注意转折关系");
    // Without a reply the opener is neither reloaded nor called back.
    EXPECT_TRUE(opener->calls.empty()) << "no reply: nothing read, the callback not run";
    // Either way the opener no longer trusts its note: its next 笔记 reads it first.
    ASSERT_EQ(opener->changes.size(), 2u);
    for (const auto& change : opener->changes) EXPECT_EQ(change.kind, YVStudyRecordChange::Kind::NoteMayBeStale);
}

TEST_F(NoteEditorScreenTest, ASecondTapWhileSavingSendsNothingAndALateReplyStillRefreshes) {
    const std::string id = questionId();
    auto editor = openEditor([&](YVNotesViewController& e) {
        setSlot(e, Kind::Lianxi);
        e.setType("0");
        e.setQuestionId(id);
    });
    ASSERT_TRUE(editor);
    text(*editor)->setText("注意转折关系");
    // The slow reply keeps the save out while the second tap and the pop happen.
    server().setNextReply("note/operateNote", SampleReply::slow(1.0));
    ASSERT_TRUE(driver.tapText("提交"));
    EXPECT_EQ(statusKind(), ui::StatusHUD::Kind::Status);
    EXPECT_EQ(status(), "提交中...") << "the save shows while it is out";
    // The second tap comes while the first save is out; only one request may reach the server.
    ASSERT_TRUE(driver.tapText("提交"));
    // The user leaves before the reply.
    (void)navigation->popViewControllerAnimated(false);
    driver.step(1);
    std::weak_ptr<YVNotesViewController> left = editor;
    // Drops the test's own reference, so what still holds the editor is what keeps it alive until
    // its reply.
    editor.reset();

    // The reply arrives after the editor left and still reloads the opener.
    ASSERT_TRUE(runUntil([&] { return !opener->calls.empty(); }));
    EXPECT_EQ(opener->calls, std::vector<std::string>{"loadOneQuestion " + id});
    EXPECT_EQ(requestCount("note/operateNote"), 1u);
    EXPECT_EQ(top(), opener) << "the late reply pops nothing more";
    EXPECT_TRUE(waitFor([&] { return left.expired(); })) << "the editor goes with its reply";
}

// --- analytics

struct PageCase {
    const char* name;
    std::optional<Kind> opener;
    bool isCorr;
    bool isKaoShi;
    const char* page;  // "" none
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// The page follows the opener and the mode; Chengji also needs isKaoShi for its note page, and
// with neither isCorr nor isKaoShi reports testReport_Correct. Notes from Ceshi or FuxiNote, and a
// report with no opener, begin no page.
const PageCase kPages[] = {
    {"practiceNote", Kind::Lianxi, false, false, "exercise_Note"},
    {"practiceReport", Kind::Lianxi, true, false, "excercise_Correct"},
    {"paperReportAnalysisNote", Kind::Chengji, false, true, "ExamReport_Note"},
    {"testReportAnalysisReport", Kind::Chengji, true, false, "testReport_Correct"},
    {"lessonPagerNote", Kind::Jiexi, false, false, "Resolution_Note"},
    {"testNote", Kind::Ceshi, false, false, ""},
    {"testReport", Kind::Ceshi, true, false, "test_Correct"},
    {"paperReport", Kind::Kaoshi, true, false, "Exam_Correct"},
    {"noteDetailNote", Kind::FuxiNote, false, false, ""},
    {"reportWithoutOpener", std::nullopt, true, true, ""},
};

class NoteEditorPageTest : public NoteEditorScreenTest, public testing::WithParamInterface<PageCase> {};

TEST_P(NoteEditorPageTest, StartsTheOpenersPageAndEndsAllTenOnLeaving) {
    const PageCase& c = GetParam();
    auto& analytics = services::AnalyticsService::shared();
    auto editor = openEditor([&](YVNotesViewController& e) {
        if (c.opener) setSlot(e, *c.opener);
        e.setIsCorr(c.isCorr);
        e.setIsKaoShi(c.isKaoShi);
    });
    ASSERT_TRUE(editor);
    std::vector<std::string> begun;
    for (const auto& call : analytics.callsNamed("beginLogPageView"))
        begun.push_back(call.arguments["page"].stringValue());
    EXPECT_EQ(begun, *c.page ? std::vector<std::string>{c.page} : std::vector<std::string>{});

    (void)navigation->popViewControllerAnimated(false);
    driver.step(1);
    std::set<std::string> ended;
    // Each name in kPageNames is ended once the editor leaves, the begun page among them.
    for (const auto& call : analytics.callsNamed("endLogPageView")) ended.insert(call.arguments["page"].stringValue());
    EXPECT_EQ(ended, std::set<std::string>(std::begin(YVNotesViewController::kPageNames),
                                           std::end(YVNotesViewController::kPageNames)));
    // No page stays open after the editor is gone.
    EXPECT_TRUE(analytics.openPages().empty());
}

INSTANTIATE_TEST_SUITE_P(Openers, NoteEditorPageTest, testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
