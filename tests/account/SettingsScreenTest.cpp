// The settings and about screens: the rows, the favourite-folder switch, the
// cache size measured off the UI thread (the sum of the cache's file sizes
// and the saved answers), the clear-cache alerts, and clearing that drops the
// unfinished papers' answers, times and start times together while the
// login session stays.
#include <gtest/gtest.h>

#include <fstream>

#include "account/YVAboutViewController.h"
#include "account/YVEditTableViewCell.h"
#include "account/YVEditViewController.h"
#include "account/YVSettingsCache.h"
#include "core/QXSysytemParameters.h"
#include "core/YVPlistFileManager.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/ImageCache.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMiB = 1048576;

class SettingsScreenTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The shared cache lives as long as the process: a case before this one
        // (a log-in that drew the home screen's pictures) may have filled it.
        auto cache = net::ImageCache::sharedImageCache();
        cache->clearDisk();
        cacheFolder = cache->folder();
        fs::create_directories(cacheFolder);
    }

    // The settings screen on a navigation stack in a window, its first size measured.
    void open() {
        screen = std::dynamic_pointer_cast<YVEditViewController>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "YVEditViewController"));
        ASSERT_TRUE(screen);
        window = std::make_shared<ui::Window>();
        navigation = ui::NavigationController::withRootViewController(screen);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        driver.step(1);
        ASSERT_TRUE(awaitMeasured());
    }

    // Waits for the measurement posted from the worker.
    bool awaitMeasured() {
        // The wait ends as soon as screen->cache is non-empty, so a test that needs a fresh
        // measurement has to clear the string first, as the clearing test does. Otherwise a size
        // left from an earlier measurement ends the wait at once. The limit of 10 is passed to
        // runUntil, and its result is returned so callers can assert on it.
        bool done = fnd::RunLoop::main().runUntil([&] { return !screen->cache.empty(); }, 10);
        // One more step after the posted size lands lets the table show the new string in its
        // cells before the caller reads them.
        driver.step(1);
        return done;
    }

    // Writes exactly size bytes of 'x' in binary mode, so each file's size on disk equals the
    // number passed. Sizes given in kMiB produce exact megabyte figures.
    void writeCacheFile(const std::string& name, std::uintmax_t size) {
        std::ofstream(cacheFolder / name, std::ios::binary) << std::string(size, 'x');
    }

    // The index path is built as {row, section}, so cellAt(0, 1) is section 1, row 0: the switch
    // row. The dynamic_cast gives nullptr for any other cell class, which the row loop asserts on.
    YVEditTableViewCell* cellAt(long row, long section) {
        auto cell = screen->table.lock()->cellForRowAtIndexPath({row, section});
        return dynamic_cast<YVEditTableViewCell*>(cell.get());
    }

    // A finger on the row's title selects the row.
    bool tapRow(const char* title) {
        bool tapped = driver.tapText(title);
        driver.step(1);
        return tapped;
    }

    // Stores one answer, one remaining time and one start time, all keyed to paper "12". The tests
    // then expect each store to read back with exactly one entry before clearing and none after.
    static void storeUnfinishedPaper() {
        YVPlistFileManager::kaoshiPlistFileWrite(fnd::Value(fnd::Dictionary{{"301", "A"}}), fnd::Value("12"));
        YVPlistFileManager::kaoshiTimeWrite(fnd::Value(fnd::Dictionary{{"12", "1500"}}));
        YVPlistFileManager::kaoshiStartTime(fnd::Value(fnd::Dictionary{{"12", 1765000000}}));
    }
    // Anything that is not an array counts as zero, so an absent store and an emptied one both
    // read as 0 entries.
    static std::size_t entriesIn(const fnd::Value& store) { return store.isArray() ? store.array().size() : 0; }

    fs::path cacheFolder;
    std::shared_ptr<YVEditViewController> screen;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::NavigationController> navigation;
    ui::Driver driver;
};

TEST_F(SettingsScreenTest, TheListShowsItsRowsWithTheSwitchAndTheCacheSize) {
    fnd::UserDefaults::standard().setObject(fnd::Value("1"), "ISEnableChooseCollectField");
    // 2 MiB + 1 MiB = 3145728 bytes, which the clear-cache row shows as "3.00M".
    writeCacheFile("a", 2 * kMiB);
    writeCacheFile("b", kMiB);
    open();
    struct Row {
        long section, row;
        const char* title;
        bool switchShown;
        const char* value;
    } rows[] = {
        {0, 0, "账号安全", false, ""}, {1, 0, "选择收藏夹", true, ""}, {1, 1, "清除缓存", false, "3.00M"},
        {2, 0, "意见反馈", false, ""}, {2, 1, "关于", false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        auto* cell = cellAt(row.row, row.section);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->nameLabel.lock()->text(), row.title);
        EXPECT_EQ(cell->name2Label.lock()->text(), row.value);
        EXPECT_EQ(!cell->swi.lock()->isHidden(), row.switchShown);
    }
    // Section 1, row 0 is the switch row. It is on because "ISEnableChooseCollectField" was set to
    // "1" before the screen opened.
    EXPECT_TRUE(cellAt(0, 1)->swi.lock()->isOn());
    auto table = screen->table.lock();
    EXPECT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_EQ(screen->tableView_heightForHeaderInSection(table, 1), 18.0);
}

