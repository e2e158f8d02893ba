// The note detail of one question against the sample server, logged in as
// the demo user: asked by id or handed over, the kind of page by `reqType`,
// one page however often it is read again, a refusal, the bar (note and
// error report through the editor, the favourite added with a reload,
// cancelled at once or filed through the chooser, the share), the way into
// the exam-point lessons, and the offline alert.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/TextFields.h"
#include "core/QXSystemConfig.h"
#include "core/ScreenFactory.h"
#include "core/YVFolderChoice.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/services/ShareService.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusHUD.h"
#include "questions/pages/YVDaTiNoAnswerView.h"
#include "questions/pages/YVXuanXiangView.h"
#include "records/YVCollectViewController.h"
#include "records/YVFuXiNoteDetailViewController.h"
#include "records/YVKaoDianJiangJieDetailViewController.h"
#include "records/YVNotesViewController.h"
#include "tests/support/HeldReplies.h"
#include "tests/records/RecordScreenTest.h"

namespace qd::test {
namespace {

using Screen = YVFuXiNoteDetailViewController;
using Kind = ui::StatusHUD::Kind;

// 实词辨析: a stem of one text part, no picture.
constexpr const char* kQuestionId = "10001";
// The note used as the final saved text in several tests.
constexpr const char* kNoteText = "注意“但是”后的转折";

class NoteDetailTest : public RecordScreenTest {
protected:
    // The screen as the notes tab or a search opens it, pushed; nothing waited for.
    std::shared_ptr<Screen> openById(const std::string& id, const std::string& reqType = "0",
                                     const std::string& title = "笔记") {
        // Sets reqType, question id and title before the push, then steps one second. It does not
        // wait for the reply, so callers can watch the loading state.
        auto screen = screens::instantiate<Screen>("Main", "YVFuXiNoteDetailViewController");
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        screen->setReqType(reqType);
        screen->setQuestionId(id);
        screen->setTitleName(title);
        navigation()->pushViewController(screen, false);
        driver.step(1);
        return screen;
    }
    // The same, once the question is shown.
    std::shared_ptr<Screen> open(const std::string& id = kQuestionId, const std::string& reqType = "0") {
        auto screen = openById(id, reqType);
        if (screen) {
            // The screen counts as ready only once detail is set and no request is out.
            EXPECT_TRUE(runUntil([&] { return screen->detail && networkIdle(); }));
        }
        return screen;
    }
    // The screen as the favourites open it: the question handed over.
    std::shared_ptr<Screen> openHandedOver(const fnd::Value& question, const std::string& reqType = "1") {
        // No question id is set here. The tests expect the screen to take it from the detail it
        // was handed.
        auto screen = screens::instantiate<Screen>("Main", "YVFuXiNoteDetailViewController");
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        screen->setReqType(reqType);
        screen->setTitleName("收藏");
        screen->setDetail(YVXingCeDetail::withDict(question));
        navigation()->pushViewController(screen, false);
        driver.step(1);
        return screen;
    }
    fnd::Value questionFromServer(const std::string& id = kQuestionId) {
        // Fetches the question through the harness's own post, returning only the reply's "data"
        // as the screen would receive it.
        return post("question/getOne", fnd::Dictionary{{"questionId", id}})->reply["data"];
    }
    void close() {
        // Pops to the root so that each case in a loop starts from a fresh screen.
        navigation()->popToRootViewControllerAnimated(false);
        driver.step(1);
    }

    // The question pages in the screen's scroll view.
    static std::vector<ui::ViewPtr> pages(Screen& screen) {
        std::vector<ui::ViewPtr> found;
        for (const auto& view : screen.scrollview.lock()->subviews()) {
            // Both the answerable page and the no-answer page count, so a single page is found
            // whichever kind reqType picked.
            if (std::dynamic_pointer_cast<YVXuanXiangView>(view) || std::dynamic_pointer_cast<YVDaTiNoAnswerView>(view))
                found.push_back(view);
        }
        return found;
    }
    // The note the page's question holds.
    static std::string noteOf(const Screen& screen) {
        // Returns "" when there is no detail or no note, so it can be compared before anything
        // loads.
        return screen.detail && screen.detail->note1 ? textfields::textOrEmpty(screen.detail->note1->note) : "";
    }
    bool showsText(const std::string& text) const {
        // Matches substrings, so a note inside a longer label still counts.
        const auto texts = driver.visibleTexts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& shown) { return shown.find(text) != std::string::npos; });
    }
};

