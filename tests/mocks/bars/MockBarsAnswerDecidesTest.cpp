// The favourite and the note on the mock screens' bars (the exam hall's
// extra row, the reference analysis, the exam-point lesson) against the
// sample server when the reading of the item after them fails (503): the
// server's answer decides the key and the record the bar acts on, so the
// next tap never sends what was done already ("取消收藏失败"), and a note
// does not go as a second note. A refusal reads the item again; where the
// answer did not say, the next tap reads the item first. A reading that
// lands after a newer change of the item was answered changes nothing.
#include <gtest/gtest.h>

#include <ostream>

#include "mocks/QXMocksAnalyzeDetailMediator.h"
#include "mocks/QXMocksReferenceAnalyzeMediator.h"
#include "mocks/QXMocksReferenceAnalyzeProxy.h"
#include "mocks/bars/QXAnalysisShortCuts.h"
#include "mocks/bars/QXHallShortCuts.h"
#include "questions/toolbar/YVQuestionActions.h"
#include "questions/toolbar/YVButtonBar.h"
#include "records/YVCollectViewController.h"
#include "records/YVNotesViewController.h"
#include "tests/mocks/hall/ExamHallFixture.h"
#include "tests/support/HeldReplies.h"

namespace qd::test {
namespace {

enum class Place { Hall, Analysis, Lesson };

// What the three bars share, and where they differ.
struct PlaceCase {
    Place place;
    const char* name;
    // The reading of the item after a change.
    const char* readingPath;
    // "0" a question, "1" a lesson.
    const char* itemType;
    // The keys' places on the bar.
    long favouriteKey;
    long noteKey;
    // What says that the item could not be read.
    const char* notRead;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

const PlaceCase kPlaces[] = {
    {Place::Hall, "Hall", "question/getOne", "0", 0, 3, "解析指定题目数据失败"},
    {Place::Analysis, "Analysis", QXMocksReferenceAnalyzeProxy::kRefreshPath, "0",
     QXMocksReferenceAnalyzeMediator::kFavouriteButton, QXMocksReferenceAnalyzeMediator::kNoteButton,
     YVQuestionActions::kFavouriteNotRead},
    {Place::Lesson, "Lesson", QXMocksAnalyzeDetailMediator::kLessonsPath, "1",
     QXMocksAnalyzeDetailMediator::kFavouriteButton, QXMocksAnalyzeDetailMediator::kNoteButton,
     QXMocksAnalyzeDetailMediator::kRefreshFailed},
};

constexpr long long kSatMock = 41015;  // the demo account sat it
constexpr long long kSeededHandIn = 500000 + (kSatMock - 41000) * 100 + 1;
constexpr long long kMainIdea = 1021;  // its first lesson 10211
constexpr const char* kNoteText = "转折之后是重点";

class MockBarsAnswerDecidesTest : public ExamHallFixture, public ::testing::WithParamInterface<PlaceCase> {
protected:
    void SetUp() override {
        ExamHallFixture::SetUp();
        if (HasFatalFailure()) return;
        defaults().setObject("0", "ISEnableChooseCollectField");
    }

    Place place() const { return GetParam().place; }
    // The one hall screen, whether or not it is on top.
    static std::shared_ptr<QXOnlineMockHallViewController> theHall() { return hallMediator()->fetchExamHallVC(); }
    std::shared_ptr<ui::ViewController> screen() const {
        switch (place()) {
        case Place::Hall: return theHall();
        case Place::Analysis: return analysis()->analysisScreen();
        case Place::Lesson: return lesson()->detailScreen();
        }
        return nullptr;
    }