TEST_F(SettingsScreenTest, SizesShowInMegabytesWithTwoDecimals) {
    const std::pair<std::uintmax_t, const char*> sizes[] = {
        {0, "0.00M"}, {5000, "0.00M"}, {3145728, "3.00M"}, {1572864, "1.50M"}, {10 * kMiB - 1, "10.00M"}};
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(YVSettingsCache::sizeText(bytes), text) << bytes;
}

TEST_F(SettingsScreenTest, TheSizeIsTheCachesFileSizesAndTheSavedAnswersAndArrivesOnTheRunLoop) {
    storeUnfinishedPaper();
    writeCacheFile("a", 1000);
    writeCacheFile("b", 234);
    // The saved answers count at their archived size, so the expected total is 1000 + 234 = 1234
    // plus the size of that archive.
    auto answers = fnd::archivedDataWithRootObject(YVPlistFileManager::kaoshiPlistFileRead());
    ASSERT_TRUE(answers);

    std::optional<std::uintmax_t> measured;
    YVSettingsCache::measure([&](std::uintmax_t bytes) { measured = bytes; });
    // The callback must not have run yet, which shows the result is posted rather than delivered
    // inside measure.
    EXPECT_FALSE(measured) << "the answer never comes inside the call";
    // Running the main run loop is what lets the posted callback run and set measured.
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return measured.has_value(); }, 10));
    EXPECT_EQ(*measured, 1234 + answers->size());
}

TEST_F(SettingsScreenTest, ClearingDropsTheCacheAndEveryUnfinishedPaperTogetherButKeepsTheSession) {
    // The paper is the logged-in candidate's own: the stores keep each account's apart.
    fnd::UserDefaults::standard().setObject(fnd::Value("10001"), "UserID");
    storeUnfinishedPaper();
    writeCacheFile("a", 3 * kMiB);
    open();
    // 3 MiB plus the few bytes of archived answers still rounds to "3.00M" at two decimals.
    EXPECT_EQ(screen->cache, "3.00M");

    ASSERT_TRUE(tapRow("清除缓存"));
    ASSERT_TRUE(driver.hasAlert());
    EXPECT_NE(driver.viewWithText("清除缓存后，所有数据需要重新获取。"), nullptr);
    ASSERT_TRUE(driver.tapAlertButton("取消"));
    driver.step(1);
    EXPECT_EQ(entriesIn(YVPlistFileManager::kaoshiPlistFileRead()), 1u) << "cancel keeps everything";
    EXPECT_TRUE(fs::exists(cacheFolder / "a"));

    ASSERT_TRUE(tapRow("清除缓存"));
    // The old "3.00M" is emptied so that awaitMeasured waits for the measurement taken after the
    // clear instead of returning at once.
    screen->cache.clear();
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    ASSERT_TRUE(awaitMeasured());
    EXPECT_EQ(screen->cache, "0.00M");
    EXPECT_EQ(cellAt(1, 1)->name2Label.lock()->text(), "0.00M");
    EXPECT_TRUE(fs::is_empty(cacheFolder));
    EXPECT_EQ(entriesIn(YVPlistFileManager::kaoshiPlistFileRead()), 0u);
    EXPECT_EQ(entriesIn(YVPlistFileManager::kaoshiTimeRead()), 0u) << "no paper keeps a clock without answers";
    EXPECT_EQ(entriesIn(YVPlistFileManager::kaoshiStartTimeRead()), 0u);
    // The three stores reached the file, and the session stayed.
    fnd::UserDefaults reread(fnd::UserDefaults::standard().file());
    for (const char* key : {"kaoshiPlist", "kaoshiTimePlist", "kaoshiStartTimeKey"}) {
        // Each of the three stores must unarchive to an empty array, not merely be missing.
        EXPECT_EQ(fnd::unarchiveObjectWithData(reread.dataForKey(key)), fnd::Value(fnd::Array{})) << key;
    }
    EXPECT_EQ(reread.objectForKey("UserID"), fnd::Value("10001"));
}