TEST_F(NoteDetailTest, TheKindOfPageFollowsReqType) {
    struct Case {
        const char* reqType;
        bool answerable;
    };
    // Only "1" gives the answerable page. "0", "2", "3" and the empty string all give the
    // no-answer page.
    const Case cases[] = {{"1", true}, {"0", false}, {"2", false}, {"3", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("reqType \"") + c.reqType + "\"");
        const std::size_t asked = requestCount("question/getOne");
        auto screen = open(kQuestionId, c.reqType);
        ASSERT_TRUE(screen);
        // Each open asks exactly once, with the id as its only parameter.
        EXPECT_EQ(requestCount("question/getOne"), asked + 1);
        EXPECT_EQ(lastRequest("question/getOne")["data"], fnd::Value(fnd::Dictionary{{"questionId", kQuestionId}}));
        EXPECT_EQ(screen->navigationItem()->title, "笔记");
        const auto shown = pages(*screen);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(std::dynamic_pointer_cast<YVXuanXiangView>(shown[0]) != nullptr, c.answerable);
        EXPECT_EQ(shown[0]->frame().width(), 320);
        EXPECT_GT(screen->scrollview.lock()->contentSize().height, 0) << "the page sized the scroll view";
        EXPECT_TRUE(screen->lessonsItem->enabled);
        close();
    }
}

TEST_F(NoteDetailTest, WhileTheQuestionLoadsTheLessonsItemIsOffAndARefusalLeavesThePageEmpty) {
    // The one-second delay keeps the reply out long enough to see the lessons item off and no page
    // drawn.
    server().setNextReply("question/getOne", SampleReply::slow(1));
    auto loading = openById(kQuestionId);
    ASSERT_TRUE(loading);
    EXPECT_FALSE(loading->lessonsItem->enabled);
    EXPECT_TRUE(pages(*loading).empty());
    ASSERT_TRUE(runUntil([&] { return loading->detail && networkIdle(); }));
    EXPECT_TRUE(loading->lessonsItem->enabled);
    close();

    // The sample server refuses id 99.
    auto refused = openById("99");
    ASSERT_TRUE(refused);
    // The count is cumulative over the test: one request from the first screen, then this one.
    ASSERT_TRUE(runUntil([&] { return requestCount("question/getOne") == 2 && networkIdle(); }));
    EXPECT_EQ(refused->detail, nullptr);
    EXPECT_TRUE(pages(*refused).empty());
    EXPECT_FALSE(refused->lessonsItem->enabled);
    // Nothing to act on: the bar does nothing.
    ASSERT_TRUE(driver.tapIdentifier("barFavourite"));
    ASSERT_TRUE(driver.tapIdentifier("barNote"));
    driver.step(1);
    EXPECT_EQ(top(), refused);
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 0u);
}

TEST_F(NoteDetailTest, AQuestionHandedOverIsShownWithoutAskingAndReadAgainByItsId) {
    const fnd::Value question = questionFromServer();
    const std::size_t asked = requestCount("question/getOne");
    auto screen = openHandedOver(question);
    ASSERT_TRUE(screen);
    EXPECT_EQ(requestCount("question/getOne"), asked) << "a question handed over is not asked for";
    // The id comes from the detail that was handed over, since openHandedOver never sets it.
    EXPECT_EQ(screen->questionId, kQuestionId);
    EXPECT_EQ(screen->navigationItem()->title, "收藏");
    ASSERT_EQ(pages(*screen).size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<YVXuanXiangView>(pages(*screen)[0]));
    EXPECT_TRUE(screen->lessonsItem->enabled);

    // Each reload asks again by the id taken from the detail. Waiting on asked + reload checks
    // that exactly one request goes out per reload.
    for (int reload = 1; reload <= 2; ++reload) {
        screen->loadData();
        ASSERT_TRUE(runUntil([&] { return requestCount("question/getOne") == asked + reload && networkIdle(); }));
        EXPECT_EQ(lastRequest("question/getOne")["data"], fnd::Value(fnd::Dictionary{{"questionId", kQuestionId}}));
    }
    EXPECT_EQ(pages(*screen).size(), 1u) << "a reload replaces the page";
}