    // The place's screen on top, its item on show, the network idle.
    void open() {
        switch (place()) {
        case Place::Hall: enterTheQuiz(); break;
        case Place::Analysis:
            ExamHallFixture::post(kPushToOnlineMockExamCompleteQuestionAnalyzeNotification,
                                  fnd::Dictionary{{"questionSubjectId", kSatMock}, {"doQuestionId", kSeededHandIn}});
            break;
        case Place::Lesson:
            ExamHallFixture::post(kMocksAnalyzeEnterIntoDetailVcNotification, fnd::Value(kMainIdea));
            break;
        }
        ASSERT_TRUE(runUntil([&] { return screen() && top() == screen() && networkIdle(); }));
        driver.step(1);
    }
    // Back on the place's screen once what a tap opened has gone, the network idle.
    bool backOnScreen() {
        return runUntil([&] { return top() == screen() && networkIdle(); });
    }

    std::shared_ptr<YVButtonBar> bar() const {
        switch (place()) {
        case Place::Hall: return theHall()->shortCutMoreKeyView();
        case Place::Analysis: return analysis()->analysisScreen()->shortCutKeyView();
        case Place::Lesson: return lesson()->detailScreen()->shortCutView();
        }
        return nullptr;
    }
    void tap(long key) {
        if (place() == Place::Analysis) {
            ASSERT_TRUE(runUntil([&] { return analysis()->analysisScreen()->shortCuts()->isOnScreen(); }));
        } else if (place() == Place::Lesson) {
            ASSERT_TRUE(runUntil([&] { return lesson()->detailScreen()->shortCuts()->isOnScreen(); }));
        }
        bar()->buttonAt(key)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    }
    bool favouriteLit() const { return bar()->isLitAt(GetParam().favouriteKey); }
    bool noteLit() const { return bar()->isLitAt(GetParam().noteKey); }
    void tapFavourite() { tap(GetParam().favouriteKey); }

    // The item on show: its id, and what the record the bar acts on says.
    long long itemId() const {
        switch (place()) {
        case Place::Hall: return theHall()->mHolderModel->dataArray.front()->questionId;
        case Place::Analysis: return analysis()->questionOnShow()->questionId;
        case Place::Lesson: return lesson()->detailScreen()->dataModel->id;
        }
        return 0;
    }
    bool favouriteInRecord() const {
        switch (place()) {
        case Place::Hall: return theHall()->mHolderModel->dataArray.front()->isFavourite();
        case Place::Analysis: return analysis()->questionOnShow()->isFavourite();
        case Place::Lesson: return lesson()->detailScreen()->dataModel->isFavourite();
        }
        return false;
    }
    bool favouriteMayBeStale() const {
        switch (place()) {
        case Place::Hall:
            return QXOnlineMockRemeberModel::mayBeStale(theHall()->mHolderModel->dataArray.front()->remember);
        case Place::Analysis: return QXOnlineMockRemeberModel::mayBeStale(analysis()->questionOnShow()->rememberData);
        case Place::Lesson: return QXOnlineMockRemeberModel::mayBeStale(lesson()->detailScreen()->dataModel->remember);
        }
        return false;
    }
    std::string noteInRecord() const {
        QXOnlineMockNoteModelPtr note;
        switch (place()) {
        case Place::Hall: note = theHall()->mHolderModel->dataArray.front()->note; break;
        case Place::Analysis: note = analysis()->questionOnShow()->noteData; break;
        case Place::Lesson: note = lesson()->detailScreen()->dataModel->note; break;
        }
        return note ? note->note : std::string();
    }
    // The hall's records outlive the hall: the stored paper says the same.
    QXOnlineMockExaminationPapersModelPtr storedQuestion() const {
        auto stored = hall()->getOnlineExaminationDatasModelWithSubjectId(kQuiz);
        return stored && !stored->dataArray.empty() ? stored->dataArray.front() : nullptr;
    }

