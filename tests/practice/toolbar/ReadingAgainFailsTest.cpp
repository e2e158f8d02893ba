// The question screens' 收藏 and 笔记 against the sample server when the
// reading of the question after them fails (a 503 for "question/getOne"):
// the answer itself decides the star and the note, so the next tap never
// sends what was done already ("收藏不存在", "该题已收藏", a second note).
// Where the answer did not say, the next tap reads the question first.
#include <gtest/gtest.h>

#include "core/YVFolderChoice.h"
#include "records/YVCollectViewController.h"
#include "records/YVNotesViewController.h"
#include "tests/practice/toolbar/FavouriteButtons.h"
#include "tests/questions/toolbar/ToolbarTest.h"
#include "tests/support/HeldReplies.h"

namespace {

using qd::test::SampleReply;

class ReadingAgainFailsTest : public qd::test::ToolbarTest {
protected:
    template <class Screen>
    std::shared_ptr<ui::View> favouriteButton(Screen& screen) {
        return qd::test::favouriteButton(driver, screen);
    }
    template <class Screen>
    static bool starLit(Screen& screen) {
        return qd::test::favouriteLit(screen);
    }

    fnd::Value favouriteOnServer(const std::string& questionId) { return studyRecords()["favourites"][questionId]; }
    std::string shownId(YVQuestionActionsHost& screen) { return screen.questionOnScreen()->questionId.stringValue(); }

    // Taps 收藏 (through the chooser's 确定 when folders are on) while the
    // reading after it answers 503, and waits until that reading was handled.
    template <class Screen>
    void favouriteWhileTheReadingFails(Screen& screen, bool throughChooser) {
        const std::size_t reads = requestCount("question/getOne");
        server().setNextReply("question/getOne", serverDown());
        ASSERT_TRUE(driver.tap(favouriteButton(screen)));
        if (throughChooser) {
            ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVCollectViewController>(top()) != nullptr; }));
            ASSERT_TRUE(driver.tapText("确定"));
        }
        ASSERT_TRUE(runUntil([&] { return requestCount("question/getOne") == reads + 1 && networkIdle(); }));
        ASSERT_TRUE(runUntil([&] { return top().get() == &screen; }));
    }

    template <class Screen>
    void fileCancelAndFileAgain(Screen& screen, bool throughChooser) {
        const std::string id = shownId(screen);
        ASSERT_FALSE(starLit(screen)) << "a question the demo account has not filed";
        favouriteWhileTheReadingFails(screen, throughChooser);
        fnd::Value filed = favouriteOnServer(id);
        ASSERT_FALSE(filed.isNil());
        EXPECT_TRUE(starLit(screen)) << "the add's answer lit the star";

        // The cancel names the favourite the add's answer gave.
        favouriteWhileTheReadingFails(screen, false);
        EXPECT_EQ(lastRequestData("remember/addOrCancelReme")["id"].stringValue(), filed["id"].stringValue());
        EXPECT_TRUE(favouriteOnServer(id).isNil());
        EXPECT_FALSE(starLit(screen)) << "the cancel's answer put it out";

        // And the next 收藏 files it again rather than cancelling what is gone.
        const std::size_t sent = requestCount("remember/addOrCancelReme");
        ASSERT_TRUE(driver.tap(favouriteButton(screen)));
        if (throughChooser) {
            ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVCollectViewController>(top()) != nullptr; }));
            ASSERT_TRUE(driver.tapText("确定"));
        }
        ASSERT_TRUE(runUntil([&] { return requestCount("remember/addOrCancelReme") == sent + 1 && networkIdle(); }));
        EXPECT_FALSE(favouriteOnServer(id).isNil());
        EXPECT_NE(status(), "收藏不存在");
        EXPECT_NE(status(), "该题已收藏");
        // The screens share the bank's first questions: the next starts unfiled.
        post("remember/addOrCancelReme", fnd::Dictionary{{"typ", "0"}, {"id", favouriteOnServer(id)["id"]}});
    }

    void onEveryScreen(bool throughChooser) {
        fnd::UserDefaults::standard().setObject(fnd::Value(throughChooser ? "1" : "0"), YVFolderChoice::kSwitchKey);
        {
            SCOPED_TRACE("practice");
            auto practice = openPractice();
            fileCancelAndFileAgain(*practice, throughChooser);
            navigation->popToRootViewControllerAnimated(false);
            driver.step(1);
        }
        for (bool paper : {false, true}) {
            SCOPED_TRACE(paper ? "paper" : "test");
            auto timed = openTimed(paper);
            ASSERT_TRUE(timed);
            fileCancelAndFileAgain(*timed, throughChooser);
            navigation->popToRootViewControllerAnimated(false);
            driver.step(1);
        }
    }
};

