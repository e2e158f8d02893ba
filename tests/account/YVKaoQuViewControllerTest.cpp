// The exam-region chooser: its grid as tables, and its behaviour against
// the sample server's regions, logged in as the newcomer who has chosen
// none: presses on the candidate's regions, the guarded 国考, badges,
// a refused load, a double tap while a change is with the server, failed
// changes that put the button back at rest, readings of the lists that
// land late, and a login asked for over the chooser.
#include "account/YVKaoQuViewController.h"

#include <gtest/gtest.h>

#include "account/KaoQuButton.h"
#include "account/KaoQuLayout.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusHUD.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/HeldReplies.h"

namespace {

using qd::test::SampleReply;

// A server that breaks down: no envelope to read.
SampleReply breakdown() {
    SampleReply reply;
    reply.status = 500;
    reply.raw = "Internal Server Error";
    return reply;
}

TEST(KaoQuLayoutTest, AreaHeights) {
    struct Case {
        long regions;
        double upper;
        double lower;
    };
    for (const Case& c : {Case{0, 75, 25}, Case{3, 125, 75}, Case{4, 175, 125}}) {
        EXPECT_EQ(kaoqulayout::upperHeight(c.regions), c.upper) << c.regions;
        EXPECT_EQ(kaoqulayout::lowerHeight(c.regions), c.lower) << c.regions;
    }
}

TEST(KaoQuLayoutTest, SlotsOnA320WideScreen) {
    EXPECT_DOUBLE_EQ(kaoqulayout::gap(320), 16.25);
    struct Case {
        long slot;
        ui::Rect frame;
    };
    for (const Case& c : {Case{0, {16.25, 42, 85, 33}}, Case{1, {117.5, 42, 85, 33}}, Case{2, {218.75, 42, 85, 33}},
                          Case{3, {16.25, 92, 85, 33}}}) {
        EXPECT_EQ(kaoqulayout::slotFrame(c.slot, 320), c.frame) << c.slot;
    }
    // The last gap equals the first: the grid is even.
    EXPECT_DOUBLE_EQ(320 - kaoqulayout::slotFrame(2, 320).maxX(), 16.25);
}

TEST(KaoQuLayoutTest, TheCopyFliesToTheNextFreeSlot) {
    struct Case {
        long chosenBefore;
        ui::Point centre;
    };
    for (const Case& c : {Case{0, {58.75, 58.5}}, Case{3, {58.75, 108.5}}, Case{4, {160, 108.5}}}) {
        EXPECT_EQ(kaoqulayout::copyTarget(c.chosenBefore, 320), c.centre) << c.chosenBefore;
    }
}

class YVKaoQuViewControllerTest : public qd::test::LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        if (HasFatalFailure()) return;
        logInAs("newcomer");
    }
    void logInAs(const std::string& name) {
        auto proxy = WQClient::getInstance()->retrieveProxyAs<QXUserLoginProxy>("QXUserLoginProxy");
        ASSERT_TRUE(proxy);
        bool done = false;
        proxy->loginWithAccount(name, "123456", [&](const std::shared_ptr<QXHttpObject>&) { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
    }
    std::shared_ptr<YVKaoQuViewController> open() {
        // The launch's own requests end first: their replies touch the status display.
        EXPECT_TRUE(waitFor(networkIdle, 30));
        auto screen = std::dynamic_pointer_cast<YVKaoQuViewController>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "YVKaoQuViewController"));
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        navigation()->pushViewController(screen, false);
        driver.step(1);
        EXPECT_TRUE(settled());
        return screen;
    }
    // Waits for the replies without moving the clock, so a note they show stays.
    bool settled() {
        return waitFor([] { return ServerRequest::inFlight() == 0; });
    }
    static std::shared_ptr<KaoQuButton> button(const std::shared_ptr<ui::View>& area, const std::string& name) {
        for (const auto& view : area->subviews())
            if (auto region = std::dynamic_pointer_cast<KaoQuButton>(view); region && region->label->text() == name)
                return region;
        return nullptr;
    }
    static std::vector<std::string> names(const std::shared_ptr<ui::View>& area) {
        std::vector<std::string> out;
        for (const auto& view : area->subviews())
            if (auto region = std::dynamic_pointer_cast<KaoQuButton>(view)) out.push_back(region->label->text());
        return out;
    }
    // Adds an offered region by a tap and waits for the copy's flight and the reload.
    void add(const std::shared_ptr<YVKaoQuViewController>& screen, const std::string& name) {
        ASSERT_TRUE(driver.tap(button(screen->view2, name)));
        ASSERT_TRUE(settled());
        driver.step(0.5);
        ASSERT_TRUE(settled());
    }
    // Waits until no request is out but the `held` ones, without moving the clock.
    bool settledBut(int held) {
        return waitFor([held] { return ServerRequest::inFlight() == held; });
    }
    static bool atRest(const std::shared_ptr<KaoQuButton>& region) {
        return !region->label->isHidden() && region->activity->isHidden() && !region->activity->isAnimating();
    }
    static std::string hud() { return ui::StatusHUD::isVisible() ? ui::StatusHUD::currentStatus() : std::string(); }
};

