/*
 * Tests alerts, action sheets and the alert controller by showing them over a recording root
 * screen and tapping through the test driver. One Answerer is the delegate of every alert and
 * sheet, and it turns each callback into a "tag:event:index" string, so cases compare the exact
 * order of callbacks. The cases cover button indices, stacked alerts, dismissal from code, the
 * layout of sheet buttons and when an alert controller runs its handler relative to its dismissal.
 */
#include "platform/ui/AlertView.h"
#include "platform/ui/BarItemView.h"

#include <gtest/gtest.h>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Driver.h"
#include "platform/ui/OverlayWindow.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ScreenTestSupport.h"

namespace qd::test {
namespace {

// Answers every alert and sheet, noting "tag:event:index".
class Answerer : public fnd::Object, public ui::AlertViewDelegate, public ui::ActionSheetDelegate {
public:
    std::vector<std::string> heard;
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alert, long index) override {
        note(alert->tag, "clicked", index);
    }
    void alertView_willDismissWithButtonIndex(const std::shared_ptr<ui::AlertView>& alert, long index) override {
        note(alert->tag, "willDismiss", index);
    }
    void alertView_didDismissWithButtonIndex(const std::shared_ptr<ui::AlertView>& alert, long index) override {
        note(alert->tag, "didDismiss", index);
    }
    void actionSheet_clickedButtonAtIndex(const std::shared_ptr<ui::ActionSheet>& sheet, long index) override {
        note(sheet->tag, "sheet", index);
    }

private:
    void note(long tag, const char* what, long index) {
        heard.push_back(std::to_string(tag) + ":" + what + ":" + std::to_string(index));
    }
};

class AlertViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The root is shown in a window before anything is presented, so alerts and sheets have a
        // screen to cover.
        root = RecordingScreen::named("root");
        window = showInWindow(root);
        answerer = std::make_shared<Answerer>();
    }

    std::shared_ptr<ui::AlertView> alert(long tag, std::string cancel, std::vector<std::string> others) {
        // Every alert shares the one answerer as delegate, so only the tag tells the alerts apart
        // in heard.
        auto made = ui::AlertView::make("Durel提醒", "确定删除么？", answerer, std::move(cancel), std::move(others));
        made->tag = tag;
        return made;
    }

    std::shared_ptr<RecordingScreen> root;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Answerer> answerer;
    ui::Driver driver;
};

TEST_F(AlertViewTest, CancelIsIndexZeroAndTheOthersFollow) {
    struct Case {
        std::string cancel;
        std::vector<std::string> others;
        std::string tapped;
        long index;
        long cancelIndex;
    };
    // A cancel title, when given, takes index 0 and the others follow from 1. With an empty cancel
    // title there is no cancel button: cancelButtonIndex is -1 and the first other button is 0.
    const Case cases[] = {
        {"取消", {"确定"}, "确定", 1, 0},
        {"取消", {"确定"}, "取消", 0, 0},
        {"取消", {"相册", "拍摄"}, "拍摄", 2, 0},
        {"", {"我知道了"}, "我知道了", 0, -1},
    };
    for (const auto& c : cases) {
        answerer->heard.clear();
        auto shown = alert(4, c.cancel, c.others);
        EXPECT_EQ(shown->cancelButtonIndex(), c.cancelIndex);
        shown->show();
        EXPECT_TRUE(driver.tapAlertButton(c.tapped)) << c.tapped;
        auto i = std::to_string(c.index);
        // A tap yields clicked, then willDismiss, then didDismiss, each carrying the tapped index.
        EXPECT_EQ(answerer->heard,
                  (std::vector<std::string>{"4:clicked:" + i, "4:willDismiss:" + i, "4:didDismiss:" + i}))
            << c.tapped;
        EXPECT_FALSE(shown->isVisible());
    }
    // Once the last alert is gone, the shared overlay window hides again.
    EXPECT_TRUE(ui::OverlayWindow::shared()->isHidden());
}

TEST_F(AlertViewTest, TheNewestOfSeveralAlertsTakesTheTaps) {
    auto first = alert(1, "取消", {"确定"});
    auto second = alert(2, "取消", {"继续绑定"});
    first->show();
    second->show();
    // Index 1 reaches the second alert, the one shown last; the first stays visible beneath until
    // the next tap reaches it.
    EXPECT_TRUE(driver.tapAlertButton(1));
    EXPECT_EQ(answerer->heard.front(), "2:clicked:1");
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());

    answerer->heard.clear();
    EXPECT_TRUE(driver.tapAlertButton(0));
    EXPECT_EQ(answerer->heard.front(), "1:clicked:0");
    EXPECT_FALSE(driver.hasAlert());
}

