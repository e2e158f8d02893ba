#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "tests/support/ChildRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

class BundleSettingsTest : public qd::test::PlatformTest {};

TEST_F(BundleSettingsTest, FindsResourcesByNameAndTypeAndReadsTheInfoDictionary) {
    auto& bundle = fnd::Bundle::main();
    auto settings = bundle.pathForResource("settings", "json");
    ASSERT_TRUE(settings);
    EXPECT_TRUE(std::filesystem::exists(*settings));
    EXPECT_FALSE(bundle.pathForResource("no-such-resource", "png"));
    EXPECT_FALSE(bundle.objectForInfoDictionaryKey("CFBundleShortVersionString").text().empty());
}

TEST_F(BundleSettingsTest, ShallowerResourcesWinAndTypelessNamesWork) {
    auto root = home() / "bundle";
    ASSERT_TRUE(fnd::writeFileAtomically(root / "deep" / "er" / "key.der", "deep"));
    ASSERT_TRUE(fnd::writeFileAtomically(root / "top" / "key.der", "top"));
    ASSERT_TRUE(fnd::writeFileAtomically(root / "Info.json", R"({"CFBundleShortVersionString":"9.9"})"));
    auto& bundle = fnd::Bundle::main();
    auto original = bundle.resourcesPath();
    bundle.setResourcesPath(root);
    EXPECT_EQ(fnd::readFile(*bundle.pathForResource("key", "der")), "top");
    EXPECT_TRUE(bundle.pathForResource("key.der", ""));
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleShortVersionString").text(), "9.9");
    bundle.setResourcesPath(original);
}

TEST_F(BundleSettingsTest, SettingsReadDottedKeysAndLocalFilesOverrideKeyByKey) {
    auto& settings = fnd::Settings::shared();
    EXPECT_EQ(settings.string("security.clientKeyPassword").size(), 4u);
    EXPECT_TRUE(settings.value("no.such.key").isNil());
    EXPECT_EQ(settings.string("no.such.key", "fallback"), "fallback");

    auto local = home() / "settings.json";
    ASSERT_TRUE(fnd::writeFileAtomically(
        local, R"({"security":{"clientKeyPassword":"1234"},"server":{"host":"127.0.0.1:9"}})"));
    ::setenv("QD_SETTINGS", local.c_str(), 1);
    settings.reload();
    ::unsetenv("QD_SETTINGS");
    EXPECT_EQ(settings.string("security.clientKeyPassword"), "1234");
    EXPECT_EQ(settings.string("security.serverPublicKey"), "server_public_key.der");
    EXPECT_EQ(settings.string("server.host"), "127.0.0.1:9");

    settings.set("server.port", 8080);
    EXPECT_EQ(settings.integer("server.port"), 8080);
    EXPECT_EQ(settings.string("server.host"), "127.0.0.1:9");
}

std::vector<std::string>& loggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

// A local file's value of another shape than the shipped one (a text where a
// list is expected) would be read as nothing: it is warned about, naming the
// key, and the shipped value stays. Values of the same shape are taken, a
// number given as text among them (read by the value's rules), and so are
// keys the shipped file does not have.
TEST_F(BundleSettingsTest, ALocalValueOfTheWrongShapeIsWarnedAboutAndTheDefaultKept) {
    struct Case {
        const char* file;
        const char* key;
        const char* read;     // the value read afterwards, as JSON
        const char* warning;  // part of the warning, or nothing
    };
    const Case cases[] = {
        {R"({"net": {"plainHttpHosts": "10.0.0.2"}})", "net.plainHttpHosts", R"(["127.0.0.1","localhost"])",
         R"("net.plainHttpHosts" in )"},
        {R"({"net": {"plainHttpHosts": {"host": "10.0.0.2"}}})", "net.plainHttpHosts", R"(["127.0.0.1","localhost"])",
         "is a group of keys, not a list"},
        {R"({"net": ["10.0.0.2"]})", "net.imageCacheLifetime", "604800", R"("net" in )"},
        {R"({"server": {"host": ["10.0.0.2"]}})", "server.host", R"("api.quorexdurel.example")",
         "is a list, not a single value"},
        {R"({"net": {"plainHttpHosts": ["10.0.0.2"]}})", "net.plainHttpHosts", R"(["10.0.0.2"])", nullptr},
        {R"({"net": {"imageCacheLifetime": "3600"}})", "net.imageCacheLifetime", R"("3600")", nullptr},
        {R"({"push": {"channel": ["new"]}})", "push.channel", R"(["new"])", nullptr},
    };
    auto& settings = fnd::Settings::shared();
    const auto local = home() / "settings.json";
    fnd::setLogSink([](std::string_view line) { loggedLines().emplace_back(line); });
    for (const auto& c : cases) {
        loggedLines().clear();
        ASSERT_TRUE(fnd::writeFileAtomically(local, c.file));
        ::setenv("QD_SETTINGS", local.c_str(), 1);
        settings.reload();
        ::unsetenv("QD_SETTINGS");
        EXPECT_EQ(fnd::json::write(settings.value(c.key)).value_or("(nothing)"), c.read) << c.file;
        std::string warnings;
        for (const auto& line : loggedLines()) warnings += line + "\n";
        if (c.warning) {
            EXPECT_NE(warnings.find(c.warning), std::string::npos) << c.file << "\n" << warnings;
            EXPECT_NE(warnings.find(local.string()), std::string::npos) << "names the file: " << warnings;
        } else {
            EXPECT_EQ(warnings, "") << c.file;
        }
    }
    fnd::setLogSink(nullptr);
    settings.reload();
}

