#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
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

TEST_F(BundleSettingsTest, AtomicWritesReplaceWholeFilesAndReportFailure) {
    auto file = home() / "data.bin";
    ASSERT_TRUE(fnd::writeFileAtomically(file, "first"));
    ASSERT_TRUE(fnd::writeFileAtomically(file, "second"));
    EXPECT_EQ(fnd::readFile(file), "second");
    EXPECT_FALSE(fnd::writeFileAtomically("/proc/no-such-place/file", "x"));
    EXPECT_FALSE(fnd::readFile(home() / "missing"));
}

}  // namespace