TEST_F(YVKaoQuViewControllerTest, ANewcomerChoosesRegionsAndTheyMoveUp) {
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->fd_interactivePopDisabled);
    EXPECT_TRUE(names(screen->view1).empty());
    EXPECT_EQ(screen->view1->frame().height(), 75);
    EXPECT_EQ(screen->view2->frame().minY(), 75);
    ASSERT_EQ(names(screen->view2).size(), 32u);
    EXPECT_EQ(button(screen->view2, "国考")->tag, 1);

    add(screen, "国考");
    add(screen, "江苏");
    EXPECT_EQ(names(screen->view1), (std::vector<std::string>{"国考", "江苏"}));
    EXPECT_EQ(button(screen->view1, "江苏")->tag, 1001);
    EXPECT_EQ(button(screen->view1, "江苏")->label->textColor(), ui::Color::whiteColor());
    EXPECT_EQ(names(screen->view2).size(), 30u);
    EXPECT_FALSE(button(screen->view2, "江苏"));
    EXPECT_EQ(lastRequest("province/addOrDelProv")["data"]["provinceId"], fnd::Value("32"));
}

TEST_F(YVKaoQuViewControllerTest, PressesBadgesAndTheGuardedNationalRegion) {
    auto screen = open();
    ASSERT_TRUE(screen);
    for (const char* name : {"国考", "江苏", "浙江"}) add(screen, name);
    auto jiangsu = button(screen->view1, "江苏");
    auto zhejiang = button(screen->view1, "浙江");

    driver.longPress(jiangsu, 0.8);
    EXPECT_TRUE(jiangsu->deleteButton->isHidden()) << "a press under 1.0 s does nothing";
    ASSERT_TRUE(driver.tap(jiangsu));
    EXPECT_TRUE(jiangsu->deleteButton->isHidden()) << "nor does a tap";

    driver.longPress(button(screen->view1, "国考"), 1.2);
    EXPECT_EQ(hud(), "该考区不能删除");
    EXPECT_TRUE(button(screen->view1, "国考")->deleteButton->isHidden());
    // The badge's own guard, should one ever show on 国考.
    screen->Delete(button(screen->view1, "国考")->deleteButton);
    EXPECT_EQ(hud(), "该考区不能删除");

    driver.longPress(jiangsu, 1.2);
    driver.longPress(zhejiang, 1.2);
    EXPECT_FALSE(jiangsu->deleteButton->isHidden());
    EXPECT_FALSE(zhejiang->deleteButton->isHidden()) << "both badges show";

    ASSERT_TRUE(driver.tap(jiangsu->deleteButton));
    ASSERT_TRUE(settled());
    EXPECT_EQ(names(screen->view1), (std::vector<std::string>{"国考", "浙江"}));
    EXPECT_TRUE(button(screen->view2, "江苏"));
}

TEST_F(YVKaoQuViewControllerTest, ARefusedLoadKeepsTheAreasAndSaysWhy) {
    auto screen = open();
    ASSERT_TRUE(screen);
    add(screen, "国考");
    server().setNextReply("province/loadProv",
                          SampleReply::withBody(fnd::Dictionary{{"respCode", "500"}, {"respDesc", "考区服务维护中"}}));
    screen->loadData();
    ASSERT_TRUE(settled());
    EXPECT_EQ(hud(), "考区服务维护中");
    EXPECT_EQ(names(screen->view1), std::vector<std::string>{"国考"});
    EXPECT_EQ(names(screen->view2).size(), 31u);
}