TEST_F(NoteDetailTest, ANoteSavedInTheEditorShowsOnThePage) {
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->bottomView->isNoteLit());
    // Written, then changed: the second time the editor holds the saved note.
    for (const char* note : {"先看选项再读题干", kNoteText}) {
        SCOPED_TRACE(note);
        // The server's record before this round: nil the first time, so the editor opens empty;
        // the first note the second time.
        const fnd::Value saved = recordsOfDemo("notes")[kQuestionId];
        auto editor = editorFromBar("barNote");
        ASSERT_TRUE(editor);
        EXPECT_FALSE(editor->isCorr);
        EXPECT_EQ(editor->moduleId, "1");
        EXPECT_EQ(editor->questionId, kQuestionId);
        EXPECT_EQ(editor->type, "0");
        // The editor keeps the screen so that a save can make it read the question again, as the
        // wait below expects.
        EXPECT_EQ(editor->fuxiNoteVC, screen);
        EXPECT_EQ(editor->noteString, saved.isNil() ? "" : saved["note"].stringValue());
        EXPECT_EQ(editor->noteID, saved.isNil() ? "" : saved["id"].stringValue());

        const std::size_t asked = requestCount("question/getOne");
        editor->textView.lock()->setText(note);
        ASSERT_TRUE(driver.tapIdentifier("noteSubmit"));
        // The save closes the editor and triggers exactly one new reading of the question.
        ASSERT_TRUE(
            runUntil([&] { return top() == screen && requestCount("question/getOne") == asked + 1 && networkIdle(); }));
        EXPECT_TRUE(screen->bottomView->isNoteLit());
        EXPECT_TRUE(showsText(note)) << "the page read again shows the note";
        EXPECT_EQ(pages(*screen).size(), 1u);
    }
}

// The editor left while its save is out, opened again and saved anew: the
// page keeps the note of the save sent last, whichever answer lands first
// (the readings after them fail, so only the answers speak); an older
// answer landing after the newer one changes nothing and reads nothing.
TEST_F(NoteDetailTest, ASavesAnswerLandingAfterANewerSavesLeavesTheNewerNote) {
    struct Row {
        const char* name;
        bool newerAnsweredFirst;
        std::size_t readingsAfter;
    };
    // The second row last: the failure queued for a reading it does not ask is left.
    const Row rows[] = {{"the answers in the order sent", false, 2}, {"the newer save answered first", true, 1}};
    constexpr const char* kOlder = "先看选项再读题干";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto screen = open();
        ASSERT_TRUE(screen);
        const std::size_t saves = requestCount("note/operateNote");
        const std::size_t readings = requestCount("question/getOne");
        // Both readings fail, so the note shown can come only from the answers to the saves.
        server().setNextReplies("question/getOne", {SampleReply::htmlPage(503, "<html>down</html>"),
                                                    SampleReply::htmlPage(503, "<html>down</html>")});
        // With newer-first only one reply is held, the older save's, and the newer save is
        // answered at once. Otherwise both saves are held and released one by one.
        holdNextReplies(server(), "note/operateNote",
                        row.newerAnsweredFirst ? std::vector<SampleReply>{SampleReply::slow(0)}
                                               : std::vector<SampleReply>{SampleReply::slow(0), SampleReply::slow(0)});
        auto older = editorFromBar("barNote");
        ASSERT_TRUE(older);
        older->textView.lock()->setText(kOlder);
        ASSERT_TRUE(driver.tapIdentifier("noteSubmit"));
        // Waits until the server has received the save while its answer is still held.
        ASSERT_TRUE(serverReaches([&] { return requestCount("note/operateNote") == saves + 1; }));
        // The editor is left while its save is still out, so the next note tap opens a new editor.
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
        ASSERT_EQ(top(), screen);

        auto newer = editorFromBar("barNote");
        ASSERT_TRUE(newer);
        ASSERT_NE(newer, older);
        newer->textView.lock()->setText(kNoteText);
        ASSERT_TRUE(driver.tapIdentifier("noteSubmit"));
        ASSERT_TRUE(serverReaches([&] { return requestCount("note/operateNote") == saves + 2; }));
        if (row.newerAnsweredFirst) {
            // The newer save was answered at once. The held older save is the only request left.
            ASSERT_TRUE(runUntil([&] { return top() == screen && ServerRequest::inFlight() == 1; }));
            EXPECT_TRUE(showsText(kNoteText));
            EXPECT_EQ(releaseHeld(server(), "note/operateNote"), 1);
        } else {
            EXPECT_EQ(
                server()
                    .control("POST", "release", fnd::Dictionary{{"path", "note/operateNote"}, {"count", 1}})["released"]
                    .integerValue(),
                1);
            // The newer editor is on top: the page's record says what it shows.
            ASSERT_TRUE(runUntil([&] { return noteOf(*screen) == kOlder && ServerRequest::inFlight() == 1; }));
            EXPECT_EQ(releaseHeld(server(), "note/operateNote"), 1);
        }
        ASSERT_TRUE(runUntil([&] { return top() == screen && networkIdle(); }));
        // Two readings when answered in order, one per save. One reading when the newer save lands
        // first, because the late older answer reads nothing.
        EXPECT_EQ(requestCount("question/getOne"), readings + row.readingsAfter);
        EXPECT_EQ(recordsOfDemo("notes")[kQuestionId]["note"].stringValue(), kNoteText);
        EXPECT_TRUE(showsText(kNoteText));
        EXPECT_FALSE(showsText(kOlder)) << "the older save's note is shown";
        EXPECT_EQ(noteOf(*screen), kNoteText);
        close();
        // The next case starts without a note.
        post("note/operateNote",
             fnd::Dictionary{
                 {"typ", "0"}, {"id", recordsOfDemo("notes")[kQuestionId]["id"]}, {"questionId", kQuestionId}});
    }
}

