// What the application leaves on disk between runs is its user's alone: a
// start closes the folders and cached pictures an earlier version left open
// to others and removes the copy of the secrets that a credential write cut
// short by a kill left beside the file.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using qd::test::AppRun;
using qd::test::SampleServer;

fs::perms modeOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

class FilesAtRestTest : public qd::test::PlatformTest {};

TEST_F(FilesAtRestTest, AStartClosesTheHomeAndRemovesACutShortCredentialWrite) {
    SampleServer server;
    AppRun run(home(), server);
    fs::path app = home() / "app";
    // As an older version left them: folders 0755, a cached picture 0644,
    // and a credential write that a kill stopped before its rename.
    for (const char* folder : {"Documents", "Library/Caches/images", "tmp"}) fs::create_directories(app / folder);
    fs::path picture = app / "Library/Caches/images/0f1e";
    std::ofstream(picture, std::ios::binary) << "QDIMG1\n" << std::time(nullptr) << "\n3\nkeyjpg";
    fs::path leftover = app / "Library/credentials.json.tmp3735928559";
    std::ofstream(leftover) << R"({"PassWord":"123456"})";
    for (const fs::path& path : {app, app / "Library", app / "Library/Caches", app / "Documents", picture, leftover})
        fs::permissions(path, fs::is_directory(path) ? fs::perms(0755) : fs::perms(0644));

    ASSERT_EQ(run.runScript("expect #loginButton 10\nquit\n", 120), 0) << run.logText();

    EXPECT_FALSE(fs::exists(leftover)) << "the password's copy stays until the next credential write";
    for (const char* folder : {"", "Documents", "Library", "Library/Preferences", "Library/Caches", "tmp"})
        EXPECT_EQ(modeOf(app / folder), fs::perms::owner_all) << "folder " << folder;
    ASSERT_TRUE(fs::exists(picture)) << "kept, only closed";
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(app / "Library/Caches")) {
        if (entry.is_directory()) {
            EXPECT_EQ(modeOf(entry.path()), fs::perms::owner_all) << entry.path();
        } else {
            ++files;
            EXPECT_EQ(modeOf(entry.path()), fs::perms::owner_read | fs::perms::owner_write) << entry.path();
        }
    }
    EXPECT_GE(files, 1u);
}

}  // namespace
