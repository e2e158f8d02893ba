// The busy boxes on views: one of each kind per view, their layout, the fade
// in and out on the run loop's clock, and the animated box's updates.
#include "shell/UIViewActivityAdditions.h"

#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace {

class UIViewActivityAdditionsTest : public qd::test::PlatformTest {
protected:
    // Only direct subviews that cast to T are collected, in subview order. Deeper descendants are
    // not searched.
    template <class T>
    static std::vector<std::shared_ptr<T>> subviewsOf(const ui::ViewPtr& view) {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& sub : view->subviews())
            if (auto typed = std::dynamic_pointer_cast<T>(sub)) found.push_back(typed);
        return found;
    }
    // Each image is a solid 120×90 whose whiteness steps by 0.1 per index, so the frames differ.
    static std::vector<ui::ImagePtr> frames(int count) {
        std::vector<ui::ImagePtr> images;
        for (int i = 0; i < count; ++i)
            images.push_back(ui::Image::imageWithColor(ui::Color::white(i / 10.0), {120, 90}));
        return images;
    }

    // This 320×480 view is in no window and is the target of most boxes.
    ui::ViewPtr covered = std::make_shared<ui::View>(ui::Rect{{0, 0}, {320, 480}});
    // This is a reference to the shared style, so any change made through shared() shows here too.
    const ui::ToastStyle& style = ui::ToastStyle::shared();
};

TEST_F(UIViewActivityAdditionsTest, TheLoadingBoxIsShownOncePerViewAndFadesAwayOnHide) {
    // The second call, with other text, is ignored: one box stays and keeps the first text.
    makeLoadingActivity(covered, std::string("加载中..."));
    makeLoadingActivity(covered, std::string("第二次"));
    ASSERT_EQ(covered->subviews().size(), 1u);
    auto box = loadingActivityOfView(covered);
    ASSERT_EQ(box, covered->subviews()[0]);
    // The 90×90 box is centred in 320×480: (320 − 90) / 2 = 115 and (480 − 90) / 2 = 195.
    EXPECT_EQ(box->frame(), (ui::Rect{{115, 195}, {90, 90}}));
    EXPECT_EQ(box->layer().cornerRadius(), style.cornerRadius);
    auto spinners = subviewsOf<ui::ActivityIndicatorView>(box);
    ASSERT_EQ(spinners.size(), 1u);
    EXPECT_TRUE(spinners[0]->isAnimating());
    // The spinner sits at the box's horizontal middle (45) and at 36, which is 0.4 of the 90-point
    // height.
    EXPECT_EQ(spinners[0]->center(), (ui::Point{45, 36}));
    auto labels = subviewsOf<ui::Label>(box);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text(), "加载中...");
    const double height = labels[0]->frame().size.height;
    EXPECT_GT(height, 0);
    // The label's centre sits 0.8 of its own height above the box's bottom edge. For example, a
    // 20-point label is centred at y 74.
    EXPECT_DOUBLE_EQ(labels[0]->center().y, 90 - 0.8 * height);
    EXPECT_EQ(labels[0]->frame().size.width, 90);

    // Hiding drops alpha to 0 at once, but removal waits fadeDuration on the clock that advance
    // drives.
    hideLoadingActivity(covered);
    // Still remembered while it fades, so a new request meanwhile is ignored.
    makeLoadingActivity(covered, std::nullopt);
    EXPECT_EQ(loadingActivityOfView(covered), box);
    EXPECT_EQ(box->alpha(), 0.0);
    advance(style.fadeDuration);
    // After the fade, the box is gone and the lookup is empty, so the second hide below has
    // nothing to act on.
    EXPECT_TRUE(covered->subviews().empty());
    EXPECT_FALSE(loadingActivityOfView(covered));
    hideLoadingActivity(covered);  // nothing to hide

    // With no text, the box is made without a label.
    makeLoadingActivity(covered, std::nullopt);
    auto bare = loadingActivityOfView(covered);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(subviewsOf<ui::Label>(bare).empty());
}