TEST_F(YVKaoQuViewControllerTest, ARegionWithTheServerTakesNoTaps) {
    auto screen = open();
    ASSERT_TRUE(screen);
    server().setNextReply("province/addOrDelProv", SampleReply::slow(1.0));
    auto shandong = button(screen->view2, "山东");
    ASSERT_TRUE(driver.tap(shandong));
    EXPECT_TRUE(shandong->label->isHidden()) << "waiting look";
    EXPECT_TRUE(shandong->activity->isAnimating());
    ASSERT_TRUE(driver.tap(shandong));
    ASSERT_TRUE(settled());
    driver.step(0.5);
    ASSERT_TRUE(settled());
    EXPECT_EQ(requestCount("province/addOrDelProv"), 1u) << "a second tap would undo the first";
    EXPECT_EQ(names(screen->view1), std::vector<std::string>{"山东"});
}

TEST_F(YVKaoQuViewControllerTest, FailedChangesPutTheButtonBackAtRest) {
    auto screen = open();
    ASSERT_TRUE(screen);
    add(screen, "广东");
    struct Case {
        std::string name;
        bool remove;
        SampleReply reply;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"湖北", false, SampleReply::withBody(fnd::Dictionary{{"respCode", "992"}, {"respDesc", "考区数量已达上限"}}),
         "考区数量已达上限"},
        {"湖北", false, breakdown(), "请求异常！"},
        {"广东", true, breakdown(), "请求异常"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        server().setNextReply("province/addOrDelProv", c.reply);
        auto region = button(c.remove ? screen->view1 : screen->view2, c.name);
        ASSERT_TRUE(region);
        if (c.remove) {
            driver.longPress(region, 1.2);
            ASSERT_TRUE(driver.tap(region->deleteButton));
        } else {
            ASSERT_TRUE(driver.tap(region));
        }
        ASSERT_TRUE(settled());
        EXPECT_EQ(hud(), c.shown);
        EXPECT_TRUE(atRest(region));
        EXPECT_EQ(names(screen->view1), std::vector<std::string>{"广东"});
    }
}

// 天津's reading of the lists lands once 河北 was added and read: it would
// offer 河北 again, and a tap meant to add it would remove it.
TEST_F(YVKaoQuViewControllerTest, ALateReadingOffersNoChosenRegionAgain) {
    auto screen = open();
    ASSERT_TRUE(screen);
    qd::test::holdNextReplies(server(), "province/loadProv", {SampleReply::slow(0)});
    const std::size_t reads = requestCount("province/loadProv");
    ASSERT_TRUE(driver.tap(button(screen->view2, "天津")));
    ASSERT_TRUE(settledBut(0));
    driver.step(0.5);
    ASSERT_TRUE(waitFor([&] { return requestCount("province/loadProv") > reads; }));
    // While its reading is out, 天津 is shown as the answer left it: no tap can remove it.
    EXPECT_EQ(names(screen->view1), std::vector<std::string>{"天津"});
    EXPECT_FALSE(button(screen->view2, "天津"));

    ASSERT_TRUE(driver.tap(button(screen->view2, "河北")));
    ASSERT_TRUE(settledBut(1));
    driver.step(0.5);
    ASSERT_TRUE(waitFor([&] { return requestCount("province/loadProv") > reads + 1; }));
    ASSERT_TRUE(settledBut(1));
    ASSERT_EQ(qd::test::releaseHeld(server(), "province/loadProv"), 1);
    ASSERT_TRUE(settled());
    EXPECT_EQ(names(screen->view1), (std::vector<std::string>{"天津", "河北"}));
    EXPECT_FALSE(button(screen->view2, "河北"));

    // A tap on 河北, wherever it shows, leaves it chosen on the server.
    auto hebei = button(screen->view1, "河北");
    if (!hebei) hebei = button(screen->view2, "河北");
    ASSERT_TRUE(hebei);
    driver.tap(hebei);
    ASSERT_TRUE(settled());
    driver.step(0.5);
    ASSERT_TRUE(settled());
    EXPECT_EQ(requestCount("province/addOrDelProv"), 2u);
    screen->loadData();
    ASSERT_TRUE(settled());
    EXPECT_EQ(names(screen->view1), (std::vector<std::string>{"天津", "河北"}));
}

