// The launch advertisement's skip countdown on the manual clock, the welcome
// view's layout, and the picture-size helper against a loopback server.
#include <gtest/gtest.h>

#include "core/UQTimer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"
#include "shell/QXAdvertisementViewController.h"
#include "shell/YVImgViewSize.h"
#include "shell/YVWelcomeView.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Presents the advertisement over a plain root controller in a visible window, so presented()
// tells whether it is still up; callbacks counts how often its dismiss callback runs.
class LaunchAdvertisementTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        window = std::make_shared<ui::Window>();
        window->setRootViewController(std::make_shared<ui::ViewController>());
        window->makeKeyAndVisible();
        advertisement = std::make_shared<QXAdvertisementViewController>();
        advertisement->dismissCallback([this] { ++callbacks; });
        window->rootViewController()->presentViewController(advertisement, false);
        // Settles presentation before the skip button's weak reference is locked; the ASSERT stops
        // the case in SetUp if no button is there.
        driver.settle();
        skip = advertisement->_mpSkipBtn.lock();
        ASSERT_TRUE(skip);
    }
    void TearDown() override {
        // Stops every UQTimer so that a countdown left running by a case that ends early cannot
        // tick into the next case.
        UQTimer::allTimerStop();
        PlatformTest::TearDown();
    }
    // Gives an empty string when the button has no Normal title, so the comparison fails instead
    // of reading an empty optional.
    std::string skipTitle() const { return skip->titleForState(ui::ControlState::Normal).value_or(""); }
    bool presented() const { return window->rootViewController()->presentedViewController() != nullptr; }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<QXAdvertisementViewController> advertisement;
    std::shared_ptr<ui::Button> skip;
    ui::Driver driver;
    int callbacks = 0;
};

TEST_F(LaunchAdvertisementTest, CountsDownOnTheSkipButtonAndClosesItselfAfterFiveSeconds) {
    EXPECT_EQ(skipTitle(), "跳过") << "the nib's title before the first tick";
    EXPECT_TRUE(advertisement->_mpAdvertisementImageView.lock()->image());
    // Each one-second step lowers the number in the title by one: 4 after the first second, down
    // to 1 after the fourth, with the screen still presented at each.
    for (int left = 4; left >= 1; --left) {
        driver.step(1.0);
        EXPECT_EQ(skipTitle(), "跳过" + std::to_string(left));
        EXPECT_TRUE(presented()) << left;
    }
    // The fifth tick falls between 4.99 and 5.01 seconds: after 0.99 more seconds the screen is
    // still up, and after 0.02 more it shows 0 and has closed.
    driver.step(0.99);
    EXPECT_TRUE(presented());
    driver.step(0.02);
    EXPECT_EQ(skipTitle(), "跳过0");
    EXPECT_FALSE(presented());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(UQTimer::timerMapCount(), 0u) << "leaving the screen stops the timer";
}

// After two ticks the title shows 3. A tap closes the screen at once with one callback, and ten
// more seconds change neither the title nor the count.
TEST_F(LaunchAdvertisementTest, SkipClosesAtOnceAndNoLaterTickFollows) {
    driver.step(2.0);
    EXPECT_EQ(skipTitle(), "跳过3");
    ASSERT_TRUE(driver.tap(skip));
    EXPECT_FALSE(presented());
    EXPECT_EQ(callbacks, 1);
    driver.step(10);
    EXPECT_EQ(skipTitle(), "跳过3");
    EXPECT_EQ(callbacks, 1);
}

TEST_F(LaunchAdvertisementTest, KeepsCountingWhileThePersonDrags) {
    // A Tracking mode pushed on the main run loop stands for a drag; two ticks still land within
    // 2.01 seconds, so the countdown also runs in that mode.
    fnd::RunLoop::main().pushMode(fnd::RunLoopMode::Tracking);
    driver.step(2.01);
    fnd::RunLoop::main().popMode();
    EXPECT_EQ(skipTitle(), "跳过3");
}

TEST(WelcomeViewTest, HoldsThePictureTheSkipButtonAndTheSecondsInsideItsImage) {
    auto welcome = YVWelcomeView::initWithFrame({0, 0, 320, 568});
    EXPECT_EQ(welcome->imageView->frame(), (ui::Rect{0, 0, 320, 568}));
    EXPECT_EQ(welcome->btn->frame(), (ui::Rect{230, 30, 70, 37}));
    EXPECT_EQ(welcome->btn->autoresizingMask, 0x33u);
    EXPECT_TRUE(welcome->btn->imageForState(ui::ControlState::Normal));
    EXPECT_EQ(welcome->timerLable->text(), "5");
    EXPECT_EQ(welcome->timerLable->frame(), (ui::Rect{48, 0, 21, 37}));
    // The seconds label sits inside the button's image view, not directly in the welcome view.
    EXPECT_EQ(welcome->timerLable->superview(), welcome->btn->imageView());
    // Only the picture and the button are direct subviews, in that order.
    EXPECT_EQ(welcome->subviews(), (std::vector<ui::ViewPtr>{welcome->imageView, welcome->btn}));
}

TEST(PictureSizeTest, WidePicturesAreFittedToThreeHundredPoints) {
    // 600x400 is wider than 300, so both sides are halved to 300x200, keeping the ratio. 200x100
    // and 300x50 are no wider than 300 and come back unchanged.
    EXPECT_EQ(YVImgViewSize::fittedSize({600, 400}), (ui::Size{300, 200}));
    EXPECT_EQ(YVImgViewSize::fittedSize({200, 100}), (ui::Size{200, 100}));
    EXPECT_EQ(YVImgViewSize::fittedSize({300, 50}), (ui::Size{300, 50}));
}

class PictureSizeFetchTest : public qd::test::PlatformTest {};

TEST_F(PictureSizeFetchTest, FetchesThePictureAndGivesNothingForAFailure) {
    qd::test::LoopbackHttpServer server;
    auto png = ui::Image::imageWithColor(ui::Color::whiteColor(), {600, 400})->pngData();
    qd::test::LoopbackHttpServer::Reply reply;
    reply.contentType = "image/png";
    reply.body.assign(png.begin(), png.end());
    server.setReply("/wide.png", reply);
    // The loopback server serves a 600x400 PNG at this path, and the fetched size comes back
    // fitted like fittedSize. A path with no reply gives a zero size.
    EXPECT_EQ(YVImgViewSize::getImageSizeWithURL(server.urlFor("/wide.png")), (ui::Size{300, 200}));
    EXPECT_EQ(YVImgViewSize::getImageSizeWithURL(server.urlFor("/missing.png")), (ui::Size{0, 0}));
}

}  // namespace