TEST_F(ReadingAgainFailsTest, TheFavouritesAnswerDecidesTheStar) { onEveryScreen(false); }

TEST_F(ReadingAgainFailsTest, TheFilingsAnswerDecidesTheStar) { onEveryScreen(true); }

// A favourite that got no answer may or may not have been filed: the next
// 收藏 reads the question first and acts on what the server holds.
TEST_F(ReadingAgainFailsTest, AFavouriteWithoutAnAnswerIsReadFirstAtTheNextTap) {
    auto practice = openPractice();
    const std::string id = shownId(*practice);
    server().setNextReply("remember/addOrCancelReme", serverDown());
    ASSERT_TRUE(driver.tap(favouriteButton(*practice)));
    ASSERT_TRUE(runUntil([&] { return requestCount("remember/addOrCancelReme") == 1 && networkIdle(); }));
    // Meanwhile filed elsewhere (another device, the review centre).
    post("remember/addOrCancelReme",
         fnd::Dictionary{{"typ", "0"}, {"questionId", id}, {"moduleId", "1"}, {"favoriteId", ""}});
    const std::size_t reads = requestCount("question/getOne");

    ASSERT_TRUE(driver.tap(favouriteButton(*practice)));
    ASSERT_TRUE(runUntil([&] { return requestCount("remember/addOrCancelReme") == 3 && networkIdle(); }));
    EXPECT_EQ(requestCount("question/getOne"), reads + 2) << "read first, then again after the cancel";
    EXPECT_FALSE(lastRequestData("remember/addOrCancelReme")["id"].isNil()) << "a cancel, as the server held it filed";
    EXPECT_TRUE(favouriteOnServer(id).isNil());
    EXPECT_FALSE(starLit(*practice));
}

// A note saved while the reading after it fails shows as it was sent; the
// next 笔记 opens the editor with it, reading the question first for the
// new note's id, which the save's answer did not give, so that the next save
// replaces the note rather than writing another.
TEST_F(ReadingAgainFailsTest, ANoteSavedShowsAsSentAndTheNextEditKeepsItsId) {
    auto practice = openPractice();
    const std::string id = shownId(*practice);
    auto noteButton = practice->toolbar()->buttonFor("note");
    auto edit = [&](const std::string& text) {
        ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVNotesViewController>(top()) != nullptr; }));
        auto editor = std::dynamic_pointer_cast<YVNotesViewController>(top());
        editor->textView.lock()->setText(text);
        editor->submit();
    };

    server().setNextReply("question/getOne", serverDown());
    ASSERT_TRUE(driver.tap(noteButton));
    edit("注意转折关系");
    ASSERT_TRUE(runUntil([&] { return top() == practice && networkIdle(); }));
    const fnd::Value saved = studyRecords()["notes"][id];
    ASSERT_FALSE(saved.isNil());
    EXPECT_TRUE(practice->toolbar()->isLit("note"));
    EXPECT_EQ(practice->questionOnScreen()->note1->note.stringValue(), "注意转折关系");

    const std::size_t reads = requestCount("question/getOne");
    ASSERT_TRUE(driver.tap(noteButton));
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVNotesViewController>(top()) != nullptr; }));
    EXPECT_EQ(requestCount("question/getOne"), reads + 1) << "read first";
    auto editor = std::dynamic_pointer_cast<YVNotesViewController>(top());
    EXPECT_EQ(editor->textView.lock()->text(), "注意转折关系");
    EXPECT_EQ(editor->noteID, saved["id"].stringValue());
    edit("注意转折关系和递进");
    ASSERT_TRUE(runUntil([&] { return top() == practice && networkIdle(); }));
    EXPECT_EQ(lastRequestData("note/operateNote")["id"].stringValue(), saved["id"].stringValue());
    EXPECT_EQ(studyRecords()["notes"][id]["id"], saved["id"]) << "the same note, replaced";
}