// A removal's answer takes the region out of the candidate's at once, and a
// reading sent before it (showing the region still chosen) is dropped though
// the reading after it fails: its badge would otherwise add it back.
TEST_F(YVKaoQuViewControllerTest, ARemovalStandsAgainstAReadingSentBeforeIt) {
    auto screen = open();
    ASSERT_TRUE(screen);
    add(screen, "江苏");
    qd::test::holdNextReplies(server(), "province/loadProv", {SampleReply::slow(0)});
    const std::size_t reads = requestCount("province/loadProv");
    screen->loadData();
    ASSERT_TRUE(waitFor([&] { return requestCount("province/loadProv") > reads; }));
    server().setNextReply("province/loadProv", breakdown());

    auto jiangsu = button(screen->view1, "江苏");
    driver.longPress(jiangsu, 1.2);
    ASSERT_TRUE(driver.tap(jiangsu->deleteButton));
    ASSERT_TRUE(waitFor([&] { return requestCount("province/loadProv") > reads + 1; }));
    ASSERT_TRUE(settledBut(1));
    EXPECT_TRUE(names(screen->view1).empty());

    ASSERT_EQ(qd::test::releaseHeld(server(), "province/loadProv"), 1);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(names(screen->view1).empty());
}

// "你还未登录" over the chooser while its lists are being read, under their
// status over a clear mask: the login screen that "重新登录" pushes takes
// taps and typing at once, and after the login the chooser reads the lists
// of the account logged in now; the reading of the session before ends
// without a word.
TEST_F(YVKaoQuViewControllerTest, TheLoginAskedForOverTheChooserTakesTapsAtOnceAndTheChooserReadsAgain) {
    ASSERT_TRUE(waitFor(networkIdle, 30));
    qd::test::holdNextReplies(server(), "province/loadProv", {SampleReply::slow(0)});
    const std::size_t reads = requestCount("province/loadProv");
    auto screen = std::dynamic_pointer_cast<YVKaoQuViewController>(
        ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("YVKaoQuViewController"));
    ASSERT_TRUE(screen);
    navigation()->pushViewController(screen, false);
    driver.step(1);
    ASSERT_TRUE(serverReaches([&] { return requestCount("province/loadProv") == reads + 1; }));
    ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::Clear);

    // Another request of the screen's session is refused: not logged in.
    server().setNextReply("user/info",
                          SampleReply::withBody(fnd::Dictionary{{"respCode", "1"}, {"respDesc", "请先登录"}}));
    ServerRequest{"user/info", fnd::Dictionary{}, ServerRequest::Road::OldStyle}.send();
    ASSERT_TRUE(runUntil([&] { return driver.hasAlert(); }));
    ASSERT_TRUE(driver.tapAlertButton("重新登录"));
    driver.step(1);
    auto login = std::dynamic_pointer_cast<YVLoginViewController>(top());
    ASSERT_TRUE(login);
    auto name = login->nameTF.lock();
    ASSERT_TRUE(name);
    name->setText("");
    ASSERT_TRUE(driver.tap(name)) << "something over the login screen took the tap";
    EXPECT_TRUE(name->isFirstResponder());
    ASSERT_TRUE(driver.typeText("13800138000"));
    EXPECT_EQ(name->text(), "13800138000");
    typeInto(login->passwordTF, "123456");
    ASSERT_TRUE(driver.tapIdentifier("loginButton"));
    ASSERT_TRUE(runUntil([&] { return top() == screen; }));

    ASSERT_TRUE(serverReaches([&] { return requestCount("province/loadProv") == reads + 2; }));
    EXPECT_EQ(qd::test::releaseHeld(server(), "province/loadProv"), 1);
    ASSERT_TRUE(settled());
    driver.step(1);
    EXPECT_EQ(names(screen->view1), std::vector<std::string>{"北京"}) << "the demo account's region";
    EXPECT_FALSE(ui::StatusHUD::isVisible()) << hud();
    EXPECT_FALSE(driver.hasAlert());
}

}  // namespace
