// What the hall says about the candidate's progress when QXDS.db takes no
// more (a full disk, made real by a file size limit): every notice that
// says the answers were saved says instead that they could not be, until a
// write of them commits again, which then holds every answer given.
// With QD_RENDER_SNAPSHOTS=<folder> the notices are left there as pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "mocks/QXShortCutKeyMediator.h"
#include "platform/render/Snapshot.h"
#include "tests/mocks/hall/ExamHallFixture.h"
#include "tests/support/StoreFaults.h"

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
// picks after it fail the same way until one is kept again.
TEST_F(ExamHallStoreTest, APickThatCannotBeKeptIsSaidOnceAtTheTime) {
    keepPaper(makeMockPaper(kQuiz, 6, {kMultiple}));
    const std::string said = QXOnlineMockHallMediator::kUnsavedPickMessage;
    auto saysIt = [&] { return driver.viewWithText(said) != nullptr; };
    enterTheQuiz();
    for (long first : {0, 3}) {
        SCOPED_TRACE(first);
        {
            FileSizeCap full(0);
            ASSERT_TRUE(pickOnItsPage(first, 1));
            driver.step(0.3);
            EXPECT_TRUE(saysIt()) << "said as the pick is handled";
            EXPECT_EQ(alertMessage(), "") << "nothing to tap";
            driver.step(2.5);
            ASSERT_FALSE(saysIt()) << "it passes by itself";
            ASSERT_TRUE(pickOnItsPage(first + 1, 1));
            driver.step(0.5);
            EXPECT_FALSE(saysIt()) << "once while the writes fail";
        }
        // Room again: the clock's next tick keeps the time left, the next pick every answer.
        driver.step(1.5);
        ASSERT_TRUE(pickOnItsPage(first + 2, 0));
        driver.step(0.5);
        EXPECT_FALSE(saysIt()) << "a pick kept says nothing";
        EXPECT_TRUE(hall()->progressSavedWithId(kQuiz));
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
        EXPECT_TRUE(shows(QXOnlineMockHallMediator::kNotWritablePickMessage + folder));
        EXPECT_FALSE(shows(QXOnlineMockHallMediator::kUnsavedPickMessage));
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