// A worker thread (a chat engine checking its host) reads settings while
// the main thread reads the files again and sets a value, as between a
// process's cases: every read sees a whole value, old or new.
TEST_F(BundleSettingsTest, SettingsReadOnAnotherThreadWhileTheyAreReadAgain) {
    auto& settings = fnd::Settings::shared();
    settings.set("test.worker.value", fnd::Value("kept"));
    std::atomic<bool> done = false;
    std::atomic<int> reads = 0;
    std::thread reader([&] {
        while (!done) {
            (void)settings.value("net.plainHttpHosts");
            (void)settings.string("test.worker.value");
            ++reads;
        }
    });
    for (int round = 0; round < 300 || reads < 300; ++round) {
        settings.reload();
        settings.set("test.worker.value", fnd::Value("round " + std::to_string(round)));
    }
    done = true;
    reader.join();
    settings.reload();
    EXPECT_EQ(settings.string("test.worker.value", "none"), "none");
}

TEST_F(BundleSettingsTest, SandboxFoldersLiveUnderTheHome) {
    for (const auto& folder :
         {fnd::sandbox::documents(), fnd::sandbox::caches(), fnd::sandbox::preferences(), fnd::sandbox::temporary()}) {
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
        EXPECT_EQ(folder.string().rfind(home().string(), 0), 0u) << folder;
    }
    EXPECT_EQ(fnd::sandbox::documents().filename(), "Documents");
    EXPECT_EQ(fnd::sandbox::caches(), home() / "Library" / "Caches");
    EXPECT_EQ(fnd::sandbox::logs(), home() / "Library" / "Logs");
}

TEST_F(BundleSettingsTest, TheDefaultHomeSpreadsOverTheXdgFolders) {
    struct Variable {
        const char* name;
        std::filesystem::path folder;
    };
    const Variable variables[] = {
        {"XDG_DATA_HOME", home() / "data"}, {"XDG_CACHE_HOME", home() / "cache"}, {"XDG_STATE_HOME", home() / "state"}};
    for (const auto& v : variables) ::setenv(v.name, v.folder.c_str(), 1);
    fnd::sandbox::resetHome();
    EXPECT_EQ(fnd::sandbox::home(), home() / "data" / "quorexdurel");
    EXPECT_EQ(fnd::sandbox::documents(), home() / "data" / "quorexdurel" / "Documents");
    EXPECT_EQ(fnd::sandbox::caches(), home() / "cache" / "quorexdurel");
    EXPECT_EQ(fnd::sandbox::logs(), home() / "state" / "quorexdurel");
    EXPECT_TRUE(std::filesystem::is_directory(home() / "cache" / "quorexdurel"));

    fnd::Settings::shared().set("app.home", (home() / "chosen").string());
    fnd::sandbox::resetHome();
    EXPECT_EQ(fnd::sandbox::caches(), home() / "chosen" / "Library" / "Caches") << "a chosen home holds everything";
    for (const auto& v : variables) ::unsetenv(v.name);
}

