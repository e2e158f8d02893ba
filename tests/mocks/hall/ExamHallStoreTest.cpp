// What the hall says about the candidate's progress when QXDS.db takes no
// more (a full disk, made real by a file size limit): every notice that
// says the answers were saved says instead that they could not be, until a
// write of them commits again, which then holds every answer given; and
// meanwhile a line under the navigation bar keeps saying it.
// With QD_RENDER_SNAPSHOTS=<folder> the notices are left there as pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "core/UnsavedProgressNotice.h"
#include "mocks/QXShortCutKeyMediator.h"
#include "platform/foundation/HeldStores.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Application.h"
#include "platform/ui/ProgressHUD.h"
#include "shell/UnsavedProgressLine.h"
#include "tests/mocks/hall/ExamHallFixture.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/UnsavedProgressOnScreen.h"

namespace qd::test {
namespace {

const MockQuestionSpec kMultiple{.funcType = 3, .right = {0, 2}};

class ExamHallStoreTest : public ExamHallFixture {
protected:
    bool pickOnItsPage(long index, long option) {
        hallOnTop()->scrollToQuestion(index, false);
        driver.step(0.5);
        return pick(index, option);
    }
    void snapshot(const std::string& name) {
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS"))
            render::Snapshot::writeScreen(std::filesystem::path(folder) / ("hall-" + name + ".png"));
    }
    std::string statusSays() const { return unsavedStatusSays(driver); }
    std::string lineSays() const { return unsavedLineSays(driver); }
    // Where the pages begin, and where the line ends, in the hall's view.
    double pagesTop() const { return hallOnTop()->tableView()->frame().minY(); }
    double lineBottom() const { return hallOnTop()->unsavedLine()->frame().maxY(); }
    // The choices the file holds, read through a connection of their own
    // (the hall's holds in memory what the file does not take).
    std::map<long long, std::string> keptChoices() const {
        std::map<long long, std::string> choices;
        if (auto kept = std::make_shared<QXMocksExamHallProxy>()->fetchSelectedAnswerWithId(kQuiz))
            for (const auto& [index, record] : *kept) choices[index] = record->userChoice;
        return choices;
    }
};

TEST_F(ExamHallStoreTest, NoNoticeSaysSavedWhileAWriteOfTheProgressFailed) {
    keepPaper(makeMockPaper(kQuiz, 4, {kMultiple}));
    const std::string refused = "交卷失败，请稍后重新提交";
    struct Case {
        const char* name;
        std::function<void()> act;  // brings up the notice
        std::string saved;
        std::string unsaved;
        const char* button;  // the notice's, tapped to go on
    } cases[] = {
        {"leaving", [&] { ASSERT_TRUE(driver.tapIdentifier("examExit")); }, QXOnlineMockHallMediator::kLeaveMessage,
         QXOnlineMockHallMediator::kUnsavedLeaveMessage, "我知道了"},
        {"a pick for another paper",
         [&] { hallOnTop()->answerSink->record({.index = 3, .userChoice = "1", .paperId = fnd::Value(kQuiz + 1)}); },
         QXOnlineMockHallMediator::kWrongPaperMessage, QXOnlineMockHallMediator::kWrongPaperUnsavedMessage, "退出考场"},
        {"a hand-in refused",
         [&] {
             server().setNextReply("onlineExam/handInExam",
                                   SampleReply::withBody(fnd::Dictionary{{"respCode", "2013"}, {"respDesc", refused}}));
             post(kMocksUserAssignmentContentNotification);
             ASSERT_TRUE(driver.tapAlertButton("确定")) << "questions are left";
             ASSERT_TRUE(waitFor([&] { return !keys()->isHandingIn(); }));
             driver.step(1);
         },
         refused + "，答案和剩余时间已保存，请重新交卷。", refused + "，答案和剩余时间未能保存，请重新交卷。",
         QXShortCutKeyMediator::kGoOn},
    };
    long option = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<long long, std::string> before = keptChoices();
        enterTheQuiz();
        {
            FileSizeCap full(0);
            ASSERT_TRUE(pickOnItsPage(0, option));
            EXPECT_FALSE(hall()->progressSavedWithId(kQuiz));
            c.act();
            EXPECT_EQ(alertMessage(), c.unsaved);
        }
        EXPECT_EQ(keptChoices(), before) << "the file holds what it held";
        snapshot("unsaved-" + std::to_string(option));
        ASSERT_TRUE(driver.tapAlertButton(c.button));
        leave();

        // Room again: the next pick writes every answer, the one that failed too.
        enterTheQuiz();
        ASSERT_TRUE(pickOnItsPage(1, option));
        c.act();
        EXPECT_EQ(alertMessage(), c.saved);
        ASSERT_TRUE(driver.tapAlertButton(c.button));
        EXPECT_EQ(keptChoices().count(0), 1u) << "the answer whose write failed is in the file now";
        leave();
        option += 1;
    }
}

// A pick the store cannot keep is said at once, with no tap, and once: the
// picks after it fail the same way until one is kept again. From the first
// write that fails (the clock's, before any pick) until what is held in
// memory reaches the file, a line under the navigation bar says it, past
// the status and through the picks and ticks after it, with the pages moved
// below it; on a healthy disk there is none and the pages begin at the top.
TEST_F(ExamHallStoreTest, WhatCannotBeKeptIsSaidAtOnceAndByALineUntilAWriteCommits) {
    keepPaper(makeMockPaper(kQuiz, 6, {kMultiple}));
    const std::string said = QXOnlineMockHallMediator::kUnsavedPickMessage;
    enterTheQuiz();
    ASSERT_TRUE(pickOnItsPage(0, 0));
    driver.step(1);
    EXPECT_EQ(lineSays(), "") << "a healthy disk: no line";
    EXPECT_EQ(pagesTop(), 0) << "and the pages where they always are";
    for (long first : {1, 3}) {
        SCOPED_TRACE(first);
        {
            FileSizeCap full(0);
            driver.step(1);
            EXPECT_EQ(lineSays(), said) << "the clock's time left was not kept";
            EXPECT_EQ(statusSays(), "") << "the status is the pick's";
            ASSERT_TRUE(pickOnItsPage(first, 1));
            driver.step(0.3);
            EXPECT_EQ(statusSays(), said) << "said as the pick is handled";
            EXPECT_EQ(alertMessage(), "") << "nothing to tap";
            driver.step(2.5);
            ASSERT_EQ(statusSays(), "") << "it passes by itself";
            EXPECT_EQ(lineSays(), said) << "the line stays";
            EXPECT_EQ(pagesTop(), lineBottom()) << "the pages stand below the line";
            ASSERT_TRUE(pickOnItsPage(first + 1, 1));
            driver.step(1.5);
            EXPECT_EQ(statusSays(), "") << "once while the writes fail";
            EXPECT_EQ(lineSays(), said) << "through the picks and ticks after it";
        }
        snapshot("unsaved-line-" + std::to_string(first));
        EXPECT_EQ(keptChoices().count(first + 1), 0u) << "the picks are held in memory only";
        // Room again: the clock's next tick writes everything held, the
        // answers with the time left, and the line goes.
        driver.step(1);
        EXPECT_EQ(lineSays(), "") << "gone as the tick writes what was held";
        EXPECT_EQ(pagesTop(), 0) << "the pages take the top back";
        EXPECT_TRUE(hall()->progressSavedWithId(kQuiz));
        EXPECT_EQ(keptChoices().count(first + 1), 1u) << "the picks held are in the file";
        ASSERT_TRUE(pickOnItsPage(first + 2, 0));
        driver.step(0.5);
        EXPECT_EQ(statusSays(), "") << "a pick kept says nothing";
    }
}

// What the store holds in memory reaches the file as soon as there is room,
// whatever the hall does meanwhile: under its leave notice (the countdown
// stopped) or in the background, nothing of the hall writes, and the
// store's own clock writes it. The line goes then, and so does the status
// of the pick that could not be kept, within its two seconds.
TEST_F(ExamHallStoreTest, WhatIsHeldIsWrittenOnceThereIsRoomWhileNothingOfTheHallWrites) {
    keepPaper(makeMockPaper(kQuiz, 6, {kMultiple}));
    auto app = ui::Application::sharedApplication();
    const struct {
        const char* name;
        std::function<void()> stopWriting;
        std::function<void()> goOn;
    } cases[] = {
        {"under the leave notice", [&] { ASSERT_TRUE(driver.tapIdentifier("examExit")); },
         [&] { ASSERT_TRUE(driver.tapAlertButton("我知道了")); }},
        {"in the background",
         [&] {
             post(kMocksEnterBackgroundCheckTimerNotification);
             app->enterBackground();
         },
         [&] {
             app->enterForeground();
             post(kMocksEnterForegroundCheckTimerNotification);
         }},
    };
    long question = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterTheQuiz();
        {
            FileSizeCap full(0);
            ASSERT_TRUE(pickOnItsPage(question, 1));
            driver.step(0.3);
            ASSERT_EQ(statusSays(), QXOnlineMockHallMediator::kUnsavedPickMessage);
            c.stopWriting();
        }
        EXPECT_EQ(keptChoices().count(question), 0u) << "held in memory";
        driver.step(fnd::heldstores::kRetrySeconds);
        EXPECT_EQ(keptChoices().count(question), 1u) << "written by the store's clock";
        EXPECT_TRUE(hall()->progressSavedWithId(kQuiz));
        EXPECT_EQ(lineSays(), "") << "the line goes as the pick is written";
        EXPECT_EQ(statusSays(), "") << "and the status with it";
        c.goOn();
        leave();
        ++question;
    }
}

