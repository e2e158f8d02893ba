/*
 * Launches the application with its real storyboard and drives the tab shell, QXMain_Controller,
 * which is the first screen of the window's navigation controller. Each case taps tab buttons,
 * posts the reload-select notification or calls the bar delegate directly. It then checks the one
 * child screen filling the content view, the shared navigation bar's title and buttons, the
 * analytics page views and the navigation stack. The live tab's class is replaced in the class
 * registry by a recorder, so the appearance callbacks the shell sends during swaps are collected
 * in `lifecycle`. TearDown requires every network request to have ended.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "account/QXUserCenter_RootViewController.h"
#include "home/QXMain_RootViewController.h"
#include "live/QXLive_MyCourseListViewController.h"
#include "live/QXLive_RootController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/BarItemView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/QXMain_Controller.h"
#include "shell/YVFirstRunGuide.h"
#include "shell/YVYinDaoTuView.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Kept at file level so the registry's factory, which has no fixture to hand, can reach it.
// Cleared in each SetUp.
std::vector<std::string> lifecycle;

// The live tab's screen, made from its scene like the real one, recording
// what the shell's swaps send it.
class RecordingLiveScreen : public QXLive_RootController {
    using Base = QXLive_RootController;
    // Each entry is "live " followed by the step, for example "live willAppear".
    static void note(const char* step) { lifecycle.push_back(std::string("live ") + step); }

public:
    // Every override calls the base first, so the real screen's behaviour still runs and only the
    // calls the shell makes are recorded.
    void viewDidLoad() override {
        Base::viewDidLoad();
        note("load");
    }
    void viewWillAppear(bool animated) override {
        Base::viewWillAppear(animated);
        note("willAppear");
    }
    void viewDidAppear(bool animated) override {
        Base::viewDidAppear(animated);
        note("didAppear");
    }
    void viewWillDisappear(bool animated) override {
        Base::viewWillDisappear(animated);
        note("willDisappear");
    }
    void viewDidDisappear(bool animated) override {
        Base::viewDidDisappear(animated);
        note("didDisappear");
    }
};

// Registers a factory under the live screen's class name, so the shell's live tab is made as a
// RecordingLiveScreen. _init is called on the new screen before it is returned as an Object.
void recordLiveScreens() {
    fnd::ClassRegistry::shared().add("QXLive_RootController", [] {
        auto screen = std::make_shared<RecordingLiveScreen>();
        screen->_init();
        return std::static_pointer_cast<fnd::Object>(screen);
    });
}

// The application launched with the real "Main": its navigation controller
// with the tab shell as the first screen.
class TabShellTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The home tab asks for its feed: a port on loopback that refuses at
        // once, so the request ends within the case rather than in a later one.
        fnd::Settings::shared().set("server.scheme", "http");
        fnd::Settings::shared().set("server.host", "127.0.0.1:9");
        lifecycle.clear();
        // Drops page views still open from earlier cases, so openPages counts only this launch.
        services::AnalyticsService::shared().reset();
        // Registered before launch creates any live screen.
        recordLiveScreens();
    }
    void TearDown() override {
        // Fails the case if requests are still running after the wait, instead of letting their
        // callbacks reach later cases.
        EXPECT_TRUE(fnd::RunLoop::main().runUntil(
            [] { return net::NetworkActivityIndicator::shared().activityCount() == 0; }, 30))
            << "requests still in flight at the end of the case";
        PlatformTest::TearDown();
    }

    // A later start (the first-run guide left before) unless `firstRun`.
    void launch(const fnd::Value& token = "tok-1", bool firstRun = false) {
        // The token stored before launch decides the home tab's login gate: a nil or empty one
        // makes home push the login scene.
        defaults().setObject(token, "UserLoginTokenKey");
        // Marks the guide as done unless `firstRun` is set, so home lays no guide over the window.
        if (!firstRun) YVFirstRunGuide::finish();
        // A fresh delegate for each launch; `navigation()` reaches the shell through its window.
        delegate = std::make_shared<ui::ApplicationDelegate>();
        ui::Application::sharedApplication()->launch(delegate, {});
        // Lets launch and home's first appearance, login push included, settle before the checks.
        advance(1);
    }
    fnd::UserDefaults& defaults() { return fnd::UserDefaults::standard(); }
    std::shared_ptr<ui::NavigationController> navigation() {
        return std::dynamic_pointer_cast<ui::NavigationController>(delegate->window->rootViewController());
    }
    std::shared_ptr<QXMain_Controller> shell() {
        return std::dynamic_pointer_cast<QXMain_Controller>(navigation()->viewControllers().front());
    }
    // The shell holds the bar weakly, so this is null once the bar is gone.
    std::shared_ptr<ui::TabBar> bar() { return shell()->tabBar.lock(); }
    std::shared_ptr<ui::TabBarItem> item(std::size_t index) { return bar()->items().at(index); }
    // A person's tap on the tab item.
    void tapTab(std::size_t index) {
        // Taps the item's button through the Driver rather than calling the bar delegate, so the
        // bar's own selection handling runs.
        ASSERT_TRUE(ui::Driver().tap(bar()->buttonForItem(*item(index))));
        advance(1);
    }
    std::vector<std::string> stackClasses() {
        std::vector<std::string> names;
        for (const auto& screen : navigation()->viewControllers()) names.push_back(screen->className());
        return names;
    }
    // The one child screen, checked to be shown filling the content view.
    std::shared_ptr<ui::ViewController> shownTab() {
        auto children = shell()->childViewControllers();
        // The shell keeps exactly one child attached, which is the tab on screen.
        EXPECT_EQ(children.size(), 1u);
        if (children.size() != 1) return nullptr;
        auto content = shell()->contentView.lock();
        auto view = children.front()->viewIfLoaded();
        EXPECT_TRUE(view && view->superview() == content);
        EXPECT_EQ(content->subviews().size(), 1u);
        if (view && content) {
            // The child's view must fill the content view exactly.
            EXPECT_EQ(view->frame(), content->bounds());
        }
        return children.front();
    }
    void post(fnd::Value userInfo) {
        // Advancing after posting lets the shell's handler and any swap complete.
        fnd::NotificationCenter::defaultCenter().post("QX_NEED_RELOAD_SELECT_TABBAR_INDEX", nullptr, userInfo);
        advance(1);
    }

    // The guide pages laid over the window.
    std::size_t guidesOnWindow() {
        auto subviews = delegate->window->subviews();
        return std::count_if(subviews.begin(), subviews.end(), [](const auto& view) {
            return std::dynamic_pointer_cast<YVYinDaoTuView>(view) != nullptr;
        });
    }

    std::shared_ptr<ui::ApplicationDelegate> delegate;
};

TEST_F(TabShellTest, LoadingShowsTheHomeTabWithItsTitleAndSearchButton) {
    launch();
    EXPECT_EQ(stackClasses(), std::vector<std::string>{"QXMain_Controller"});
    ASSERT_EQ(bar()->items().size(), 3u);
    EXPECT_EQ(bar()->selectedItem(), item(0));
    // Tags equal the indexes 0 to 2; the stranger-tag case shows that other tags select nothing.
    for (long tag = 0; tag < 3; ++tag) EXPECT_EQ(item(static_cast<std::size_t>(tag))->tag, tag);
    // The shell is the bar's delegate, so taps reach tabBar_didSelectItem.
    EXPECT_EQ(bar()->delegate.lock(), std::dynamic_pointer_cast<ui::TabBarDelegate>(shell()));
    EXPECT_EQ(bar()->selectedImageTintColor(), ui::Color::rgba(0.141, 0.675, 0.78, 1.0));
    EXPECT_EQ(bar()->barTintColor(), ui::Color::white(0.98, 1.0));

    auto home = shownTab();
    EXPECT_TRUE(fnd::isKindOf<QXMain_RootViewController>(home));
    EXPECT_EQ(home, shell()->homeViewController());
    // Home keeps the navigation bar shown.
    EXPECT_FALSE(home->fd_prefersNavigationBarHidden);
    // The tab screens show under the bar and above the tab bar.
    EXPECT_EQ(bar()->frame().minY(), shell()->contentView.lock()->frame().maxY());
    EXPECT_EQ(bar()->frame().maxY(), shell()->view()->bounds().maxY());
    // Home appeared: its analytics page view is open.
    EXPECT_EQ(services::AnalyticsService::shared().openPages().count("desktop"), 1u);
}

// What the navigation bar shows per tab: title, right button (image and the
// tab screen's action), never a left button.
TEST_F(TabShellTest, EachTabSetsTheTitleAndRightButtonOfTheSharedBar) {
    launch();
    struct Case {
        std::size_t index;
        std::string title;
        std::string rightImage;  // "" = no right button
        std::string selector;
    };
    // The order 1, 2, 0 makes every tap a real change, with home checked last after it has been
    // left.
    const Case cases[] = {{1, "直播课", "功能_我的课程", "onMyCourse:"},
                          {2, "个人中心", "", ""},
                          {0, "QuorexDurel", "首页_首页搜索", "onSearch:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A dummy left button is added before each tap to show that switching tabs clears it.
        shell()->navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::withTitle("x", {}, std::nullopt));
        tapTab(c.index);
        auto navigationItem = shell()->navigationItem();
        EXPECT_EQ(navigationItem->title, c.title);
        EXPECT_FALSE(navigationItem->leftBarButtonItem());
        auto right = navigationItem->rightBarButtonItem();
        if (c.rightImage.empty()) {
            EXPECT_FALSE(right);
            continue;
        }
        ASSERT_TRUE(right);
        EXPECT_EQ(right->style, ui::BarButtonItemStyle::Plain);
        // Compared with the named resource. The next assertion also requires the image to exist,
        // since two missing images would compare equal.
        EXPECT_EQ(right->image, ui::Image::imageNamed(c.rightImage));
        ASSERT_TRUE(right->image) << "the image resource " << c.rightImage;
        ASSERT_TRUE(right->action);
        // The action targets the shown tab screen, not the shell.
        EXPECT_EQ(right->action->target(), shownTab());
        EXPECT_EQ(right->action->selector(), c.selector);
    }
    // The tab bar items carry their drawn images.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(item(i)->image) << i;
}

TEST_F(TabShellTest, TabScreensAreMadeOnceAndKeptBetweenVisits) {
    launch();
    auto home = shell()->homeViewController();
    tapTab(1);
    auto live = shownTab();
    ASSERT_TRUE(fnd::isKindOf<QXLive_RootController>(live));
    // Seeing 77 later shows that the same view came back, not a rebuilt one.
    live->view()->tag = 77;  // state the tab keeps while hidden
    tapTab(2);
    auto centre = shownTab();
    ASSERT_TRUE(fnd::isKindOf<QXUserCenter_RootViewController>(centre));
    tapTab(0);
    EXPECT_EQ(shownTab(), home);
    tapTab(1);
    EXPECT_EQ(shownTab(), live);
    EXPECT_EQ(live->view()->tag, 77);
    tapTab(2);
    EXPECT_EQ(shownTab(), centre);
    // Two visits to the live tab, one load.
    EXPECT_EQ(std::count(lifecycle.begin(), lifecycle.end(), "live load"), 1);
}

TEST_F(TabShellTest, SwappingTabsSendsTheAppearanceCallbacksOfTheChildScreens) {
    launch();
    tapTab(1);
    // The first visit loads the screen and brings it on; no disappearance callbacks come before
    // that.
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"live load", "live willAppear", "live didAppear"}));
    // Home left the screen: its page view ended.
    EXPECT_EQ(services::AnalyticsService::shared().openPages().count("desktop"), 0u);

    // The current tab again: the same screen leaves and comes back, attached once.
    lifecycle.clear();
    // Tapping the tab that is already selected.
    tapTab(1);
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"live willDisappear", "live didDisappear", "live willAppear",
                                                   "live didAppear"}));
    EXPECT_TRUE(fnd::isKindOf<QXLive_RootController>(shownTab()));
    EXPECT_EQ(shell()->navigationItem()->title, "直播课");

    lifecycle.clear();
    tapTab(0);
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"live willDisappear", "live didDisappear"}));
    // Once left, the live screen has no parent, though the shell still keeps it for the next
    // visit.
    EXPECT_FALSE(shell()->liveViewController()->parentViewController());
    EXPECT_EQ(services::AnalyticsService::shared().openPages().count("desktop"), 1u);
}

// A tag outside 0 to 2 is passed straight to the delegate method. Home stays on, with its title
// and right button.
TEST_F(TabShellTest, AnItemWithAnotherTagChangesNothing) {
    launch();
    auto stranger = std::make_shared<ui::TabBarItem>("?", nullptr, 5);
    shell()->tabBar_didSelectItem(bar(), stranger);
    EXPECT_TRUE(fnd::isKindOf<QXMain_RootViewController>(shownTab()));
    EXPECT_EQ(shell()->navigationItem()->title, "QuorexDurel");
    EXPECT_TRUE(shell()->navigationItem()->rightBarButtonItem());
}

TEST_F(TabShellTest, TheUserCentreIsToldWhoIsLoggedInEachTimeItIsShown) {
    launch();
    tapTab(2);
    auto centre = std::dynamic_pointer_cast<QXUserCenter_RootViewController>(shownTab());
    ASSERT_TRUE(centre);
    // No UserID is stored yet, so the centre gets an empty string.
    EXPECT_EQ(centre->userId, "");  // logged out
    // Stored as a number; the centre receives it as the text "4321" the next time it is shown.
    defaults().setObject(fnd::Value(4321), "UserID");
    tapTab(0);
    // The centre is only told on being shown, so it has to leave and come back.
    tapTab(2);
    EXPECT_EQ(centre->userId, "4321");
}

TEST_F(TabShellTest, TheReloadSelectNotificationSelectsTheTabAtItsIndex) {
    launch();
    post(fnd::Value(fnd::Dictionary{{"TABBAR_INDEX", 1}}));
    EXPECT_EQ(bar()->selectedItem(), item(1));
    EXPECT_TRUE(fnd::isKindOf<QXLive_RootController>(shownTab()));
    EXPECT_EQ(shell()->navigationItem()->title, "直播课");

    // Without an index, or with one outside the bar, nothing changes.
    for (const fnd::Value& userInfo :
         {fnd::Value(), fnd::Value(fnd::Dictionary{{"other", 2}}), fnd::Value(fnd::Dictionary{{"TABBAR_INDEX", 3}}),
          fnd::Value(fnd::Dictionary{{"TABBAR_INDEX", -1}})}) {
        post(userInfo);
        EXPECT_EQ(bar()->selectedItem(), item(1));
        EXPECT_TRUE(fnd::isKindOf<QXLive_RootController>(shownTab()));
    }
    // An index given as the text "2" is accepted as well.
    post(fnd::Value(fnd::Dictionary{{"TABBAR_INDEX", "2"}}));
    EXPECT_TRUE(fnd::isKindOf<QXUserCenter_RootViewController>(shownTab()));
}

// The home tab's login gate on each appearance: a login token absent or
// empty pushes the login scene, unanimated, over the shell.
struct LoginGateCase {
    const char* name;
    fnd::Value token;
    bool pushes;
};
// Failure messages show a case by its name.
void PrintTo(const LoginGateCase& c, std::ostream* out) { *out << c.name; }
class TabShellLoginGateTest : public TabShellTest, public ::testing::WithParamInterface<LoginGateCase> {};

TEST_P(TabShellLoginGateTest, TheHomeTabPushesTheLoginSceneOnlyWithoutAToken) {
    launch(GetParam().token);
    std::vector<std::string> expected{"QXMain_Controller"};
    // The login scene is expected on top of the shell only for the cases that push.
    if (GetParam().pushes) expected.push_back("YVLoginViewController");
    EXPECT_EQ(stackClasses(), expected);
    EXPECT_TRUE(fnd::isKindOf<QXMain_RootViewController>(shownTab()));
}

INSTANTIATE_TEST_SUITE_P(Tokens, TabShellLoginGateTest,
                         ::testing::Values(LoginGateCase{"NoToken", fnd::Value(), true},
                                           LoginGateCase{"EmptyToken", fnd::Value(""), true},
                                           LoginGateCase{"Token", fnd::Value("tok-1"), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabShellTest, BackFromTheLoginWithATokenTheHomeTabStays) {
    // Launches without a token. Storing one before the login is popped lets home's next appearance
    // pass the gate, push nothing and reopen its page view.
    launch(fnd::Value());
    ASSERT_EQ(stackClasses(), (std::vector<std::string>{"QXMain_Controller", "YVLoginViewController"}));
    defaults().setObject("tok-2", "UserLoginTokenKey");
    navigation()->popViewControllerAnimated(false);
    advance(1);
    EXPECT_EQ(stackClasses(), std::vector<std::string>{"QXMain_Controller"});
    EXPECT_EQ(services::AnalyticsService::shared().openPages().count("desktop"), 1u);
}

TEST_F(TabShellTest, SearchAsksForALoginWhileNobodyIsLoggedIn) {
    launch();
    // Runs the button's action directly. A token is stored but no UserID, so search asks for a
    // login.
    shell()->navigationItem()->rightBarButtonItem()->perform();
    advance(1);
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"QXMain_Controller", "YVLoginViewController"}));

    // Logged in: the search screen of the storyboard "QXSearch".
    navigation()->popViewControllerAnimated(false);
    // With a UserID stored, the same button opens search.
    defaults().setObject("9", "UserID");
    advance(1);
    shell()->navigationItem()->rightBarButtonItem()->perform();
    advance(1);
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"QXMain_Controller", "QXSearch_RootViewController"}));
}

TEST_F(TabShellTest, TheLiveTabsButtonOpensTheUsersCourses) {
    launch();
    tapTab(1);
    shell()->navigationItem()->rightBarButtonItem()->perform();
    advance(1);
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"QXMain_Controller", "QXLive_MyCourseListViewController"}));
    EXPECT_EQ(navigation()->topViewController()->title, "我的课程");
}

TEST_F(TabShellTest, TheFirstRunSwitchesTheFolderChoiceOnOnceAndRecordsLeavingTheGuide) {
    launch("tok-1", true);
    // The first run sets the folder-choice switch to "1" at launch.
    EXPECT_EQ(defaults().objectForKey("ISEnableChooseCollectField"), fnd::Value("1"));
    EXPECT_TRUE(defaults().objectForKey("isFirst").isNil()) << "recorded when the guide is left, not before";

    auto home = std::dynamic_pointer_cast<QXMain_RootViewController>(shell()->homeViewController());
    ASSERT_TRUE(home->guide && home->guide->isShowing());
    // A choice made in the settings while the guide is still due survives the
    // home screen's next appearance, which lays no second guide.
    // (The guide covers the tab bar: the tabs change as a banner's command changes them.)
    defaults().setObject("0", "ISEnableChooseCollectField");
    // Leaving home and returning makes it appear again without a tap on the covered tab bar.
    post(fnd::Value(fnd::Dictionary{{"TABBAR_INDEX", 1}}));
    post(fnd::Value(fnd::Dictionary{{"TABBAR_INDEX", 0}}));
    EXPECT_EQ(shownTab(), home);
    EXPECT_FALSE(home->needGuide());
    EXPECT_EQ(defaults().objectForKey("ISEnableChooseCollectField"), fnd::Value("0"));
    EXPECT_EQ(guidesOnWindow(), 1u);

    // Set to "1" just before leaving the guide; the steps after that set it to "0" and check that
    // it stays.
    defaults().setObject("1", "ISEnableChooseCollectField");
    // Tapping the guide page's login button removes the guide and records "isFirst".
    ASSERT_TRUE(ui::Driver().tap(home->guide->pages()->loginBtn.lock()));
    EXPECT_EQ(guidesOnWindow(), 0u);
    EXPECT_EQ(defaults().objectForKey("isFirst"), fnd::Value(fnd::Dictionary{{"11", "11"}}));

    // Later appearances leave the switch as the settings set it.
    defaults().setObject("0", "ISEnableChooseCollectField");
    tapTab(1);
    tapTab(0);
    EXPECT_FALSE(home->needGuide());
    EXPECT_EQ(defaults().objectForKey("ISEnableChooseCollectField"), fnd::Value("0"));
}

}  // namespace