    // What the server holds of the item, however it was filed.
    std::string serverKey() const {
        const std::string id = std::to_string(itemId());
        return place() == Place::Lesson ? "lesson:" + id : id;
    }
    fnd::Value favouriteOnServer() const {
        const std::string user = std::to_string(currentUser());
        const fnd::Value handlers = server().state()["handlers"];
        fnd::Value hall = handlers["onlineexam"]["users"][user]["favourites"][serverKey()];
        return hall.isNil() ? handlers["studyrecords"]["users"][user]["favourites"][serverKey()] : hall;
    }
    fnd::Value noteOnServer() const {
        return server()
            .state()["handlers"]["studyrecords"]["users"][std::to_string(currentUser())]["notes"][serverKey()];
    }
    // A favourite changed elsewhere (another device, the review centre).
    void changeElsewhere(const char* path) {
        auto sent = ServerAccessTest::post(
            path, fnd::Dictionary{
                      {"itemType", GetParam().itemType}, {"itemId", itemId()}, {"moduleId", 8}, {"favoriteId", ""}});
        ASSERT_EQ(sent->reply["respCode"].integerValue(), 0) << path;
    }

    // Taps 收藏 (through the chooser's 确定 when it opens) while the reading
    // after it answers 503, and waits until that reading was handled.
    void favouriteWhileTheReadingFails() {
        const std::size_t reads = requestCount(GetParam().readingPath);
        server().setNextReply(GetParam().readingPath, serverDown());
        tapFavourite();
        driver.step(1);
        if (auto chooser = std::dynamic_pointer_cast<YVCollectViewController>(top())) chooser->bottom_ok();
        ASSERT_TRUE(runUntil([&] { return requestCount(GetParam().readingPath) == reads + 1; }));
        ASSERT_TRUE(backOnScreen());
    }
    // The note editor, once it is on top (nothing when it does not come).
    std::shared_ptr<YVNotesViewController> noteEditor() {
        if (!runUntil([&] { return std::dynamic_pointer_cast<YVNotesViewController>(top()) != nullptr; })) return {};
        return std::dynamic_pointer_cast<YVNotesViewController>(top());
    }
    // The note editor on top, given the text and saved; what it showed first.
    std::string submitNote(const std::string& text) {
        auto editor = noteEditor();
        if (!editor) {
            ADD_FAILURE() << "no note editor";
            return {};
        }
        std::string shown = editor->textView.lock()->text();
        editor->textView.lock()->setText(text);
        editor->submit();
        return shown;
    }
    void saveNote(const std::string& text) {
        submitNote(text);
        ASSERT_TRUE(backOnScreen());
    }
    // The reading after the next change is held: it reaches the
    // server, and its answer waits for `releaseHeld`; the readings so far.
    std::size_t holdTheNextReading() {
        holdNextReplies(server(), GetParam().readingPath, {SampleReply::slow(0)});
        return requestCount(GetParam().readingPath);
    }
    bool readingHeld(std::size_t readsBefore) {
        return serverReaches([&] { return requestCount(GetParam().readingPath) == readsBefore + 1; });
    }
    // Back on the screen with the newer change answered and read (or not), the held reading alone still out.
    bool newerChangeRead(std::size_t readsBefore) {
        return runUntil([&] {
            return top() == screen() && requestCount(GetParam().readingPath) == readsBefore + 2 &&
                   ServerRequest::inFlight() == 1;
        });
    }
};

// An accepted add lights the key and an accepted cancel puts it out while
// the reading after each fails; each next tap sends the other request, and
// the server takes it.
TEST_P(MockBarsAnswerDecidesTest, TheFavouritesAnswerDecidesTheKeyWhenTheReadingFails) {
    open();
    ASSERT_FALSE(favouriteLit()) << "an item the demo account has not filed";
    ASSERT_FALSE(favouriteInRecord());

    favouriteWhileTheReadingFails();
    ASSERT_FALSE(favouriteOnServer().isNil());
    EXPECT_TRUE(favouriteLit()) << "the add's answer lit the key";
    EXPECT_TRUE(favouriteInRecord()) << "though the answer named no favourite record";
    if (place() == Place::Hall) {
        EXPECT_TRUE(storedQuestion() && storedQuestion()->isFavourite());
    }

    favouriteWhileTheReadingFails();
    EXPECT_EQ(requestCount("remember/cancel"), 1u);
    EXPECT_TRUE(favouriteOnServer().isNil()) << "the cancel was taken";
    EXPECT_FALSE(favouriteLit()) << "the cancel's answer put it out";
    EXPECT_FALSE(favouriteInRecord());
    if (place() == Place::Hall) {
        EXPECT_TRUE(storedQuestion() && !storedQuestion()->isFavourite());
    }

    // And the next 收藏 files it again rather than cancelling what is gone.
    tapFavourite();
    ASSERT_TRUE(runUntil([&] { return requestCount("remember/add") == 2 && networkIdle(); }));
    EXPECT_EQ(requestCount("remember/cancel"), 1u);
    EXPECT_FALSE(favouriteOnServer().isNil());
    EXPECT_TRUE(favouriteLit());
}

// The key said favourite and the favourite had gone meanwhile: the cancel
// is refused ("取消收藏失败") and the item read again, so the key shows what
// the server holds and the next tap files it.
TEST_P(MockBarsAnswerDecidesTest, AStaleRefusalReadsTheItemAgain) {
    open();
    tapFavourite();
    ASSERT_TRUE(runUntil([&] { return favouriteLit() && networkIdle(); }));
    changeElsewhere("remember/cancel");
    const std::size_t reads = requestCount(GetParam().readingPath);
    const std::size_t cancels = requestCount("remember/cancel");

    tapFavourite();
    ASSERT_TRUE(runUntil([&] { return requestCount("remember/cancel") == cancels + 1 && networkIdle(); }));
    EXPECT_EQ(requestCount(GetParam().readingPath), reads + 1) << "read again after the refusal";
    EXPECT_FALSE(favouriteLit()) << "as the server holds it";
    EXPECT_FALSE(favouriteInRecord());
    if (place() == Place::Hall) {
        EXPECT_TRUE(storedQuestion() && !storedQuestion()->isFavourite());
    }

    const std::size_t adds = requestCount("remember/add");
    tapFavourite();
    ASSERT_TRUE(runUntil([&] { return requestCount("remember/add") == adds + 1 && networkIdle(); }));
    EXPECT_EQ(requestCount("remember/cancel"), cancels + 1);
    EXPECT_FALSE(favouriteOnServer().isNil());
    EXPECT_TRUE(favouriteLit());
}

// A favourite that got no answer may or may not have been filed: the next
// 收藏 reads the item first and acts on what the server holds.
TEST_P(MockBarsAnswerDecidesTest, AFavouriteWithoutAnAnswerIsReadFirstAtTheNextTap) {
    open();
    server().setNextReply("remember/add", serverDown());
    tapFavourite();
    ASSERT_TRUE(runUntil([&] { return requestCount("remember/add") == 1 && networkIdle(); }));
    changeElsewhere("remember/add");
    const std::size_t reads = requestCount(GetParam().readingPath);

    tapFavourite();
    ASSERT_TRUE(runUntil([&] { return requestCount("remember/cancel") == 1 && networkIdle(); }));
    EXPECT_EQ(requestCount(GetParam().readingPath), reads + 2) << "read first, then again after the cancel";
    EXPECT_EQ(requestCount("remember/add"), 2u) << "nothing filed again";
    EXPECT_TRUE(favouriteOnServer().isNil());
    EXPECT_FALSE(favouriteLit());
}

// Read first, and that reading fails too: the tap says so and sends
// nothing; the next tap reads again and acts.
TEST_P(MockBarsAnswerDecidesTest, AReadingFirstThatFailsSaysSoAndSendsNothing) {
    open();
    server().setNextReply("remember/add", serverDown());
    tapFavourite();
    ASSERT_TRUE(runUntil([&] { return requestCount("remember/add") == 1 && networkIdle(); }));
    driver.step(2);

    const std::size_t reads = requestCount(GetParam().readingPath);
    server().setNextReply(GetParam().readingPath, serverDown());
    tapFavourite();
    ASSERT_TRUE(waitFor([&] { return shows(GetParam().notRead) && networkIdle(); }));
    EXPECT_EQ(requestCount(GetParam().readingPath), reads + 1);
    EXPECT_EQ(requestCount("remember/add") + requestCount("remember/cancel"), 1u) << "nothing sent";

    tapFavourite();
    ASSERT_TRUE(runUntil([&] { return requestCount("remember/add") == 2 && networkIdle(); }));
    EXPECT_EQ(requestCount(GetParam().readingPath), reads + 3) << "read first, then again after the add";
    EXPECT_TRUE(favouriteLit());
}

// A note saved while the reading after it fails shows as it was sent; the
// next 笔记 reads the item first for the new note's id, which the save's
// answer did not give, opens the editor with the note, and its save
// replaces that note rather than writing another.
TEST_P(MockBarsAnswerDecidesTest, ANoteSavedWhileTheReadingFailsShowsAsSentAndTheEditorReopensWithIt) {
    open();
    ASSERT_FALSE(noteLit());
    const std::size_t firstReads = requestCount(GetParam().readingPath);
    server().setNextReply(GetParam().readingPath, serverDown());
    tap(GetParam().noteKey);
    saveNote(kNoteText);
    ASSERT_EQ(requestCount(GetParam().readingPath), firstReads + 1);
    const fnd::Value saved = noteOnServer();
    ASSERT_FALSE(saved.isNil());
    EXPECT_TRUE(noteLit());
    EXPECT_EQ(noteInRecord(), kNoteText);
    if (place() == Place::Hall) {
        EXPECT_TRUE(storedQuestion() && storedQuestion()->hasNote());
    }

    const std::size_t reads = requestCount(GetParam().readingPath);
    tap(GetParam().noteKey);
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVNotesViewController>(top()) != nullptr; }));
    EXPECT_EQ(requestCount(GetParam().readingPath), reads + 1) << "read first";
    auto editor = std::dynamic_pointer_cast<YVNotesViewController>(top());
    EXPECT_EQ(editor->textView.lock()->text(), kNoteText);
    EXPECT_EQ(editor->noteID, saved["id"].stringValue());
    saveNote(std::string(kNoteText) + "，再看选项");
    EXPECT_EQ(lastRequest("note/operateNote")["data"]["id"].stringValue(), saved["id"].stringValue());
    EXPECT_EQ(noteOnServer()["id"], saved["id"]) << "the same note, replaced";
    EXPECT_EQ(noteInRecord(), std::string(kNoteText) + "，再看选项");
}