TEST_F(UIViewActivityAdditionsTest, ALongTextIsCutToTheViewsShareOfHeight) {
    auto small = std::make_shared<ui::View>(ui::Rect{{0, 0}, {320, 60}});
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "正在加载课程资料";
    // The shared style is copied because the test changes it, and it is restored at the end for
    // later tests.
    auto saved = style;
    // With no line limit, the label grows until it reaches the cap of 60 × maxHeightPercentage.
    // The overflow is cut at the tail.
    ui::ToastStyle::shared().titleNumberOfLines = 0;
    makeLoadingActivity(small, longText);
    auto label = subviewsOf<ui::Label>(loadingActivityOfView(small)).at(0);
    EXPECT_DOUBLE_EQ(label->frame().size.height, 60 * style.maxHeightPercentage);
    EXPECT_EQ(label->lineBreakMode(), ui::LineBreakMode::TruncatingTail);
    ui::ToastStyle::shared() = saved;
}

TEST_F(UIViewActivityAdditionsTest, TheAnimatedBoxPlaysItsImagesAndAskingAgainOnlyChangesTheText) {
    auto box = makeActivityAnimation(covered, std::string("缓冲中"), frames(3));
    ASSERT_TRUE(box);
    // The 140×100 box is centred: (320 − 140) / 2 = 90 and (480 − 100) / 2 = 190.
    EXPECT_EQ(box->frame(), (ui::Rect{{90, 190}, {140, 100}}));
    EXPECT_EQ(box->alpha(), 1.0);  // no fade
    auto images = subviewsOf<ui::ImageView>(box);
    ASSERT_EQ(images.size(), 1u);
    // The 120×90 image is inset 10 points on each side of the 140-wide box.
    EXPECT_EQ(images[0]->frame(), (ui::Rect{{10, 0}, {120, 90}}));
    EXPECT_TRUE(images[0]->isAnimating());
    EXPECT_EQ(images[0]->animationDuration, 0.6);
    EXPECT_EQ(images[0]->animationRepeatCount, 0);

    // The player's view grew taller: the same box, new text, centred again.
    covered->setFrame({{0, 0}, {320, 600}});
    // Asking again returns the same box and swaps only the label text. It recentres on the taller
    // view at (160, 300). The three original images stay, and the single new frame is unused.
    auto again = makeActivityAnimation(covered, std::string("加载中"), frames(1));
    EXPECT_EQ(again, box);
    EXPECT_EQ(subviewsOf<ui::Label>(box).at(0)->text(), "加载中");
    EXPECT_EQ(box->center(), (ui::Point{160, 300}));
    EXPECT_EQ(images[0]->animationImages.size(), 3u);
    EXPECT_EQ(covered->subviews().size(), 1u);

    // Unlike the loading box, the animation is removed at once with no fade, and its images stop.
    hideActivityAnimation(covered);
    EXPECT_TRUE(covered->subviews().empty());
    EXPECT_FALSE(images[0]->isAnimating());
    EXPECT_FALSE(activityAnimationOfView(covered));
    hideActivityAnimation(covered);

    // Made without text, asking again with one adds no label.
    auto plain = makeActivityAnimation(covered, std::nullopt, frames(2));
    makeActivityAnimation(covered, std::string("x"), frames(2));
    EXPECT_TRUE(subviewsOf<ui::Label>(plain).empty());
}

TEST_F(UIViewActivityAdditionsTest, TheTextBoxHoldsAToastBesideASpinnerOncePerView) {
    // The second call's texts are ignored.
    makeTextActivity(covered, "正在提交", "请稍候");
    makeTextActivity(covered, "again", "again");
    ASSERT_EQ(covered->subviews().size(), 1u);
    auto box = textActivityOfView(covered);
    ASSERT_TRUE(box);
    // The toast view comes first and the spinner second.
    ASSERT_EQ(box->subviews().size(), 2u);
    auto toast = box->subviews()[0];
    const double toastWidth = toast->frame().size.width;
    // The box size follows the toast's width. A 100-wide toast gives a 200×75 box centred on the
    // view at (160, 240).
    EXPECT_DOUBLE_EQ(box->frame().size.width, 2 * toastWidth);
    EXPECT_DOUBLE_EQ(box->frame().size.height, 0.75 * toastWidth);
    EXPECT_EQ(box->center(), (ui::Point{160, 240}));
    // The toast starts at 40% of the box width and the spinner is centred at a quarter, so the
    // spinner sits left of the toast.
    EXPECT_DOUBLE_EQ(toast->frame().origin.x, 0.4 * box->frame().size.width);
    auto spinner = std::dynamic_pointer_cast<ui::ActivityIndicatorView>(box->subviews()[1]);
    ASSERT_TRUE(spinner);
    EXPECT_DOUBLE_EQ(spinner->center().x, box->frame().size.width / 4);

    // The text box fades out like the loading box before it is removed.
    hideTextActivity(covered);
    advance(style.fadeDuration);
    EXPECT_TRUE(covered->subviews().empty());
    EXPECT_FALSE(textActivityOfView(covered));
}