// Saved while the reading after it fails: the note shows as it was sent,
// and the next 笔记, which has no id for it from the save's answer, reads the
// question first and opens the editor with the note and its id.
TEST_F(NoteDetailTest, ANoteSavedWhileTheReadingFailsShowsAsSentAndIsEditedAsItself) {
    auto screen = open();
    ASSERT_TRUE(screen);
    auto editor = editorFromBar("barNote");
    ASSERT_TRUE(editor);
    server().setNextReply("question/getOne", SampleReply::htmlPage(503, "<html>down</html>"));
    editor->textView.lock()->setText(kNoteText);
    editor->submit();
    // The count is taken after submit. The tests expect the reading to go out only once the save
    // is answered.
    const std::size_t asked = requestCount("question/getOne");
    ASSERT_TRUE(
        runUntil([&] { return top() == screen && requestCount("question/getOne") == asked + 1 && networkIdle(); }));
    // The reading failed, so the lit icon and the text can only come from the save itself.
    EXPECT_TRUE(screen->bottomView->isNoteLit());
    EXPECT_TRUE(showsText(kNoteText));

    ASSERT_TRUE(driver.tapIdentifier("barNote"));
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVNotesViewController>(top()) != nullptr; }));
    editor = std::dynamic_pointer_cast<YVNotesViewController>(top());
    // The save's answer gave no note id, so the next tap reads the question again before pushing
    // the editor.
    EXPECT_EQ(requestCount("question/getOne"), asked + 2) << "read first";
    EXPECT_EQ(editor->noteString, kNoteText);
    EXPECT_EQ(editor->noteID, recordsOfDemo("notes")[kQuestionId]["id"].stringValue());
}

// Filed while the reading after it fails: the answer lit the star, and the
// next tap cancels the favourite it named.
TEST_F(NoteDetailTest, AFavouriteFiledWhileTheReadingFailsIsLitAndCancelledByItsId) {
    auto screen = open();
    ASSERT_TRUE(screen);
    server().setNextReply("question/getOne", SampleReply::htmlPage(503, "<html>down</html>"));
    tapBar("barFavourite");
    // The reading that follows the add fails, so the star is lit from the add's own answer.
    EXPECT_TRUE(screen->bottomView->isFavouriteLit());
    const fnd::Value filed = recordsOfDemo("favourites")[kQuestionId];
    ASSERT_FALSE(filed.isNil());
    tapBar("barFavourite");
    // The cancel sends the id the add's answer named.
    EXPECT_EQ(lastRequest("remember/addOrCancelReme")["data"]["id"], filed["id"]);
    EXPECT_FALSE(screen->bottomView->isFavouriteLit());
    EXPECT_TRUE(recordsOfDemo("favourites")[kQuestionId].isNil());
}