TEST_F(AlertViewTest, AButtonlessAlertGoesAwayFromCodeWithoutAClick) {
    // With neither a cancel nor any other button, only code can remove this alert.
    auto notice = alert(1, "", {});
    notice->show();
    EXPECT_TRUE(driver.hasAlert());
    // Taps on the dimmed screen reach nothing below.
    bool tappedBelow = false;
    auto below = std::make_shared<ui::Control>(ui::Rect(0, 0, 320, 568));
    below->addTarget(ui::TargetAction::block([&](const fnd::ObjectPtr&) { tappedBelow = true; }),
                     ui::ControlEvent::TouchUpInside);
    root->view()->addSubview(below);
    // The point lies inside the control below, but while the alert is up the dimmed overlay takes
    // the tap.
    driver.tapPoint({160, 500});
    EXPECT_FALSE(tappedBelow);

    // Dismissal from code sends willDismiss and didDismiss with the given index, but no clicked.
    notice->dismissWithClickedButtonIndex(0, true);
    EXPECT_EQ(answerer->heard, (std::vector<std::string>{"1:willDismiss:0", "1:didDismiss:0"}));
    EXPECT_FALSE(driver.hasAlert());
    driver.tapPoint({160, 500});
    EXPECT_TRUE(tappedBelow);
}

TEST_F(AlertViewTest, ActionSheetPutsDestructiveFirstAndAppendsCancel) {
    auto sheet = ui::ActionSheet::make("选择图片", answerer, "取消", "", {"相册", "拍摄"});
    // In a sheet the destructive button comes first, then the others, then cancel. With no
    // destructive title the two others take 0 and 1, and cancel takes 2.
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "拍摄");
    sheet->tag = 9;
    sheet->showInView(root->view());
    EXPECT_TRUE(driver.tapAlertButton("拍摄"));
    // A sheet reports only the clicked index to its delegate.
    EXPECT_EQ(answerer->heard, std::vector<std::string>{"9:sheet:1"});

    auto withDestructive = ui::ActionSheet::make("", answerer, "取消", "删除", {"编辑"});
    // A destructive title takes index 0, which pushes the other button to 1 and cancel to 2.
    EXPECT_EQ(withDestructive->destructiveButtonIndex(), 0);
    EXPECT_EQ(withDestructive->buttonTitleAtIndex(1), "编辑");
    EXPECT_EQ(withDestructive->cancelButtonIndex(), 2);
}

TEST_F(AlertViewTest, ASheetWithoutTitleStartsWithItsFirstButton) {
    for (const char* title : {"", "选择图片"}) {
        SCOPED_TRACE(title);
        auto sheet = ui::ActionSheet::make(title, answerer, "取消", "", {"编辑", "删除"});
        sheet->showInView(root->view());
        auto box = sheet->box();
        ASSERT_TRUE(box);
        box->layoutIfNeeded();
        auto first = box->buttonWithTitle("编辑");
        ASSERT_TRUE(first);
        // The first button sits at the top of the box exactly when the title is empty; a title
        // pushes it down.
        EXPECT_EQ(first->frame().minY() == 0, std::string(title).empty());
        // Dismissed without animation, so the next pass starts with no sheet up.
        sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
    }
}

TEST_F(AlertViewTest, AlertControllerRunsTheChosenHandlerAfterItIsDismissed) {
    // Settles pending transitions first, so that what follows sees only the alert controller's own
    // effects.
    driver.settle();
    auto controller = ui::AlertController::make("系统消息", "举报成功！", ui::AlertControllerStyle::Alert);
    std::vector<std::string> order;
    controller->addAction(
        ui::AlertAction::make("取消", ui::AlertActionStyle::Default, [&](const auto&) { order.push_back("取消"); }));
    controller->addAction(ui::AlertAction::make("我知道了", ui::AlertActionStyle::Default, [&](const auto&) {
        // Records whether the controller is still presented when the handler runs, which shows the
        // handler runs only after dismissal has finished.
        order.push_back(root->presentedViewController() ? "still up" : "我知道了");
    }));
    root->presentViewController(controller, true);
    driver.settle();
    // Empties the journal, so the check after the tap sees only what the tap itself caused.
    takeJournal();
    EXPECT_TRUE(root->view()->window()) << "an alert leaves the screen below in place";
    EXPECT_TRUE(driver.tapAlertButton("我知道了"));
    EXPECT_TRUE(takeJournal().empty()) << "the screen below neither disappeared nor appeared";
    EXPECT_EQ(order, std::vector<std::string>{"我知道了"});
    EXPECT_FALSE(root->presentedViewController());
}

}  // namespace
}  // namespace qd::test