TEST_F(UIViewActivityAdditionsTest, BoxesAndToastsStackOnTheViewWithoutKnowingOfEachOther) {
    makeLoadingActivity(covered, std::string("加载中..."));
    auto toast = ui::makeToast(covered, "请先登录", 1.0, ui::ToastPosition::Center);
    makeActivityAnimation(covered, std::nullopt, frames(1));
    ASSERT_EQ(covered->subviews().size(), 3u);
    // The toast is added between the two boxes, so it sits at index 1.
    EXPECT_EQ(covered->subviews()[1], toast);
    // Two fade durations plus the toast's one second remove only the toast. The boxes have no
    // timeout and remain.
    advance(style.fadeDuration + 1.0 + style.fadeDuration);
    EXPECT_EQ(covered->subviews().size(), 2u);
    EXPECT_TRUE(loadingActivityOfView(covered));
    EXPECT_TRUE(activityAnimationOfView(covered));
}

// Code without a screen lays its loading box over the navigation
// controller's view; the box belongs to the screen on top then. A screen
// pushed over that one (a login asked for meanwhile) takes its taps at once,
// the box shows again when its screen does, and goes when it leaves.
TEST_F(UIViewActivityAdditionsTest, ABoxOverTheNavigationBelongsToTheScreenOnTop) {
    // This screen has a 登录 button whose taps are counted, with its target bound through
    // self<Tappable>().
    class Tappable : public ui::ViewController {
    public:
        void viewDidLoad() override {
            button = std::make_shared<ui::Button>(ui::Rect{{20, 200}, {280, 44}});
            button->setTitle("登录", ui::ControlState::Normal);
            button->addTarget(self<Tappable>(), &Tappable::tapped, ui::ControlEvent::TouchUpInside);
            view()->addSubview(button);
        }
        void tapped() { ++taps; }
        std::shared_ptr<ui::Button> button;
        int taps = 0;
    };
    // The test holds its own reference to this screen so it can drop the last one after the pop.
    auto waiting = std::make_shared<ui::ViewController>();
    auto navigation = ui::NavigationController::withRootViewController(std::make_shared<ui::ViewController>());
    auto window = std::make_shared<ui::Window>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    navigation->pushViewController(waiting, false);
    advance(1);
    // The box is made after the push has settled, so it belongs to the waiting screen then on top.
    makeLoadingActivity(navigation->view(), std::string("加载中..."));
    auto box = loadingActivityOfView(navigation->view());
    ASSERT_TRUE(box);

    auto login = std::make_shared<Tappable>();
    navigation->pushViewController(login, false);
    advance(1);
    // With the login screen on top, the box is hidden and leaves the login's button reachable.
    EXPECT_TRUE(box->isHidden());
    ui::Driver driver;
    EXPECT_TRUE(driver.tap(login->button));
    EXPECT_EQ(login->taps, 1) << "the box over the screen below takes the login's taps";

    // Popping the login shows the waiting screen again, and the box with it.
    navigation->popViewControllerAnimated(false);
    advance(1);
    EXPECT_FALSE(box->isHidden()) << "its screen shows again, and waits";

    navigation->popViewControllerAnimated(false);
    // Once the waiting screen is popped and its last reference is dropped here, its box is removed
    // and forgotten.
    waiting.reset();
    advance(1);
    EXPECT_FALSE(loadingActivityOfView(navigation->view())) << "left behind by a screen that left";
    EXPECT_FALSE(box->superview());
}

}  // namespace