TEST_F(NoteDetailTest, AnErrorReportGoesToTheEditorWithoutAWayBack) {
    auto screen = open();
    ASSERT_TRUE(screen);
    auto editor = editorFromBar("barErrorReport");
    ASSERT_TRUE(editor);
    // isCorr marks an error report, in contrast with the note editor opened above.
    EXPECT_TRUE(editor->isCorr);
    EXPECT_EQ(editor->moduleId, "1");
    EXPECT_EQ(editor->questionId, kQuestionId);
    EXPECT_EQ(editor->type, "0");
    // No screen is kept, so sending the report does not lead back to a reading of the question.
    EXPECT_EQ(editor->fuxiNoteVC, nullptr);
}

TEST_F(NoteDetailTest, AFavouriteIsAddedWithAReloadAndCancelledAtOnce) {
    auto screen = open();
    ASSERT_TRUE(screen);
    const std::size_t asked = requestCount("question/getOne");
    tapBar("barFavourite");
    EXPECT_EQ(
        lastRequest("remember/addOrCancelReme")["data"],
        fnd::Value(fnd::Dictionary{{"typ", "0"}, {"questionId", kQuestionId}, {"moduleId", "1"}, {"favoriteId", ""}}));
    EXPECT_EQ(requestCount("question/getOne"), asked + 1) << "the question is read again";
    EXPECT_TRUE(screen->bottomView->isFavouriteLit());
    const fnd::Value filed = recordsOfDemo("favourites")[kQuestionId];
    ASSERT_FALSE(filed.isNil());

    tapBar("barFavourite");
    EXPECT_EQ(
        lastRequest("remember/addOrCancelReme")["data"],
        fnd::Value(fnd::Dictionary{{"typ", "0"}, {"questionId", kQuestionId}, {"moduleId", "1"}, {"id", filed["id"]}}));
    EXPECT_FALSE(screen->bottomView->isFavouriteLit());
    EXPECT_EQ(requestCount("question/getOne"), asked + 1) << "a cancel does not read the question again";
    EXPECT_TRUE(recordsOfDemo("favourites")[kQuestionId].isNil());
    EXPECT_FALSE(ui::StatusHUD::isVisible());
}

// While an added favourite is read back the button is free: a tap cancels
// it at once, and the add's reading, let go after the cancel was answered,
// changes nothing (taken, it would light the star of a favourite that is
// gone, and the next tap would cancel it again: "收藏不存在").
TEST_F(NoteDetailTest, AnAddsReadingThatLandsAfterTheCancelLeavesTheStarOut) {
    auto screen = open();
    ASSERT_TRUE(screen);
    const std::size_t asked = requestCount("question/getOne");
    // Holds the reading that follows the add, so the cancel happens while it is still out.
    qd::test::holdNextReplies(server(), "question/getOne", {SampleReply::slow(0)});
    ASSERT_TRUE(driver.tapIdentifier("barFavourite"));
    ASSERT_TRUE(serverReaches([&] { return requestCount("question/getOne") == asked + 1; }));
    // The star lights from the add's answer before the held reading returns.
    ASSERT_TRUE(runUntil([&] { return screen->bottomView->isFavouriteLit(); }));
    ASSERT_TRUE(driver.tapIdentifier("barFavourite"));
    ASSERT_TRUE(runUntil([&] { return !screen->bottomView->isFavouriteLit() && ServerRequest::inFlight() == 1; }))
        << "cancelled while the add's reading is out";

    ASSERT_EQ(qd::test::releaseHeld(server(), "question/getOne"), 1);
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    EXPECT_FALSE(screen->bottomView->isFavouriteLit());
    EXPECT_TRUE(recordsOfDemo("favourites")[kQuestionId].isNil());
    ASSERT_TRUE(driver.tapIdentifier("barFavourite"));
    // Three requests: the add, the cancel, and this new add.
    ASSERT_TRUE(runUntil([&] { return requestCount("remember/addOrCancelReme") == 3u && networkIdle(); }));
    EXPECT_TRUE(screen->bottomView->isFavouriteLit()) << "filed anew";
    EXPECT_FALSE(recordsOfDemo("favourites")[kQuestionId].isNil());
}

