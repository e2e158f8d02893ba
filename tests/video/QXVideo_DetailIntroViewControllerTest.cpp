// The intro panel on the manual clock: it covers the detail table's frame
// over every other view, opens at its first line, slides down by its height
// when closed and goes once the slide is over; an empty description opens
// and closes the same.
#include <gtest/gtest.h>

#include "tests/video/VideoDetailTestSupport.h"
#include "video/QXVideo_DetailIntroViewController.h"

namespace {

// host() pushes a plain controller and gives its view a 320 by 200 subview. The panel then has an
// existing view to go above.
class QXVideo_DetailIntroViewControllerTest : public qd::test::VideoDetailTest {
protected:
    std::shared_ptr<ui::ViewController> host() {
        auto screen = std::make_shared<ui::ViewController>();
        navigation->pushViewController(screen, false);
        // The clock moves 0.5 s so the push is done before the subview is added.
        advance(0.5);
        screen->view()->addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, 320, 200}));
        return screen;
    }
};

TEST_F(QXVideo_DetailIntroViewControllerTest, SlidesOverTheTableOpensAtTheTopAndSlidesAway) {
    std::string longText;
    // Sixty repetitions give a text far taller than the panel. The second case checks that an
    // empty description takes the same path.
    for (int i = 0; i < 60; ++i) longText += "逻辑填空考查词语辨析与语境理解，先看语境，再辨词义，最后核对搭配。";
    struct Case {
        const char* name;
        std::string intro;
    } cases[] = {{"long", longText}, {"empty", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = host();
        auto video =
            QXJsonModel::modelWithDictionary<QXVideoModel>(fnd::Value(fnd::Dictionary{{"videoIntro", c.intro}}));
        auto panel = QXVideo_DetailIntroViewController::newThis<QXVideo_DetailIntroViewController>();
        ASSERT_TRUE(panel);
        panel->setVideoModel(video);
        // The frame the panel must cover: top at y 230, height 338, so its bottom edge is at 568.
        const ui::Rect tableFrame{0, 230, 320, 338};
        panel->showInController(screen, tableFrame);
        EXPECT_EQ(panel->view()->frame(), tableFrame);
        EXPECT_EQ(screen->view()->subviews().back(), panel->view()) << "above every other view";
        EXPECT_EQ(panel->parentViewController(), screen);

        auto text = panel->textView.lock();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), c.intro);
        // Scrolls 200 down only when the content is taller than 300, so the empty case stays at 0.
        // 0.05 s later the panel must show its first line.
        text->setContentOffset({0, text->contentSize().height > 300 ? 200.0 : 0.0});
        advance(0.05);
        EXPECT_EQ(text->contentOffset().y, 0) << "opens at its first line";

        panel->onDismiss(nullptr);
        // Closing moves the frame down by its own height at once: 230 + 338 = 568.
        EXPECT_EQ(panel->view()->frame(), (ui::Rect{0, 568, 320, 338})) << "slides down by its height";
        // 0.2 s into the slide the view is still attached.
        advance(0.2);
        EXPECT_TRUE(panel->view()->superview()) << "still sliding";
        // By 0.3 s the slide is over; draining the main queue lets the removal from view and
        // parent run.
        advance(0.1);
        drainMainQueue();
        EXPECT_FALSE(panel->view()->superview());
        EXPECT_FALSE(panel->parentViewController());
        (void)navigation->popToRootViewControllerAnimated(false);
        advance(0.5);
    }
}

}  // namespace