TEST_F(SettingsScreenTest, WithNothingCachedTheAlertSaysSoAndConfirmingStillClears) {
    // A paper's time left without answers weighs nothing, yet goes with the clear.
    YVPlistFileManager::kaoshiTimeWrite(fnd::Value(fnd::Dictionary{{"12", "1500"}}));
    open();
    // With no cache files and only a time entry, the size reads "0.00M", and the alert shows the
    // zero-cache text instead of the confirm text.
    EXPECT_EQ(screen->cache, "0.00M");
    ASSERT_TRUE(tapRow("清除缓存"));
    EXPECT_NE(driver.viewWithText("缓存为0，不需要再清理。"), nullptr);
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    driver.step(1);
    EXPECT_EQ(entriesIn(YVPlistFileManager::kaoshiTimeRead()), 0u);
}

TEST_F(SettingsScreenTest, TheSwitchStoresWhetherFavouritesAskForAFolder) {
    fnd::UserDefaults::standard().setObject(fnd::Value("1"), "ISEnableChooseCollectField");
    open();
    auto toggle = cellAt(0, 1)->swi.lock();
    ASSERT_TRUE(toggle->isOn());
    // The switch starts on, so the first tap stores "0" and the second stores "1"; each value is
    // checked from a fresh read of the file.
    for (const char* stored : {"0", "1"}) {
        ASSERT_TRUE(driver.tap(toggle));
        driver.step(1);
        fnd::UserDefaults reread(fnd::UserDefaults::standard().file());
        EXPECT_EQ(reread.objectForKey("ISEnableChooseCollectField"), fnd::Value(stored));
    }
}

// The size arrives while the candidate's finger is on the switch (the
// screen measures again each time it shows): the switch still switches, and
// the size shows beside "清除缓存".
TEST_F(SettingsScreenTest, ASizeArrivingDuringATapOnTheSwitchLeavesTheTapItsEffect) {
    fnd::UserDefaults::standard().setObject(fnd::Value("0"), "ISEnableChooseCollectField");
    open();
    writeCacheFile("a", 2 * kMiB);
    auto toggle = cellAt(0, 1)->swi.lock();
    ASSERT_FALSE(toggle->isOn());
    // The switch's centre is converted into window coordinates, which is what touchDown and
    // touchUp take, so the finger lands on the switch itself.
    ui::Point centre = toggle->convertPointToView(toggle->bounds().center(), nullptr);
    auto touch = window->touchDown(centre);
    screen->measureCache();
    ASSERT_TRUE(awaitMeasured());
    // open() already left a size in screen->cache, so awaitMeasured can return before the new
    // figure arrives. This wait holds out for "2.00M" from the 2 MiB file.
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return screen->cache == "2.00M"; }, 10));
    // The short step keeps the finger down across the table refresh before lifting it. The
    // expectations that follow require the switch to flip and store "1" all the same.
    driver.step(0.1);
    window->touchUp(touch, centre);
    driver.step(1);

    EXPECT_EQ(cellAt(1, 1)->name2Label.lock()->text(), "2.00M");
    EXPECT_TRUE(cellAt(0, 1)->swi.lock()->isOn());
    EXPECT_EQ(fnd::UserDefaults::standard().objectForKey("ISEnableChooseCollectField"), fnd::Value("1"));
}

TEST_F(SettingsScreenTest, RowsLeadOnAndSwipingBackIsOffWhileTheScreenShows) {
    open();
    auto gesture = navigation->interactivePopGestureRecognizer();
    ASSERT_TRUE(gesture);
    // Swiping back is off while the settings screen is on top. Each row's screen turns it on, and
    // popping back turns it off again.
    EXPECT_FALSE(gesture->isEnabled());
    const std::pair<const char*, const char*> rows[] = {
        {"账号安全", "YVZhangHuAnQuanViewController"},
        {"意见反馈", "YVFeedbackViewController"},
        {"关于", "YVAboutViewController"},
    };
    for (const auto& [title, screenClass] : rows) {
        ASSERT_TRUE(tapRow(title)) << title;
        auto top = navigation->topViewController();
        EXPECT_EQ(top->className(), screenClass);
        EXPECT_TRUE(gesture->isEnabled()) << title;
        if (auto about = std::dynamic_pointer_cast<YVAboutViewController>(top)) {
            EXPECT_EQ(about->_mpVersionNOLabel.lock()->text(),
                      "QuorexDurel v" + QXSysytemParameters::curClientVersion());
        }
        // The pop is not animated, so a single step brings the settings screen back before the
        // gesture is checked.
        navigation->popViewControllerAnimated(false);
        driver.step(1);
        EXPECT_FALSE(gesture->isEnabled()) << title;
    }
}

}  // namespace
