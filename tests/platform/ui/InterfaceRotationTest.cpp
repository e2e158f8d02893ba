// The device turn: "setOrientation:" turns the interface when the top
// screen allows it; the screen, the windows and every visible screen follow.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TransitionCoordinator.h"
#include "tests/platform/ui/ScreenTestSupport.h"

namespace {

using qd::test::journal;
using qd::test::takeJournal;

// A RecordingScreen whose rotation hooks the tests can set to allow or refuse a turn. It notes
// each rotation callback in the shared journal, where entries read "name.text" as the expected
// lists show.
class TurningScreen : public qd::test::RecordingScreen {
public:
    // Both hooks default to allowing the turn to landscape.
    bool autorotates = true;
    ui::InterfaceOrientationMask::Mask orientations = ui::InterfaceOrientationMask::AllButUpsideDown;

    bool shouldAutorotate() override { return autorotates; }
    ui::InterfaceOrientationMask::Mask supportedInterfaceOrientations() override { return orientations; }
    void viewWillTransitionToSize(ui::Size size,
                                  const std::shared_ptr<ui::TransitionCoordinator>& coordinator) override {
        // Notes the size to come next to the view's current width. This shows that the callback
        // arrives before the view is laid out anew.
        note("size " + std::to_string(int(size.width)) + " from " + std::to_string(int(view()->bounds().size.width)));
        // The alongside block notes the width at the moment it runs. The completion only notes, so
        // the journal shows when each block fires.
        coordinator->animateAlongsideTransition(
            [this] { note("alongside " + std::to_string(int(view()->bounds().size.width))); },
            [this] { note("completed"); });
    }
    void willAnimateRotationToInterfaceOrientation(long orientation, double duration) override {
        // The duration is cut to three characters, so 0.300000 becomes "0.3".
        note("turn " + std::to_string(orientation) + " " + std::to_string(duration).substr(0, 3) + " " +
             std::to_string(int(view()->bounds().size.width)));
    }
    static std::shared_ptr<TurningScreen> named(std::string name) {
        auto screen = std::make_shared<TurningScreen>();
        screen->name = std::move(name);
        return screen;
    }
};

class InterfaceRotationTest : public qd::test::ScreenTest {
protected:
    // The device is reset before the window is hidden, so the next test starts in portrait.
    void TearDown() override {
        ui::Device::currentDevice().reset();
        if (window) window->setHidden(true);
        window.reset();
        ScreenTest::TearDown();
    }
    std::shared_ptr<ui::Window> window;
};

TEST_F(InterfaceRotationTest, TheDeviceAnswersOnlySetOrientation) {
    auto& device = ui::Device::currentDevice();
    // Only the selector with the colon is answered. The one without it and the notification
    // selector are not.
    EXPECT_TRUE(device.respondsToSelector("setOrientation:"));
    EXPECT_FALSE(device.respondsToSelector("setOrientation"));
    EXPECT_FALSE(device.respondsToSelector("beginGeneratingDeviceOrientationNotifications"));
}

TEST_F(InterfaceRotationTest, TurnsTheScreenTheWindowAndEveryVisibleScreen) {
    auto top = TurningScreen::named("top");
    auto embedded = TurningScreen::named("embedded");
    auto hidden = TurningScreen::named("below");
    // "below" is the navigation root covered by "top". "embedded" is a child of top whose view is
    // inside top's, so both top and embedded are visible.
    auto navigation = ui::NavigationController::withRootViewController(hidden);
    navigation->pushViewController(top, false);
    top->addChildViewController(embedded);
    top->view()->addSubview(embedded->view());
    window = showInWindow(navigation);
    takeJournal();

    ui::Device::currentDevice().setOrientation(ui::DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(ui::Screen::mainScreen().bounds().size, (ui::Size{568, 320}));
    EXPECT_EQ(window->frame().size, (ui::Size{568, 320}));
    EXPECT_EQ(ui::InterfaceRotation::current(), ui::InterfaceOrientation::LandscapeRight);
    // Portrait 320 × 568 turns to 568 × 320. embedded's alongside block still reads 320 because
    // its own frame is not resized by the turn, while top's view is.
    EXPECT_EQ(takeJournal(),
              (std::vector<std::string>{"top.size 568 from 320", "embedded.size 568 from 320", "top.alongside 568",
                                        "embedded.alongside 320", "top.turn 3 0.3 568", "embedded.turn 3 0.3 320"}))
        << "each visible screen hears the size to come, lays out alongside at its new size, then hears the turn; "
           "the screen under the top one hears nothing";
    // Advancing by the 0.3 the turn callback was given ends the turn and runs both completion
    // blocks.
    advance(0.3);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"top.completed", "embedded.completed"}))
        << "the completions when the turn has ended";

    ui::Device::currentDevice().setOrientation(ui::DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(takeJournal().empty()) << "already turned";

    // Turning back gives the same six entries as before: size, alongside and turn for each of the
    // two screens. The completions wait for the next advance.
    ui::Device::currentDevice().setOrientation(ui::DeviceOrientation::Portrait);
    EXPECT_EQ(ui::Screen::mainScreen().bounds().size, (ui::Size{320, 568}));
    EXPECT_EQ(takeJournal().size(), 6u);
}

TEST_F(InterfaceRotationTest, TheTopScreensHooksCanRefuseTheTurn) {
    struct Case {
        const char* name;
        bool autorotates;
        ui::InterfaceOrientationMask::Mask orientations;
        bool turns;
    };
    const Case cases[] = {
        {"allowed", true, ui::InterfaceOrientationMask::AllButUpsideDown, true},
        {"no autorotation", false, ui::InterfaceOrientationMask::AllButUpsideDown, false},
        {"portrait only", true, ui::InterfaceOrientationMask::Portrait, false},
        {"the other landscape only", true, ui::InterfaceOrientationMask::LandscapeLeft, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto top = TurningScreen::named("top");
        top->autorotates = c.autorotates;
        top->orientations = c.orientations;
        window = showInWindow(ui::NavigationController::withRootViewController(top));
        takeJournal();
        ui::Device::currentDevice().setOrientation(ui::DeviceOrientation::LandscapeLeft);
        EXPECT_EQ(ui::Screen::mainScreen().bounds().size.width, c.turns ? 568 : 320);
        // Only the top screen is visible, so an allowed turn gives three entries and a refused one
        // gives none.
        EXPECT_EQ(takeJournal().size(), c.turns ? 3u : 0u) << "size, alongside, turn";
        // Each round resets the device and hides its window, so the next case starts in portrait
        // with only its own window shown.
        ui::Device::currentDevice().reset();
        window->setHidden(true);
    }
}

}  // namespace
