// The candidate's progress in the user defaults on a disk that takes no
// more (a real write past the file-size limit): the write fails as a write,
// its value stays readable in memory, the candidate is told at once by the
// passing status over the screen on top, and once until a write commits
// again, which takes the value to the file. Settings that are no progress
// say nothing.
#include "core/ProgressWrites.h"

#include <gtest/gtest.h>

#include "core/UnsavedProgressNotice.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr const char* kAnswers = "kaoshiPlist";
constexpr const char* kTimeLeft = "kaoshiTimePlist";

class ProgressWritesTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        navigation = ui::NavigationController::withRootViewController(std::make_shared<ui::ViewController>());
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window->setHidden(true);
        PlatformTest::TearDown();
    }

    // The statuses over the screen on top, with what they say.
    std::vector<std::string> told() const {
        std::vector<std::string> texts;
        for (const auto& status : ui::ProgressHUD::allHUDsForView(navigation->view())) {
            EXPECT_FALSE(status->userInteractionEnabled) << "the candidate answers on under it";
            texts.push_back(status->labelText() + status->detailsLabelText());
        }
        return texts;
    }
    // What the file holds for the key, read by a store of its own.
    static fnd::Value inTheFile(const char* key) {
        return fnd::UserDefaults(fnd::UserDefaults::standard().file()).objectForKey(key);
    }

    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(ProgressWritesTest, AWriteTheDiskDoesNotTakeIsToldOnceAndKeptUntilAWriteCommits) {
    ASSERT_TRUE(ProgressWrites::write(kAnswers, fnd::Value("first pick")));
    EXPECT_TRUE(told().empty()) << "a write that commits says nothing";
    const std::vector<std::string> toldOnce{UnsavedProgressNotice::kText};
    for (const std::string round : {"1", "2"}) {
        SCOPED_TRACE(round);
        const fnd::Value pick("pick " + round);
        {
            qd::test::FileSizeCap full(0);
            auto& defaults = fnd::UserDefaults::standard();
            defaults.setObject(fnd::Value("on"), "aChoice");
            EXPECT_FALSE(defaults.synchronize());
            EXPECT_TRUE(told().empty()) << "a setting that is no progress is not announced";

            EXPECT_FALSE(ProgressWrites::write(kAnswers, pick));
            EXPECT_EQ(told(), toldOnce) << "said at once";
            EXPECT_FALSE(ProgressWrites::saved(kAnswers));
            EXPECT_EQ(defaults.objectForKey(kAnswers), pick) << "kept in memory for the readers";
            advance(UnsavedProgressNotice::kSeconds + 0.5);
            EXPECT_TRUE(told().empty()) << "it passes by itself";
            EXPECT_FALSE(ProgressWrites::write(kTimeLeft, fnd::Value("895")));
            EXPECT_FALSE(ProgressWrites::write(kAnswers, pick));
            EXPECT_TRUE(told().empty()) << "once while the writes fail, whichever progress they hold";
        }
        EXPECT_NE(inTheFile(kAnswers), pick);
        // Room again: any write that commits takes what waited in memory to the file.
        fnd::UserDefaults::standard().setObject(fnd::Value("off"), "aChoice");
        ASSERT_TRUE(fnd::UserDefaults::standard().synchronize());
        EXPECT_TRUE(ProgressWrites::saved(kAnswers));
        EXPECT_TRUE(ProgressWrites::saved(kTimeLeft));
        EXPECT_EQ(inTheFile(kAnswers), pick);
        EXPECT_EQ(inTheFile(kTimeLeft), fnd::Value("895"));
        advance(UnsavedProgressNotice::kSeconds + 0.5);
    }
}

// Several keys go together (the unfinished papers dropped at once): all of
// them reach the file, or none and the candidate is told.
TEST_F(ProgressWritesTest, KeysWrittenTogetherReachTheFileTogether) {
    ASSERT_TRUE(ProgressWrites::write({{kAnswers, fnd::Value("a")}, {kTimeLeft, fnd::Value("600")}}));
    {
        qd::test::FileSizeCap full(0);
        EXPECT_FALSE(ProgressWrites::write({{kAnswers, fnd::Value()}, {kTimeLeft, fnd::Value()}}));
        EXPECT_EQ(told().size(), 1u);
        EXPECT_TRUE(fnd::UserDefaults::standard().objectForKey(kAnswers).isNil());
    }
    EXPECT_EQ(inTheFile(kAnswers), fnd::Value("a"));
    EXPECT_EQ(inTheFile(kTimeLeft), fnd::Value("600"));
}

// What the status asks for follows why the store refused the write: room,
// on a full disk; for a folder that may not be written (the store then
// opened for reading only), its rights, naming the folder to give them to.
TEST_F(ProgressWritesTest, TheStatusAsksForWhatTheStoreLacks) {
    ASSERT_TRUE(ProgressWrites::write(kAnswers, fnd::Value("first pick")));
    const auto preferences = fnd::UserDefaults::standard().file().parent_path();
    const struct Case {
        fnd::WriteRefusal why;
        std::string said;
    } cases[] = {
        {fnd::WriteRefusal::NoRoom, UnsavedProgressNotice::kText},
        {fnd::WriteRefusal::NotWritable, UnsavedProgressNotice::kNotWritableText + preferences.string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fnd::describe(c.why));
        // Opened again while it cannot be written, as at a start.
        fnd::UserDefaults::resetStandard();
        qd::test::CannotBeWritten fault(c.why, preferences);
        if (!fault.holds()) GTEST_SKIP() << "file modes cannot hold this test back (root without CAP_SETPCAP)";
        EXPECT_FALSE(ProgressWrites::write(kAnswers, fnd::Value("pick")));
        EXPECT_EQ(told(), std::vector<std::string>{c.said});
        advance(UnsavedProgressNotice::kSeconds + 0.5);
    }
}

}  // namespace