// Filed through the folder chooser, the item reads back as filed (the
// question's reply carries the chooser's favourite too), and while the
// reading fails the chooser's answer lights the key; either way the next
// tap cancels it, and the server takes the cancel.
TEST_P(MockBarsAnswerDecidesTest, AFilingThroughTheChooserReadsBackAsFiled) {
    defaults().setObject("1", "ISEnableChooseCollectField");
    open();
    for (bool readingFails : {false, true}) {
        SCOPED_TRACE(readingFails ? "the reading fails" : "the reading answers");
        const std::size_t reads = requestCount(GetParam().readingPath);
        if (readingFails) server().setNextReply(GetParam().readingPath, serverDown());
        tapFavourite();
        ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVCollectViewController>(top()) != nullptr; }));
        std::dynamic_pointer_cast<YVCollectViewController>(top())->bottom_ok();
        ASSERT_TRUE(runUntil([&] { return requestCount(GetParam().readingPath) == reads + 1; }));
        ASSERT_TRUE(backOnScreen());
        ASSERT_FALSE(favouriteOnServer().isNil());
        EXPECT_TRUE(favouriteLit());
        EXPECT_TRUE(favouriteInRecord());
        if (place() == Place::Hall) {
            EXPECT_TRUE(storedQuestion() && storedQuestion()->isFavourite());
        }

        const std::size_t cancels = requestCount("remember/cancel");
        tapFavourite();
        ASSERT_TRUE(runUntil([&] { return requestCount("remember/cancel") == cancels + 1 && networkIdle(); }));
        EXPECT_EQ(top(), screen()) << "no chooser for a filed item";
        EXPECT_TRUE(favouriteOnServer().isNil());
        EXPECT_FALSE(favouriteLit());
    }
}

