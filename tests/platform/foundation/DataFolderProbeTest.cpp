// The start's check of the data folders is a real write, whatever the last
// run left behind: a disk with no room is named with its reason even where
// the stores, their log and shared memory left by a kill, would still open;
// a file-size limit below the check is said without a write, so a process
// that does not ignore the limit's signal lives on; a folder that may not
// be written is told apart from one without room. A healthy disk says
// nothing, and neither the check nor a check cut short by a kill leaves a
// file behind for long.
#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FillableDisk.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using fnd::WriteRefusal;
using fnd::sandbox::UnwritableFolder;

class DataFolderProbeTest : public qd::test::PlatformTest {
protected:
    // Files a check left in the data folders.
    static std::vector<fs::path> probeFiles() {
        std::vector<fs::path> found;
        for (const auto& folder : {fnd::sandbox::documents(), fnd::sandbox::library(), fnd::sandbox::preferences()})
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().filename().string().starts_with(".write-check-")) found.push_back(entry.path());
        return found;
    }
};

// What a check under a fault found, and what it should have.
struct Observed {
    std::optional<UnwritableFolder> found;
    std::optional<fs::path> folder;  // none: nothing to say
    std::errc reason{};
    WriteRefusal why = WriteRefusal::NoRoom;
    std::string skipped;  // why the fault could not be made here
};

Observed saidNothing(std::optional<UnwritableFolder> found) {
    Observed observed;
    observed.found = std::move(found);
    return observed;
}

Observed named(std::optional<UnwritableFolder> found, fs::path folder, std::errc reason,
               WriteRefusal why = WriteRefusal::NoRoom) {
    Observed observed;
    observed.found = std::move(found);
    observed.folder = std::move(folder);
    observed.reason = reason;
    observed.why = why;
    return observed;
}

Observed skipped(std::string why) {
    Observed observed;
    observed.skipped = std::move(why);
    return observed;
}

TEST_F(DataFolderProbeTest, EachOutcomeNamesTheFolderWithItsReason) {
    const auto documents = fnd::sandbox::documents();
    const auto preferences = fnd::sandbox::preferences();
    const struct Case {
        const char* name;
        std::function<Observed()> check;
    } cases[] = {
        {"a healthy disk", [] { return saidNothing(fnd::sandbox::unwritableDataFolder()); }},
        // The settings' folder on a disk of its own, filled to its last
        // page: the stores a kill left there would open, and take nothing.
        {"a full disk",
         [&] {
             qd::test::FillableDisk disk(preferences);
             if (disk.isTmpfs()) {
                 if (auto error = disk.fill(); !error.empty()) return skipped("filling: " + error);
                 return named(fnd::sandbox::unwritableDataFolder(), preferences, std::errc::no_space_on_device);
             }
             qd::test::FileSizeCap full(0);
             return named(fnd::sandbox::unwritableDataFolder(), documents, std::errc::file_too_large);
         }},
        // The limit's signal as a shell leaves it: a write past the limit
        // would end the process.
        {"a file-size limit below the check, its signal not ignored",
         [&] {
             qd::test::FileSizeLimit limit(16 * 1024);
             ::signal(SIGXFSZ, SIG_DFL);  // the limit's end puts back what was there
             return named(fnd::sandbox::unwritableDataFolder(), documents, std::errc::file_too_large);
         }},
        {"a home made read-only",
         [&] {
             qd::test::CannotBeWritten fault(WriteRefusal::NotWritable, home());
             if (!fault.holds()) return skipped("file modes cannot hold this thread back");
             return named(fnd::sandbox::unwritableDataFolder(), documents, std::errc::permission_denied,
                          WriteRefusal::NotWritable);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Observed observed = c.check();
        if (!observed.skipped.empty()) {
            std::cout << "[ SKIPPED  ] " << c.name << ": " << observed.skipped << "\n";
            continue;
        }
        EXPECT_EQ(probeFiles(), std::vector<fs::path>{}) << "the check leaves no file";
        if (!observed.folder) {
            EXPECT_FALSE(observed.found) << observed.found->folder << ": " << observed.found->reason.message();
            continue;
        }
        ASSERT_TRUE(observed.found);
        EXPECT_EQ(observed.found->folder, *observed.folder);
        EXPECT_EQ(observed.found->reason, observed.reason) << observed.found->reason.message();
        EXPECT_EQ(observed.found->why, observed.why) << fnd::describe(observed.found->why);
    }
    EXPECT_FALSE(fnd::sandbox::unwritableDataFolder()) << "nothing to say once the disk is as it was";
}

// A kill while a check wrote leaves its file, as much as it had written:
// the next check removes it before it checks, and nothing else.
TEST_F(DataFolderProbeTest, WhatACheckCutShortLeftIsRemovedAtTheNextStart) {
    std::vector<fs::path> leftovers;
    for (const auto& folder : {fnd::sandbox::documents(), fnd::sandbox::library(), fnd::sandbox::preferences()}) {
        leftovers.push_back(folder / ".write-check-Xb3kQ9");
        ASSERT_TRUE(fnd::writeFileAtomically(leftovers.back(), std::string(fnd::sandbox::kProbeBytes / 2, '\0')));
    }
    const auto store = fnd::sandbox::preferences() / "com.quorexdurel.app.defaults";
    const auto lookalike = fnd::sandbox::documents() / "write-check-notes.txt";
    for (const auto& kept : {store, lookalike}) ASSERT_TRUE(fnd::writeFileAtomically(kept, "kept"));
    ASSERT_EQ(probeFiles(), leftovers);

    EXPECT_FALSE(fnd::sandbox::unwritableDataFolder());
    EXPECT_EQ(probeFiles(), std::vector<fs::path>{});
    for (const auto& kept : {store, lookalike}) EXPECT_EQ(qd::test::bytesOf(kept), "kept") << kept;
}

}  // namespace