// A store that may not be written when the hall opens it (a read-only
// folder, a folder standing in its file's place): the picks it holds are
// the sheet's, a new pick is kept in memory for the hand-in, and what is
// said of it names the store's folder instead of asking for storage.
TEST_F(ExamHallStoreTest, AStoreThatMayNotBeWrittenIsReadAndWhatIsSaidNamesItsFolder) {
    keepPaper(makeMockPaper(kQuiz, 6, {kMultiple}));
    enterTheQuiz();
    ASSERT_TRUE(pickOnItsPage(0, 1));
    ASSERT_TRUE(pickOnItsPage(1, 1));
    leave();
    const auto store = hall()->localDatabase().file();
    const auto folder = store.parent_path().string();
    struct Case {
        const char* name;
        std::function<std::shared_ptr<void>()> leave;  // the store as the hall finds it, while it is held
        std::set<long long> shown;                     // the questions the sheet shows answered
    } cases[] = {
        {"a read-only folder",
         [&] { return std::make_shared<CannotBeWritten>(fnd::WriteRefusal::NotWritable, store.parent_path()); },
         {0, 1}},
        {"a folder in the file's place",
         [&] {
             std::filesystem::rename(store, store.string() + ".kept");
             std::filesystem::create_directory(store);
             return nullptr;
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The next start: the module's proxies and their store made anew.
        mocksModule->onRemove();
        auto fault = c.leave();
        if (auto held = std::static_pointer_cast<CannotBeWritten>(fault); held && !held->holds())
            GTEST_SKIP() << "file modes cannot hold this test back (root without CAP_SETPCAP)";
        mocksModule = makeModuleOfClass("QXMocksModule");
        ASSERT_TRUE(mocksModule);
        mocksModule->onRegister();

        enterTheQuiz();
        auto answered = [&] {
            std::set<long long> indexes;
            if (auto kept = hall()->getAnswerMapViewModelWithId(kQuiz))
                for (const auto& [index, record] : *kept) indexes.insert(index);
            return indexes;
        };
        EXPECT_EQ(answered(), c.shown);
        ASSERT_TRUE(pickOnItsPage(2, 0));
        driver.step(0.3);
        const std::string said = QXOnlineMockHallMediator::kNotWritablePickMessage + folder;
        EXPECT_EQ(statusSays(), said);
        EXPECT_FALSE(shows(QXOnlineMockHallMediator::kUnsavedPickMessage));
        driver.step(2.5);
        EXPECT_EQ(statusSays(), "");
        EXPECT_EQ(lineSays(), said) << "the line names the folder";
        EXPECT_EQ(pagesTop(), lineBottom());
        ASSERT_TRUE(driver.tapIdentifier("examExit"));
        EXPECT_EQ(alertMessage(), QXOnlineMockHallMediator::kNotWritableLeaveMessage + folder);
        snapshot(std::string("not-writable-") + (c.shown.empty() ? "folder" : "read-only"));
        ASSERT_TRUE(driver.tapAlertButton("我知道了"));
        auto handedIn = c.shown;
        handedIn.insert(2);
        EXPECT_EQ(answered(), handedIn) << "the hand-in takes the new pick with those read";
        leave();
    }
}

}  // namespace
}  // namespace qd::test