// The reading after a cancel is held; meanwhile the key, free, files the
// item again and that add is answered (its own reading fails, so only the
// add's answer says what the item is now). The held reading, let go last,
// says the item is no favourite: it is older than the add's answer and
// changes nothing, so the key, the record (and the hall's stored paper)
// stay filed, and the next tap cancels.
TEST_P(MockBarsAnswerDecidesTest, AReadingThatLandsAfterANewerFavouriteChangesNothing) {
    open();
    tapFavourite();
    ASSERT_TRUE(runUntil([&] { return favouriteLit() && networkIdle(); }));

    const std::size_t reads = holdTheNextReading();
    tapFavourite();
    ASSERT_TRUE(readingHeld(reads));
    ASSERT_TRUE(runUntil([&] { return !favouriteLit(); })) << "the cancel's answer";
    server().setNextReply(GetParam().readingPath, serverDown());
    tapFavourite();
    ASSERT_TRUE(newerChangeRead(reads)) << "the key acts while the reading is out";
    EXPECT_EQ(requestCount("remember/add"), 2u);
    ASSERT_TRUE(favouriteLit());

    ASSERT_EQ(releaseHeld(server(), GetParam().readingPath), 1);
    ASSERT_TRUE(runUntil(networkIdle));
    ASSERT_FALSE(favouriteOnServer().isNil());
    EXPECT_TRUE(favouriteLit()) << "as the add's answer left it";
    EXPECT_TRUE(favouriteInRecord());
    if (place() == Place::Hall) {
        EXPECT_TRUE(storedQuestion() && storedQuestion()->isFavourite());
    }

    tapFavourite();
    ASSERT_TRUE(runUntil([&] { return requestCount("remember/add") + requestCount("remember/cancel") == 4; }));
    ASSERT_TRUE(runUntil(networkIdle));
    EXPECT_EQ(requestCount("remember/cancel"), 2u) << "the next tap cancels";
    EXPECT_TRUE(favouriteOnServer().isNil());
    EXPECT_FALSE(favouriteLit());
}