// Read first, and the reading fails too: the tap says so and sends nothing.
TEST_F(ReadingAgainFailsTest, AReadingFirstThatFailsSaysSoAndSendsNothing) {
    auto test = openTimedTest();
    ASSERT_TRUE(test);
    server().setNextReply("remember/addOrCancelReme", serverDown());
    ASSERT_TRUE(driver.tap(favouriteButton(*test)));
    ASSERT_TRUE(runUntil([&] { return requestCount("remember/addOrCancelReme") == 1 && networkIdle(); }));

    server().setNextReply("question/getOne", serverDown());
    ASSERT_TRUE(driver.tap(favouriteButton(*test)));
    ASSERT_TRUE(waitFor([&] { return status() == YVQuestionActions::kFavouriteNotRead; }));
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 1u);
}

// The reading after a note lands late, after a correction of that note was
// saved and answered: the page, the editor and what 提交 sends keep the
// correction (taken, the older text would come back, and 提交 would put it
// over the correction on the server).
TEST_F(ReadingAgainFailsTest, ANoteReadingThatLandsAfterACorrectionLeavesTheCorrection) {
    auto practice = openPractice();
    const std::string id = shownId(*practice);
    auto noteButton = practice->toolbar()->buttonFor("note");
    auto openEditor = [&] {
        EXPECT_TRUE(driver.tap(noteButton));
        EXPECT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVNotesViewController>(top()) != nullptr; }));
        return std::dynamic_pointer_cast<YVNotesViewController>(top());
    };
    auto save = [&](const std::shared_ptr<YVNotesViewController>& editor, const std::string& text) {
        ASSERT_TRUE(editor);
        editor->textView.lock()->setText(text);
        editor->submit();
    };

    const std::size_t reads = requestCount("question/getOne");
    qd::test::holdNextReplies(server(), "question/getOne", {SampleReply::slow(0)});
    save(openEditor(), "注意转折关系");
    ASSERT_TRUE(serverReaches([&] { return requestCount("question/getOne") == reads + 1; })) << "read again, held";
    ASSERT_TRUE(runUntil([&] { return top() == practice; }));
    // The first note's id was not in its answer: the editor opens once the question has been read.
    save(openEditor(), "注意转折关系和递进");
    ASSERT_TRUE(runUntil([&] {
        return top() == practice && practice->questionOnScreen()->note1->note.stringValue() == "注意转折关系和递进" &&
               ServerRequest::inFlight() == 1;
    })) << "the correction saved and read again";

    ASSERT_EQ(qd::test::releaseHeld(server(), "question/getOne"), 1);
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    EXPECT_EQ(practice->questionOnScreen()->note1->note.stringValue(), "注意转折关系和递进");
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->textView.lock()->text(), "注意转折关系和递进");
    editor->submit();
    ASSERT_TRUE(runUntil([&] { return top() == practice && networkIdle(); }));
    EXPECT_EQ(lastRequestData("note/operateNote")["note"].stringValue(), "注意转折关系和递进");
    EXPECT_EQ(studyRecords()["notes"][id]["note"].stringValue(), "注意转折关系和递进");
}

}  // namespace
