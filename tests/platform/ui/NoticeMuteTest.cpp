// Under a mute nothing new is said: each way of telling the person
// something shows nothing, while a status up already is still taken down
// by the display that would have replaced it (the wait it showed ends).
// Without the mute, the same calls show.
#include "platform/ui/NoticeMute.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ScreenTestSupport.h"

namespace qd::test {
namespace {

// Shows one bare screen in a window. Toasts, overlays, sheets and presented alerts are attached to
// it or shown above it.
class NoticeMuteTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen = std::make_shared<ui::ViewController>();
        window = showInWindow(screen);
    }
    void TearDown() override {
        // Clears first, so no HUD, alert or toast from the last row outlives the test.
        clearAll();
        ScreenTest::TearDown();
    }

    // Takes down whatever a row said.
    void clearAll() {
        ui::StatusHUD::dismiss();
        // Alerts and action sheets are kept in presented because they are taken down by button
        // index rather than by the screen.
        for (const auto& alert : presented) alert->dismissWithClickedButtonIndex(0, false);
        presented.clear();
        // The alert controller is the screen's presented controller. Removing the subviews takes
        // away progress overlays and toasts added to the screen's view.
        screen->dismissViewControllerAnimated(false);
        for (const auto& view : screen->view()->subviews()) view->removeFromSuperview();
        settleRunLoop();
    }

    std::vector<std::string> texts() const { return driver.visibleTexts(); }
    // Matches a substring of any visible text, so a row's words are found even inside a longer
    // label.
    bool shows(const std::string& text) const {
        for (const auto& shown : texts())
            if (shown.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<ui::Window> window;
    std::vector<std::shared_ptr<ui::ButtonBoxOverlay>> presented;
    ui::Driver driver;
};

TEST_F(NoticeMuteTest, NothingNewIsSaidWhileMuted) {
    struct Row {
        const char* name;
        const char* text;
        std::function<void()> say;
    };
    const Row rows[] = {
        {"an error", "请求异常！", [] { ui::StatusHUD::showErrorWithStatus("请求异常！"); }},
        {"a success", "提交成功", [] { ui::StatusHUD::showSuccessWithStatus("提交成功"); }},
        {"a status", "加载中...", [] { ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::Clear); }},
        {"a text overlay", "加载失败",
         [&] {
             auto hud = ui::ProgressHUD::showHUDAddedTo(screen->view(), false);
             hud->setMode(ui::ProgressHUD::Mode::Text);
             hud->setLabelText("加载失败");
         }},
        {"a toast", "网络异常", [&] { ui::makeToast(screen->view(), "网络异常", 2.0, ui::ToastPosition::Center); }},
        {"an alert", "你还未登录",
         [&] {
             auto alert = ui::AlertView::make("系统提示", "你还未登录", nullptr, "重新登录");
             presented.push_back(alert);
             alert->show();
         }},
        {"an action sheet", "拍照",
         [&] {
             auto sheet = ui::ActionSheet::make("", nullptr, "取消", "", {"拍照"});
             presented.push_back(sheet);
             sheet->showInView(screen->view());
         }},
        {"an alert controller", "保存失败",
         [&] {
             auto alert = ui::AlertController::make("保存失败", "", ui::AlertControllerStyle::Alert);
             alert->addAction(ui::AlertAction::make("好", ui::AlertActionStyle::Default));
             screen->presentViewController(alert, false);
         }},
    };
    // The mute lives in its own block and ends before anything is checked. isOn must then be false
    // again.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        {
            ui::NoticeMute mute;
            row.say();
        }
        settleRunLoop();
        EXPECT_FALSE(shows(row.text)) << "said under the mute";
        EXPECT_FALSE(driver.hasAlert());
        EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None);
        EXPECT_FALSE(ui::NoticeMute::isOn());
        // The same words, unmuted, do show.
        row.say();
        settleRunLoop();
        EXPECT_TRUE(shows(row.text)) << "the row's way of saying shows nothing at all";
        clearAll();
    }
}

TEST_F(NoticeMuteTest, AWordThatWouldReplaceAStatusStillEndsIt) {
    struct Row {
        const char* name;
        std::function<void()> say;
    };
    const Row rows[] = {
        {"an error", [] { ui::StatusHUD::showErrorWithStatus("请求异常！"); }},
        {"a success", [] { ui::StatusHUD::showSuccessWithStatus("提交成功"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A wait status is up before each muted error or success. The muted call must still take
        // that status down and leave no progress overlay on the window.
        ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::Clear);
        {
            ui::NoticeMute mute;
            row.say();
        }
        settleRunLoop();
        EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None) << "the wait's status stayed up";
        EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(window).empty());
    }
    // A status shown after the muted work began (a newer reading's) is not its to end.
    const std::uint64_t workBegan = ui::StatusHUD::statusesShown();
    ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::Clear);
    {
        ui::NoticeMute mute(workBegan);
        ui::StatusHUD::showErrorWithStatus("请求异常！");
    }
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status) << "a newer wait's status was taken down";
    {
        ui::NoticeMute mute(ui::StatusHUD::statusesShown());
        ui::StatusHUD::showErrorWithStatus("请求异常！");
    }
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None);
    // A text shown already is left to its own clock: the mute only holds back what is new.
    ui::StatusHUD::showErrorWithStatus("上一条");
    {
        ui::NoticeMute mute;
        ui::StatusHUD::showSuccessWithStatus("提交成功");
    }
    // The error shown before the mute keeps its text. The muted success neither replaced it nor
    // took it down.
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "上一条");
}

}  // namespace
}  // namespace qd::test