// A note corrected twice while the reading after the first correction is
// held: that reading, let go last, holds the first correction and changes
// nothing, so the record keeps the second and the editor opens with it.
TEST_P(MockBarsAnswerDecidesTest, AReadingThatLandsAfterANewerNoteLeavesTheNewerText) {
    const std::string first = std::string(kNoteText) + "，先看转折";
    const std::string second = std::string(kNoteText) + "，再看选项";
    open();
    tap(GetParam().noteKey);
    saveNote(kNoteText);

    const std::size_t reads = holdTheNextReading();
    tap(GetParam().noteKey);
    submitNote(first);
    ASSERT_TRUE(readingHeld(reads));
    ASSERT_TRUE(runUntil([&] { return top() == screen(); }));
    tap(GetParam().noteKey);
    EXPECT_EQ(submitNote(second), first) << "the editor opens with what the answer left";
    ASSERT_TRUE(newerChangeRead(reads));

    ASSERT_EQ(releaseHeld(server(), GetParam().readingPath), 1);
    ASSERT_TRUE(runUntil(networkIdle));
    ASSERT_EQ(noteOnServer()["note"].stringValue(), second);
    EXPECT_EQ(noteInRecord(), second);
    if (place() == Place::Hall) {
        auto stored = storedQuestion();
        EXPECT_TRUE(stored && stored->note && stored->note->note == second);
    }
    tap(GetParam().noteKey);
    auto editor = noteEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->textView.lock()->text(), second);
}