std::filesystem::perms modeOf(const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
}

// The folders the application makes are its user's alone, whatever the
// process's file mask; those an earlier version made are closed at start;
// folders of the person's (the XDG roots) keep their rights.
TEST_F(BundleSettingsTest, TheApplicationsFoldersAreItsOwnersAlone) {
    constexpr auto kOwnerOnly = std::filesystem::perms::owner_all;
    mode_t mask = ::umask(022);
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        ::setenv(variable, (home() / "xdg").c_str(), 1);
    fnd::sandbox::resetHome();
    for (const auto& folder :
         {fnd::sandbox::documents(), fnd::sandbox::library(), fnd::sandbox::preferences(), fnd::sandbox::caches(),
          fnd::sandbox::logs(), fnd::sandbox::temporary(), fnd::sandbox::home()})
        EXPECT_EQ(modeOf(folder), kOwnerOnly) << folder;
    EXPECT_NE(modeOf(home() / "xdg"), kOwnerOnly) << "not ours";

    // A chosen home whose folders an older version made open to others.
    auto chosen = home() / "chosen";
    for (const char* folder : {"Documents", "Library/Preferences", "Library/Caches/images", "tmp"})
        std::filesystem::create_directories(chosen / folder);
    // And one the person made read-only, which stays so.
    std::filesystem::permissions(chosen / "tmp", std::filesystem::perms(0555));
    fnd::sandbox::setHome(chosen);
    fnd::sandbox::restrictAccess();
    for (const char* folder : {"", "Documents", "Library", "Library/Preferences", "Library/Caches"})
        EXPECT_EQ(modeOf(chosen / folder), kOwnerOnly) << folder;
    EXPECT_EQ(modeOf(chosen / "tmp"), std::filesystem::perms(0500));
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) ::unsetenv(variable);
    ::umask(mask);
}

// A private file's folder, when the write has to make it, is private too.
TEST_F(BundleSettingsTest, APrivateFileIsItsOwnersAloneAndSoIsTheFolderMadeForIt) {
    mode_t mask = ::umask(022);
    auto file = home() / "made" / "secret.json";
    ASSERT_TRUE(fnd::writeFileAtomically(file, "{}", /*ownerOnly=*/true));
    EXPECT_EQ(modeOf(file), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(modeOf(file.parent_path()), std::filesystem::perms::owner_all);
    ::umask(mask);
}

TEST_F(BundleSettingsTest, AtomicWritesReplaceWholeFilesAndReportFailure) {
    auto file = home() / "data.bin";
    ASSERT_TRUE(fnd::writeFileAtomically(file, "first"));
    ASSERT_TRUE(fnd::writeFileAtomically(file, "second"));
    EXPECT_EQ(fnd::readFile(file), "second");
    EXPECT_FALSE(fnd::writeFileAtomically("/proc/no-such-place/file", "x"));
    EXPECT_FALSE(fnd::readFile(home() / "missing"));
}

// An exit handler registered before the settings are first read runs after
// whatever was made then is destroyed: it stands for a worker thread that
// reads them while the exit is under way (a chat engine checking its host).
void readSettingsAtExit() {
    if (fnd::Settings::shared().value("net.plainHttpHosts").isNil()) std::_Exit(3);
    if (!fnd::Bundle::main().pathForResource("settings", "json")) std::_Exit(4);
}

constexpr int kPlannedExit = 7;  // not 0, 1 or 23 (tests/support/ChildRun.h)

TEST(SettingsExitChild, DISABLED_SettingsReadByAnExitHandler) {
    std::atexit(readSettingsAtExit);
    ASSERT_FALSE(fnd::Settings::shared().value("net.plainHttpHosts").isNil());
    std::exit(kPlannedExit);
}

TEST_F(BundleSettingsTest, SettingsAndResourcesStayReadableWhileTheProcessExits) {
    qd::test::ChildRun child = qd::test::runCaseInChild("SettingsExitChild.DISABLED_SettingsReadByAnExitHandler", {});
    ASSERT_NE(child.status, -1) << "the child did not start";
    ASSERT_TRUE(WIFEXITED(child.status)) << "the child ended by signal " << WTERMSIG(child.status) << ":\n"
                                         << child.output;
    EXPECT_EQ(WEXITSTATUS(child.status), kPlannedExit) << child.output;
}

}  // namespace