// A refusal shows the page's favourite was stale: the question is read
// again, and its star ends as the server holds it.
TEST_F(NoteDetailTest, ARefusedFavouriteShowsTheServersWordAndReadsTheQuestionAgain) {
    struct Case {
        const char* name;
        const char* rememberId;  // what the page believes; "" not a favourite
        bool filedElsewhere;     // the server already holds the question as a favourite
        const char* text;
    };
    const Case cases[] = {
        {"cancel of a favourite gone", "999", false, "收藏不存在"},
        {"add of a question filed elsewhere", "", true, "该题已收藏"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open();
        ASSERT_TRUE(screen);
        // Files the favourite on the server behind the page's back, so the page's empty id is
        // stale.
        if (c.filedElsewhere)
            post("remember/addOrCancelReme",
                 fnd::Dictionary{{"typ", "0"}, {"questionId", kQuestionId}, {"moduleId", "1"}, {"favoriteId", ""}});
        screen->detail->remember->id1 = fnd::Value(c.rememberId);
        // Redraws the page so the bar reflects the planted id before the tap.
        screen->createUI();
        const std::size_t asked = requestCount("question/getOne");
        tapBar("barFavourite");
        EXPECT_EQ(ui::StatusHUD::currentKind(), Kind::Error);
        EXPECT_EQ(status(), c.text);
        EXPECT_EQ(requestCount("question/getOne"), asked + 1);
        // After the refusal, the reading again sets the star to the server's state: lit only when
        // the server holds a favourite.
        EXPECT_EQ(screen->bottomView->isFavouriteLit(), c.filedElsewhere);
        EXPECT_EQ(textfields::textOrEmpty(screen->detail->remember->id1),
                  textfields::textOrEmpty(recordsOfDemo("favourites")[kQuestionId]["id"]));
        close();
    }
}

TEST_F(NoteDetailTest, WithFolderChoiceOnTheFavouriteGoesThroughTheChooser) {
    // With this switch set to "1", the favourite button pushes the folder chooser and sends no
    // favourite request itself.
    defaults().setObject(fnd::Value("1"), YVFolderChoice::kSwitchKey);
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver.tapIdentifier("barFavourite"));
    driver.step(1);
    auto chooser = std::dynamic_pointer_cast<YVCollectViewController>(top());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->typ, "0");
    EXPECT_EQ(chooser->questionId, kQuestionId);
    EXPECT_EQ(chooser->moduleId, "1");
    EXPECT_EQ(chooser->fuxiNoteVC, screen);
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 0u);
}

TEST_F(NoteDetailTest, TheShareCarriesTheCategoryTheStemAndTheLink) {
    // The link expected in the shares: the home URL, then "question/", then the id.
    const std::string link = QXSystemConfig::sharedQXSystemConfig()->HomeUrl() + "question/" + kQuestionId;
    fnd::Value withoutText = questionFromServer();
    fnd::Array optionsOnly;
    // Keeps only the parts whose functionType is not "1". These cases treat such a stem as having
    // no text.
    for (const auto& part : withoutText["questionTitleAnswers"].array()) {
        if (part["functionType"].stringValue() != "1") optionsOnly.push_back(part);
    }
    withoutText.mutableDictionary().set("questionTitleAnswers", optionsOnly);
    struct Case {
        const char* name;
        fnd::Value question;
        const char* platformName;
        long type;
        std::string text;
    };
    const Case cases[] = {
        {"QQ gets the stem", questionFromServer(), "qq", 1,
         "这项改革措施的出台，______了长期困扰企业的融资难问题，受到市场普遍欢迎。"},
        {"Sina gets the link alone", questionFromServer(), "sina", 3, link},
        {"a stem without text shares the link", withoutText, "wxsession", 2, link},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services::ShareService::shared().reset();
        // Scripts a successful post, which leads to the 分享成功！ status checked below.
        services::ShareService::shared().scriptPost(services::kResponseSuccess);
        auto screen = openHandedOver(c.question);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver.tapIdentifier("barShare"));
        ASSERT_TRUE(screen->share->isPickerOpen());
        // Types 1, 3 and 2 map to qq, sina and wxsession, as the cases check.
        screen->share->shareWithType(c.type);
        driver.step(0.1);
        EXPECT_FALSE(screen->share->isPickerOpen());
        auto posts = services::ShareService::shared().callsNamed("postSNS");
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].arguments["platform"].stringValue(), c.platformName);
        EXPECT_EQ(posts[0].arguments["content"].stringValue(), c.text);
        EXPECT_EQ(posts[0].arguments["image"].object(), ui::Image::imageNamed("shareIcon.png")) << "no stem picture";
        EXPECT_EQ(posts[0].arguments["presenter"].object(), screen);
        // The sina case, type 3, does not have its link fields checked.
        if (c.type != 3) {
            EXPECT_EQ(posts[0].arguments["linkURL"].stringValue(), link);
            EXPECT_EQ(posts[0].arguments["linkTitle"].stringValue(), "言语理解与表达-逻辑填空-实词辨析");
        }
        EXPECT_EQ(status(), "分享成功！");
        close();
    }
    // A type outside 1 to 5 only closes the picker.
    services::ShareService::shared().reset();
    auto screen = openHandedOver(questionFromServer());
    ASSERT_TRUE(driver.tapIdentifier("barShare"));
    // 9 lies outside 1 to 5, so the picker closes and no post is made.
    screen->share->shareWithType(9);
    EXPECT_FALSE(screen->share->isPickerOpen());
    EXPECT_TRUE(services::ShareService::shared().callsNamed("postSNS").empty());
}