// The next login (重新登录, its screen over the bar's) comes while a
// favourite is out: its answer, dropped unread, ends the wait (the loading
// box goes, the key is free) and says nothing of the item: no toast, no key
// lit, the record neither marked perhaps stale nor stored, no reading. Back
// on the screen, the next tap sends.
TEST_P(MockBarsAnswerDecidesTest, AFavouriteOfAnEndedSessionEndsItsWaitAndChangesNothing) {
    open();
    const std::size_t reads = requestCount(GetParam().readingPath);
    holdNextReplies(server(), "remember/add", {SampleReply::slow(0)});
    tapFavourite();
    ASSERT_TRUE(serverReaches([&] { return requestCount("remember/add") == 1; }));
    EXPECT_TRUE(loadingBoxShown());
    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.step(1);

    logIn();
    ASSERT_EQ(releaseHeld(server(), "remember/add"), 1);
    ASSERT_TRUE(waitFor(networkIdle));
    driver.step(1);
    EXPECT_FALSE(loadingBoxShown());
    for (const char* said : {"收藏成功", "收藏失败", "收藏失败！"}) EXPECT_FALSE(shows(said)) << said;
    EXPECT_FALSE(favouriteLit());
    EXPECT_FALSE(favouriteInRecord());
    EXPECT_FALSE(favouriteMayBeStale()) << "the record is the session before's, left as it was";
    if (place() == Place::Hall) {
        auto stored = storedQuestion();
        EXPECT_TRUE(stored && !stored->isFavourite() && !QXOnlineMockRemeberModel::mayBeStale(stored->remember));
    }
    EXPECT_EQ(requestCount(GetParam().readingPath), reads) << "nothing read";

    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(backOnScreen());
    tapFavourite();
    EXPECT_TRUE(serverReaches([&] { return requestCount("remember/add") + requestCount("remember/cancel") == 2; }, 5))
        << "the key is free";
    ASSERT_TRUE(runUntil(networkIdle));
}

// Two notes of the item out at once: the first editor left while its save
// is out, the note opened again and saved anew. Whichever answer comes
// first, the newer note stands: the older save's answer, landing after the
// newer one's, changes nothing; landing first, it stands until the newer
// one's comes. Each editor tells the bar what its answer left as it does
// (`changed`, here without a reading after it), in either order.
TEST_P(MockBarsAnswerDecidesTest, OfTwoNotesOutAtOnceTheNewerStandsWhicheverIsAnsweredFirst) {
    const std::string older = std::string(kNoteText) + "，先看转折";
    const std::string newer = std::string(kNoteText) + "，再看选项";
    auto saved = [](const std::string& text) {
        YVStudyRecordChange change;
        change.kind = YVStudyRecordChange::Kind::NoteSaved;
        change.note = text;
        return change;
    };
    open();
    for (bool olderFirst : {false, true}) {
        SCOPED_TRACE(olderFirst ? "the older save answered first" : "the newer save answered first");
        std::function<void(const YVStudyRecordChange&)> editors[2];
        for (auto& told : editors) {
            tap(GetParam().noteKey);
            auto editor = noteEditor();
            ASSERT_TRUE(editor && editor->changed);
            told = editor->changed;
            navigation()->popViewControllerAnimated(false);
            ASSERT_TRUE(runUntil([&] { return top() == screen(); }));
        }
        if (olderFirst) {
            editors[0](saved(older));
            EXPECT_EQ(noteInRecord(), older) << "the newest answered";
            editors[1](saved(newer));
        } else {
            editors[1](saved(newer));
            editors[0](saved(older));
        }
        EXPECT_EQ(noteInRecord(), newer);
        EXPECT_TRUE(noteLit());
        if (place() == Place::Hall) {
            auto stored = storedQuestion();
            EXPECT_TRUE(stored && stored->note && stored->note->note == newer);
        }
    }
    EXPECT_TRUE(runUntil(networkIdle));
}

std::string placeName(const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(ThreeBars, MockBarsAnswerDecidesTest, ::testing::ValuesIn(kPlaces), placeName);

}  // namespace
}  // namespace qd::test
