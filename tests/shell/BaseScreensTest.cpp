/*
 * Checks the shared screen base classes against the storyboards in tests/shell/resources. newThis
 * builds a screen from its storyboard scene and runs its _init once, or gives null when there is
 * no scene. Text and loading overlays are added to the screen's view and removed by timeout or by
 * hiding. Table screens turn selection clearing back on when their view loads. The fixture swaps
 * the main bundle's resources path in SetUp and restores it in TearDown, so other tests keep the
 * real resources.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/ui/ProgressHUD.h"
#include "shell/QXUTableViewController.h"
#include "shell/QXUViewController.h"
#include "tests/support/TestEnvironment.h"

// Screens of the test storyboards: one named with a prefix, one without.
class QXUserCenter_QAViewController : public QXUViewController {
public:
    int initCalls = 0;
    // Counts calls so the test can show that newThis runs the set-up exactly once.
    void _init() override { ++initCalls; }
};
class QXPlain : public QXUViewController {};
QD_REGISTER_SCREEN(QXUserCenter_QAViewController);
QD_REGISTER_SCREEN(QXPlain);

namespace {

class BaseScreensTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Saved before the swap so TearDown can put it back.
        original_ = fnd::Bundle::main().resourcesPath();
        fnd::Bundle::main().setResourcesPath(std::filesystem::path(QD_SOURCE_DIR) / "tests/shell/resources");
    }
    void TearDown() override {
        fnd::Bundle::main().setResourcesPath(original_);
        PlatformTest::TearDown();
    }
    std::filesystem::path original_;
};

TEST_F(BaseScreensTest, NewThisTakesTheStoryboardFromTheClassNamePrefix) {
    auto screen = QXUViewController::newThis<QXUserCenter_QAViewController>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title, "常见问题");
    EXPECT_EQ(screen->initCalls, 1);
    auto plain = QXUViewController::newThis<QXPlain>();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->title, "plain");
}

TEST_F(BaseScreensTest, NewThisGivesNothingWhenTheSceneIsMissing) {
    // The base class has no scene in the test storyboards, so newThis gives null instead of a
    // screen.
    EXPECT_EQ(QXUViewController::newThis<QXUViewController>(), nullptr);
}

struct Overlays {
    std::shared_ptr<QXUViewController> screen = std::make_shared<QXUViewController>();
    std::vector<std::shared_ptr<ui::ProgressHUD>> huds() { return ui::ProgressHUD::allHUDsForView(screen->view()); }
};

TEST_F(BaseScreensTest, TextOverlaysCarryTheirTextInTheRightLabelAndHideAfterTwoSeconds) {
    Overlays o;
    o.screen->showHUDWithText("请求失败");
    ASSERT_EQ(o.huds().size(), 1u);
    // With one argument the text goes to the details label and the main label stays empty.
    EXPECT_EQ(o.huds()[0]->labelText(), "");
    EXPECT_EQ(o.huds()[0]->detailsLabelText(), "请求失败");
    o.screen->showHUDWithText("标题", "详情");
    EXPECT_EQ(o.huds()[1]->labelText(), "标题");
    EXPECT_EQ(o.huds()[1]->detailsLabelText(), "详情");
    // Both overlays were shown at the same manual time. At 1.9 s both remain, and at 2.1 s both
    // have timed out.
    advance(1.9);
    EXPECT_EQ(o.huds().size(), 2u);
    advance(0.2);
    EXPECT_TRUE(o.huds().empty());
}

TEST_F(BaseScreensTest, HidingRemovesEveryOverlayOfTheScreen) {
    Overlays o;
    o.screen->showHUDIndeterminate();
    o.screen->showHUDIndeterminate();
    o.screen->showHUDWithText("还在倒计时", 5.0f);
    ASSERT_EQ(o.huds().size(), 3u);
    EXPECT_EQ(o.huds()[0]->labelText(), "正在加载...");
    o.screen->hideHUDIndeterminate();
    EXPECT_TRUE(o.huds().empty());
    advance(10);  // the removed text overlay's timer does nothing more
    EXPECT_TRUE(o.huds().empty());
}

TEST_F(BaseScreensTest, TableScreensClearTheSelectionWhenTheyComeBack) {
    auto table = std::make_shared<QXUTableViewController>();
    // Switched off first so the later check shows that loading the view turns it back on.
    table->clearsSelectionOnViewWillAppear = false;
    table->loadViewIfNeeded();
    EXPECT_TRUE(table->clearsSelectionOnViewWillAppear);
}

}  // namespace
