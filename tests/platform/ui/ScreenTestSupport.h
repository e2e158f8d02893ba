// Shared by the screen-layer tests: a fixture whose resources folder is
// this folder's resources/ (test storyboards and nibs), a journal of
// lifecycle callbacks, and a screen that writes its callbacks into it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {

// A single list held in a function-local static, so every RecordingScreen and every test share it.
// ScreenTest::SetUp clears it, so entries never carry over between tests run through that fixture.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

// Takes what the journal holds and empties it.
inline std::vector<std::string> takeJournal() {
    // A moved-from vector is valid but in an unspecified state, so the explicit clear is what
    // guarantees that the next note starts from empty.
    auto entries = std::move(journal());
    journal().clear();
    return entries;
}

class RecordingScreen : public ui::ViewController {
public:
    std::string name = "screen";

    void viewDidLoad() override { note("viewDidLoad"); }
    void viewWillAppear(bool) override { note("viewWillAppear"); }
    void viewDidAppear(bool) override { note("viewDidAppear"); }
    void viewWillDisappear(bool) override { note("viewWillDisappear"); }
    void viewDidDisappear(bool) override { note("viewDidDisappear"); }
    void willMoveToParentViewController(const std::shared_ptr<ui::ViewController>& parent) override {
        // A null parent means the screen is being removed from its container. It gets its own tag
        // so a test can tell an add from a remove.
        note(parent ? "willMoveToParent" : "willMoveToParent(nil)");
    }
    void didMoveToParentViewController(const std::shared_ptr<ui::ViewController>& parent) override {
        note(parent ? "didMoveToParent" : "didMoveToParent(nil)");
    }

    static std::shared_ptr<RecordingScreen> named(std::string name) {
        auto screen = std::make_shared<RecordingScreen>();
        screen->name = std::move(name);
        return screen;
    }

protected:
    // Entries read as name.callback; for example, a screen named "child" loading its view adds
    // "child.viewDidLoad".
    void note(const std::string& what) { journal().push_back(name + "." + what); }
};

class ScreenTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The bundle's previous resources path is saved here and restored in TearDown, so one
        // test's resources folder does not outlive that test.
        saved_ = fnd::Bundle::main().resourcesPath();
        useResources(std::filesystem::path(QD_SOURCE_DIR) / "tests/platform/ui/resources");
        journal().clear();
    }
    void TearDown() override {
        useResources(saved_);
        PlatformTest::TearDown();
    }
    // A key, visible window with the screen as its root, settled.
    static std::shared_ptr<ui::Window> showInWindow(const std::shared_ptr<ui::ViewController>& root) {
        auto window = std::make_shared<ui::Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        settleRunLoop();
        return window;
    }
    static void settleRunLoop() {
        // Drains the main run loop again for as long as drain returns true, so work queued by
        // earlier work also runs before the test looks.
        while (fnd::RunLoop::main().drain()) {}
    }
    static void useResources(const std::filesystem::path& folder) {
        fnd::Bundle::main().setResourcesPath(folder);
        // Both caches are cleared after the path changes, so storyboards and nibs loaded from the
        // previous folder are not served again.
        ui::Storyboard::clearCache();
        ui::Nib::clearCache();
    }

private:
    std::filesystem::path saved_;
};

}  // namespace qd::test
