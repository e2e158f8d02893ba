// The data-folder alert: one a run, "系统提示", that stays until dismissed.
// At launch its words follow what the check of the folders and the stores
// found: a disk with no room asks for room, a folder that may not be
// written names the folder whose rights to give back, and both say that
// the run's new work is kept while the application stays open and saved by
// itself once the disk takes it (never to open it again: that would lose
// it); earlier progress is said to be kept only when the stores were read.
// Later, a setting that the user defaults' file refuses brings the same
// alert if none was shown this run; progress refused alone brings none (its
// own line tells it).
#include "core/DataFolderCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/ProgressWrites.h"
#include "platform/foundation/ReadOnlyStores.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/OverlayWindow.h"
#include "tests/support/FillableDisk.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

using fnd::WriteRefusal;

const std::string kKeptWhileOpen = "新的做题记录、笔记和设置在应用打开期间都会保留，";
const std::string kNoRoom = "存储空间已满，之前的做题进度和登录信息仍然保留。请清理存储空间：" + kKeptWhileOpen +
                            "有空间后自动保存，在此之前请不要关闭应用。";
const std::string kNoRoomUnread = "存储空间已满，之前的做题进度无法读取。请清理存储空间：" + kKeptWhileOpen +
                                  "有空间后自动保存，在此之前请不要关闭应用。";
std::string notWritable(const std::filesystem::path& folder, bool readWhole = true) {
    return std::string("数据目录无法写入，") + (readWhole ? "之前的做题进度仍会显示。" : "之前的做题进度无法读取。") +
           kKeptWhileOpen + "数据目录可以写入后自动保存，在此之前请不要关闭应用。请检查数据目录的写入权限：" +
           folder.string();
}

class DataFolderCheckTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        check = std::make_shared<DataFolderCheck>();
    }
    void TearDown() override {
        fnd::UserDefaults::onRefusedWrite(nullptr);
        check.reset();
        PlatformTest::TearDown();
    }

    // The messages of the alerts shown, each checked to be the data folder's.
    static std::vector<std::string> shown() {
        std::vector<std::string> messages;
        for (const auto& overlay : ui::OverlayWindow::overlays()) {
            auto alert = std::dynamic_pointer_cast<ui::AlertView>(overlay);
            if (!alert || !alert->isVisible()) continue;
            EXPECT_EQ(alert->title, "系统提示");
            EXPECT_EQ(alert->numberOfButtons(), 1) << "one button, and it stays until that is tapped";
            messages.push_back(alert->message);
        }
        return messages;
    }
    static void dismissAll() {
        for (const auto& overlay : ui::OverlayWindow::overlays())
            if (auto alert = std::dynamic_pointer_cast<ui::AlertView>(overlay)) alert->buttonTapped(0);
    }
    // What a write made on the UI thread brings there.
    static void settle() { fnd::RunLoop::main().drain(); }
    // The launch's check, then one more in the same run, the fault still there: one alert a run.
    static bool checkTwice(DataFolderCheck& c) {
        const bool first = c.alertIfUnwritable();
        EXPECT_FALSE(c.alertIfUnwritable()) << "one alert a run";
        return first;
    }

    std::shared_ptr<DataFolderCheck> check;
};

