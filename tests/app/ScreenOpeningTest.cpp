// Opening screens: every scene of every interface description the
// application ships is made as its class with its view built (a renamed or
// unlinked class, a broken outlet or a scene lost when a description is
// edited fails here, not on a tap that silently does nothing), and a miss of
// the one opening helper is logged and shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "account/YVEditViewController.h"
#include "account/YVLoginViewController.h"
#include "core/ScreenFactory.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Storyboard.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

struct SceneEntry {
    std::string storyboard;
    std::string file;
    std::string identifier;
    std::string className;
};

// The scenes as the files write them, read apart from the loader so a scene
// the loader dropped is still asked for.
std::vector<SceneEntry> shippedScenes() {
    std::vector<SceneEntry> scenes;
    auto folder = fnd::Bundle::main().resourcesPath() / "storyboards";
    std::vector<std::pair<std::string, fs::path>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        auto relative = fs::relative(entry.path(), folder);
        // "Main.json" and "Main/account.json" are both parts of "Main".
        std::string storyboard = relative.begin()->stem().string();
        files.emplace_back(storyboard, entry.path());
    }
    for (const auto& [storyboard, path] : files) {
        auto text = fnd::readFile(path.string());
        EXPECT_TRUE(text) << path;
        if (!text) continue;
        auto description = fnd::json::parse(*text);
        for (const auto& scene : description["scenes"].array()) {
            scenes.push_back(
                {storyboard, path.filename().string(), scene["id"].stringValue(), scene["class"].stringValue()});
        }
    }
    return scenes;
}

class ScreenOpeningTest : public qd::test::PlatformTest {};

TEST_F(ScreenOpeningTest, EverySceneOfEveryStoryboardIsMadeAsItsClassWithItsView) {
    auto scenes = shippedScenes();
    std::set<std::string> storyboards;
    for (const auto& scene : scenes) storyboards.insert(scene.storyboard);
    // Every storyboard the application opens by name, Main in its parts among them.
    for (const char* name : {"Main", "QXMain", "QXLive", "QXSearch", "QXSystemMsgMain", "QXUserAccountSecurity",
                             "QXUserCenter", "QXVideo"}) {
        EXPECT_TRUE(storyboards.count(name)) << name;
    }
    EXPECT_GE(std::count_if(scenes.begin(), scenes.end(), [](const auto& s) { return s.storyboard == "Main"; }), 42);

    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene.storyboard + " " + scene.file + " " + scene.identifier);
        auto screen = screens::instantiate(scene.storyboard, scene.identifier);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->className(), scene.className);
        // The scene's own view tree, outlets, actions and segue buttons, without the screen's own code.
        ASSERT_TRUE(screen->storyboard());
        screen->storyboard()->loadSceneView(*screen);
        EXPECT_EQ(screen->isViewLoaded(), screen->sceneDescription()->hasView);
    }
}

TEST_F(ScreenOpeningTest, EveryNibLoadsWithItsOwnerClass) {
    auto folder = fnd::Bundle::main().resourcesPath() / "nibs";
    int loaded = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        auto text = fnd::readFile(entry.path().string());
        ASSERT_TRUE(text);
        auto description = fnd::json::parse(*text);
        fnd::Value ownerClass = description["owner"];
        fnd::ObjectPtr owner;
        if (ownerClass.isText()) {
            owner = fnd::ClassRegistry::shared().create(ownerClass.text());
            ASSERT_TRUE(owner) << ownerClass.text();
        }
        EXPECT_FALSE(ui::Nib::loadNibNamed(name, owner).empty());
        ++loaded;
    }
    EXPECT_GE(loaded, 9);
}

std::vector<std::string>& errorLines() {
    static std::vector<std::string> lines;
    return lines;
}

class ScreenMissTest : public qd::test::LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        errorLines().clear();
        fnd::setLogSink([](std::string_view line) { errorLines().emplace_back(line); });
    }
    void TearDown() override {
        fnd::setLogSink(nullptr);
        LoginFlowTest::TearDown();
    }
};

TEST_F(ScreenMissTest, AMissGivesNothingAndIsLoggedAndShown) {
    struct Miss {
        const char* what;
        std::function<bool()> open;  // true when something was made
        const char* logged;          // a part of the error line naming what was asked for
    } misses[] = {
        {"no storyboard", [] { return screens::instantiate("NoSuchStoryboard", "X") != nullptr; }, "NoSuchStoryboard"},
        {"no scene", [] { return screens::instantiate("Main", "NoSuchScene") != nullptr; }, "NoSuchScene"},
        {"a scene of another class",
         [] { return screens::instantiate<YVLoginViewController>("Main", "YVEditViewController") != nullptr; },
         "YVEditViewController"},
        {"a class not linked in", [] { return screens::instantiateClass("NoSuchScreenClass") != nullptr; },
         "NoSuchScreenClass"},
        {"a class that is no screen", [] { return screens::instantiateClass("QXUserLoginProxy") != nullptr; },
         "QXUserLoginProxy"},
    };
    for (const auto& miss : misses) {
        SCOPED_TRACE(miss.what);
        errorLines().clear();
        EXPECT_FALSE(miss.open());
        ASSERT_FALSE(errorLines().empty());
        EXPECT_NE(errorLines().back().find(miss.logged), std::string::npos) << errorLines().back();
        driver.step(0.3);
        EXPECT_TRUE(driver.viewWithText(screens::kMissMessage));
        // The toast goes in its time; the next miss shows its own.
        for (int i = 0; i < 20 && driver.viewWithText(screens::kMissMessage); ++i) driver.step(0.5);
        ASSERT_FALSE(driver.viewWithText(screens::kMissMessage));
    }
}

TEST_F(ScreenMissTest, AHitIsTypedAndPushedWithoutAWord) {
    auto edit = screens::instantiate<YVEditViewController>("Main", "YVEditViewController");
    ASSERT_TRUE(edit);
    auto pushed = screens::pushScene<YVLoginViewController>(*top(), "Main", "YVLoginViewController", false);
    driver.step(1);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(top(), pushed);
    EXPECT_FALSE(driver.viewWithText(screens::kMissMessage));
    for (const auto& line : errorLines()) EXPECT_EQ(line.find("cannot be opened"), std::string::npos) << line;
}

}  // namespace