TEST_F(NoteDetailTest, TheLessonsOpenOnTheFirstCategoryOrSayThereIsNone) {
    fnd::Value uncategorised = questionFromServer();
    // With an empty category list the lessons item stays enabled, but lianxi only shows a message.
    uncategorised.mutableDictionary().set("categoryIds", fnd::Array{});
    auto lonely = openHandedOver(uncategorised, "0");
    ASSERT_TRUE(lonely);
    ASSERT_TRUE(lonely->lessonsItem->enabled);
    lonely->lianxi();
    driver.step(0.1);
    EXPECT_EQ(top(), lonely);
    // The message shows with the success kind.
    EXPECT_EQ(ui::StatusHUD::currentKind(), Kind::Success);
    EXPECT_EQ(status(), "这道题亲忘解答了");
    close();

    fnd::Value twoCategories = questionFromServer();
    twoCategories.mutableDictionary().set("categoryIds", fnd::Array{"1011", "1012"});
    auto screen = openHandedOver(twoCategories, "0");
    ASSERT_TRUE(screen);
    screen->lianxi();
    driver.step(1);
    auto lessons = std::dynamic_pointer_cast<YVKaoDianJiangJieDetailViewController>(top());
    ASSERT_TRUE(lessons);
    // Only the first category id is passed on, and as the string it was.
    EXPECT_EQ(lessons->categoryIds, fnd::Value(fnd::Array{"1011"}));
    EXPECT_EQ(lessons->titleName, "");
    // Unlike the pager opened from the tree, this one comes with isfromLianxi set and an empty
    // title.
    EXPECT_TRUE(lessons->isfromLianxi);
    EXPECT_EQ(lessons->moduleId, "5");
}

TEST_F(NoteDetailTest, OfflineTheBarOnlyShowsTheAlert) {
    auto screen = open();
    ASSERT_TRUE(screen);
    // The reachability override makes every bar button show the offline alert instead of acting.
    net::ReachabilityManager::sharedManager()->setOverrideStatus(net::ReachabilityStatus::NotReachable);
    for (const char* button : {"barNote", "barFavourite", "barShare", "barErrorReport"}) {
        ASSERT_TRUE(driver.tapIdentifier(button)) << button;
        EXPECT_TRUE(showsText("网络君走了,亲")) << button;
        // The alert is dismissed before the next button, so each tap is checked on its own.
        ASSERT_TRUE(driver.tapAlertButton("请稍后再试")) << button;
    }
    driver.step(1);
    // None of the four taps pushed a screen, opened the share picker or sent a favourite request.
    EXPECT_EQ(top(), screen);
    EXPECT_FALSE(screen->share->isPickerOpen());
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 0u);
}

}  // namespace
}  // namespace qd::test