TEST_F(DataFolderCheckTest, TheLaunchAlertSaysWhatTheCheckFound) {
    const auto home = this->home();
    const auto preferences = fnd::sandbox::preferences();
    const auto store = preferences / "com.quorexdurel.app.defaults";
    const auto mocks = fnd::sandbox::documents() / "QXDS.db";
    const struct Case {
        const char* name;
        // Makes the fault and checks under it: whether an alert was shown;
        // nothing when the fault cannot be made here.
        std::function<std::optional<bool>(DataFolderCheck&)> checkUnder;
        std::vector<std::string> said;
    } cases[] = {
        {"a healthy disk", [](DataFolderCheck& c) { return checkTwice(c); }, {}},
        {"a full disk",
         [&](DataFolderCheck& c) -> std::optional<bool> {
             qd::test::FillableDisk disk(preferences);
             if (disk.isTmpfs()) {
                 EXPECT_EQ(disk.fill(), "");
                 return checkTwice(c);
             }
             qd::test::FileSizeCap full(0);
             return checkTwice(c);
         },
         {kNoRoom}},
        {"a store read for want of room",
         [&](DataFolderCheck& c) -> std::optional<bool> {
             fnd::readonlystores::note(store, WriteRefusal::NoRoom);
             return checkTwice(c);
         },
         {kNoRoom}},
        {"a home made read-only",
         [&](DataFolderCheck& c) -> std::optional<bool> {
             qd::test::CannotBeWritten fault(WriteRefusal::NotWritable, home);
             if (!fault.holds()) return std::nullopt;
             return checkTwice(c);
         },
         {notWritable(home)}},
        {"a store that may not be written in a folder that may",
         [&](DataFolderCheck& c) -> std::optional<bool> {
             fnd::readonlystores::note(mocks, WriteRefusal::NotWritable);
             return checkTwice(c);
         },
         {notWritable(mocks.parent_path())}},
        {"a home made read-only, a store in it not read",
         [&](DataFolderCheck& c) -> std::optional<bool> {
             fnd::readonlystores::note(store, WriteRefusal::NotWritable);
             fnd::readonlystores::note(mocks, WriteRefusal::NotWritable, false);
             qd::test::CannotBeWritten fault(WriteRefusal::NotWritable, home);
             if (!fault.holds()) return std::nullopt;
             return checkTwice(c);
         },
         {notWritable(home, false)}},
        {"a store not read for want of room",
         [&](DataFolderCheck& c) -> std::optional<bool> {
             fnd::readonlystores::note(store, WriteRefusal::NoRoom, false);
             return checkTwice(c);
         },
         {kNoRoomUnread}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fnd::readonlystores::forget();
        auto launch = std::make_shared<DataFolderCheck>();
        const auto alerted = c.checkUnder(*launch);
        if (!alerted) {
            std::cout << "[ SKIPPED  ] " << c.name << ": file modes cannot hold this thread back\n";
            continue;
        }
        EXPECT_EQ(*alerted, !c.said.empty());
        EXPECT_EQ(shown(), c.said);
        EXPECT_EQ(launch->shown(), !c.said.empty());
        dismissAll();
    }
}

// A setting refused brings the alert in the words for why, once a run;
// progress refused alone brings none.
TEST_F(DataFolderCheckTest, ARefusedSettingBringsTheAlertOnceARun) {
    const auto preferences = fnd::sandbox::preferences();
    ASSERT_TRUE(ProgressWrites::write("kaoshiPlist", fnd::Value("first pick")));
    const struct Case {
        WriteRefusal why;
        std::string said;
    } cases[] = {{WriteRefusal::NoRoom, kNoRoom}, {WriteRefusal::NotWritable, notWritable(preferences)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fnd::describe(c.why));
        // A run of its own: what the last one noted was told then.
        fnd::readonlystores::forget();
        auto run = std::make_shared<DataFolderCheck>();
        ASSERT_FALSE(run->alertIfUnwritable());
        run->listen();
        // Opened again while it cannot be written, as at a start.
        fnd::UserDefaults::resetStandard();
        qd::test::CannotBeWritten fault(c.why, preferences);
        if (!fault.holds()) GTEST_SKIP() << "file modes cannot hold this test back (root without CAP_SETPCAP)";
        auto& defaults = fnd::UserDefaults::standard();

        EXPECT_FALSE(ProgressWrites::write("kaoshiPlist", fnd::Value("pick")));
        EXPECT_FALSE(
            ProgressWrites::write({{"kaoshiPlist", fnd::Value("pick")}, {"kaoshiTimePlist", fnd::Value("895")}}));
        settle();
        EXPECT_EQ(shown(), std::vector<std::string>{}) << "progress alone is told by its own line";

        // Two refused before the UI thread comes to them: one alert.
        defaults.setObject("1", "ISEnableChooseCollectField");
        EXPECT_FALSE(defaults.synchronize());
        defaults.setObject("1", "guideSeen");
        EXPECT_FALSE(defaults.synchronize());
        settle();
        EXPECT_EQ(shown(), std::vector<std::string>{c.said});
        dismissAll();

        defaults.setObject("0", "ISEnableChooseCollectField");
        EXPECT_FALSE(defaults.synchronize());
        EXPECT_FALSE(ProgressWrites::write("kaoshiPlist", fnd::Value("pick")));
        settle();
        EXPECT_EQ(shown(), std::vector<std::string>{}) << "once a run";
    }
}

TEST_F(DataFolderCheckTest, AfterTheLaunchAlertARefusedSettingSaysNothingMore) {
    check->listen();
    {
        qd::test::FileSizeCap full(0);
        ASSERT_TRUE(check->alertIfUnwritable());
        fnd::UserDefaults::standard().setObject("1", "ISEnableChooseCollectField");
        EXPECT_FALSE(fnd::UserDefaults::standard().synchronize());
        settle();
    }
    EXPECT_EQ(shown(), std::vector<std::string>{kNoRoom});
    dismissAll();
}

}  // namespace
