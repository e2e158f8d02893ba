// The tile desktop as the first screen of "Main", launched by the real
// delegate against the sample server: what a first run, a later run with a
// cached advertisement and a run without one show; the welcome countdown on
// the manual clock; the start data's advertisement cache (pictures in their
// own cache files), news badge and version alert; the login gate; the side
// panel's drag, button and tap.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/YVAppDelegate.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/YVAdImageCache.h"
#include "shell/YVAdViewController.h"
#include "shell/YVRootViewController.h"
#include "tests/support/ServerAccessTest.h"

namespace {

namespace fs = std::filesystem;

// Seconds in one day, which localTime multiplies by a day offset: -1.5 days becomes -129600
// seconds.
constexpr double kDay = 24 * 60 * 60;

// Cases that touch the advertisement's picture cache run in a process of their
// own ("OwnProcess"): a download a case began can land in the next one's cache.
class DesktopTest : public qd::test::ServerAccessTest {
protected:
    // Every case starts from the same point: the sample server on its "no-update" scenario, the
    // desktop named as the first screen (launch() expects to find it at the front of the stack),
    // and an empty analytics record and picture cache.
    void SetUp() override {
        ServerAccessTest::SetUp();
        // A fatal failure in the base setup means the server may not be there, so nothing below
        // may touch it.
        if (HasFatalFailure()) return;
        server().loadScenario("no-update");
        fnd::Settings::shared().set("app.firstScreen", "YVRootViewController");
        services::AnalyticsService::shared().reset();
        YVAdImageCache::resetShared();
    }
    void TearDown() override {
        // The start's requests land while the application that asked is still
        // there: a refusal answered after its delegate went is never delivered.
        EXPECT_TRUE(waitFor(networkIdle, 30)) << "requests still in flight at the end of the case";
        // The application was handed the delegate in launch(), so it holds the delegate as well as
        // this fixture, and both references are dropped here.
        ui::Application::sharedApplication()->releaseDelegate();
        delegate.reset();
        // The cache is reset again once the network is idle, so nothing this case stored carries
        // over; SetUp resets it a second time for the next case.
        YVAdImageCache::resetShared();
        ServerAccessTest::TearDown();
    }

    // The stored values set below are written here before launch(), which is when the desktop
    // reads them.
    fnd::UserDefaults& defaults() { return fnd::UserDefaults::standard(); }
    // Any stored "UserID" keeps the login gate shut; cases that leave it out get
    // YVLoginViewController pushed over the desktop.
    void loggedIn() { defaults().setObject("9", "UserID"); }
    // These are the two values that the guide's login button records (see the first case), so a
    // launch after this treats the guide as already left.
    void guideSeen() {
        defaults().setObject(fnd::Value(fnd::Dictionary{{"11", "11"}}), "isFirst");
        defaults().setObject("1", "guideSeen");
    }
    // A cached advertisement whose window runs from `fromDays` to `toDays` around now.
    fnd::Value cacheAd(double fromDays, double toDays, bool withPicture = true) {
        // The URL is both the key the picture is cached under and the advertisement's "adImage";
        // it is stored under "adcacheKey", and the advertisement itself under "adNewCacheKey".
        std::string url = server().url("ad/picture?id=3");
        fnd::Value ad = fnd::Dictionary{{"id", 3},
                                        {"title", "冲刺密训班"},
                                        {"adImage", url},
                                        {"startTime", localTime(fromDays)},
                                        {"endTime", localTime(toDays)}};
        defaults().setObject(url, "adcacheKey");
        defaults().setObject(ad, "adNewCacheKey");
        // Without the picture, only the two user-default keys are written, and nothing waits on
        // the server.
        if (withPicture) {
            YVAdImageCache::shared().download(url);  // the server's picture, as the run before stored it
            // The wait makes sure the picture is in the cache before launch() looks for it, not
            // just that a download is on its way.
            EXPECT_TRUE(waitFor([&] { return YVAdImageCache::shared().imageData(url) != nullptr; }));
        }
        // Returned so that a case can later compare it with what the start data left in the user
        // defaults.
        return ad;
    }
    // Local wall time as "yyyy-MM-dd HH:mm:ss", shifted by days: localTime(-2) is exactly 172800
    // seconds before now, and localTime(1) is 86400 seconds after.
    static std::string localTime(double days) {
        fnd::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
        return formatter.stringFromDate(fnd::Date::now().addingTimeInterval(days * kDay));
    }

    void launch() {
        // A new delegate for each launch; TearDown releases it from the application and from this
        // fixture.
        delegate = std::make_shared<YVAppDelegate>();
        ui::Application::sharedApplication()->launch(delegate, {});
        // settle() runs the pending work, so the first screen and whatever it pushes or shows are
        // in place before the stack is read.
        driver.settle();
        // The desktop is expected at the bottom of the stack, even when a login screen has been
        // pushed on top of it.
        desktop = std::dynamic_pointer_cast<YVRootViewController>(navigation()->viewControllers().front());
        ASSERT_TRUE(desktop);
    }
    // Waits for the start data to be answered and handled: the server's
    // record of the request comes before its answer, which may still be on
    // its way.
    void waitForStartData(std::size_t requests = 1) {
        ASSERT_TRUE(
            waitFor([&] { return server().requests("system/startData").count() >= requests && networkIdle(); }));
        // Draining the queue twice also runs work that the first pass queued onto the main queue,
        // such as a handler that the answer's callback posts.
        drainMainQueue();
        drainMainQueue();
    }
    std::shared_ptr<ui::NavigationController> navigation() {
        // Null when the window's root is not a navigation controller, and every stack helper below
        // goes through this.
        return std::dynamic_pointer_cast<ui::NavigationController>(delegate->window->rootViewController());
    }
    // Class names from the bottom of the stack to the top, compared as a whole so that an extra
    // pushed screen fails the case.
    std::vector<std::string> stackClasses() {
        std::vector<std::string> names;
        for (const auto& screen : navigation()->viewControllers()) names.push_back(screen->className());
        return names;
    }
    // The guide is added to the window itself, not to the desktop's view, so it is searched for
    // among the window's direct subviews.
    std::shared_ptr<YVYinDaoTuView> guideOnWindow() {
        for (const auto& view : delegate->window->subviews())
            if (auto guide = std::dynamic_pointer_cast<YVYinDaoTuView>(view)) return guide;
        return nullptr;
    }
    std::shared_ptr<YVWelcomeView> welcomeOnDesktop() {
        // The welcome lives in the desktop's own view and is gone from its subviews once its fade
        // has finished.
        for (const auto& view : desktop->view()->subviews())
            if (auto welcome = std::dynamic_pointer_cast<YVWelcomeView>(view)) return welcome;
        return nullptr;
    }
    // The main area's left edge, to the thousandth (its scaled frame carries rounding).
    double mainX() { return std::round(desktop->view2.lock()->frame().origin.x * 1000) / 1000; }
    // The transform's a component is the horizontal scale: 1 with the panel closed, and 0.8 with
    // it open.
    double mainScale() { return desktop->view2.lock()->transform().a; }

    std::shared_ptr<YVAppDelegate> delegate;
    std::shared_ptr<YVRootViewController> desktop;
    // Drives taps, drags and alert buttons, and steps the manual clock that the countdown and the
    // panel's animations run on.
    ui::Driver driver;
};

// --- what a launch shows

TEST_F(DesktopTest, AFirstRunShowsTheGuideOverTheWindowAndItsButtonLeadsIn) {
    // Nothing is stored before this launch: there is no user, no guide record and no
    // advertisement.
    launch();
    EXPECT_EQ(defaults().objectForKey("ISEnableChooseCollectField"), fnd::Value("1"));
    auto guide = guideOnWindow();
    ASSERT_TRUE(guide);
    // The guide starts 20 points down and fills the rest of a 568-point-high screen: 20 + 548 =
    // 568.
    EXPECT_EQ(guide->frame(), (ui::Rect{0, 20, 320, 548}));
    EXPECT_FALSE(welcomeOnDesktop());
    waitForStartData();
    // The request's payload sits under "data"; the three fields checked are the platform, version
    // and channel that the launch sends.
    fnd::Value request = lastRequest("system/startData")["data"];
    EXPECT_EQ(request["platform"], fnd::Value(2));
    EXPECT_EQ(request["versionNo"], fnd::Value(28));
    EXPECT_EQ(request["channelNo"], fnd::Value("1"));
    EXPECT_TRUE(defaults().objectForKey("isFirst").isNil()) << "nothing recorded before the guide is left";

    // The tap removes the guide and writes both keys at once; the checks that follow read them
    // back straight away.
    ASSERT_TRUE(driver.tap(guide->loginBtn.lock()));
    EXPECT_FALSE(guideOnWindow());
    EXPECT_EQ(defaults().objectForKey("isFirst"), fnd::Value(fnd::Dictionary{{"11", "11"}}));
    EXPECT_EQ(defaults().objectForKey("guideSeen"), fnd::Value("1"));
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"YVRootViewController", "YVLoginViewController"}))
        << "the login screen waits under the guide for a person without an account";
}

TEST_F(DesktopTest, TheGuidesRegisterButtonOpensTheRegistrationOwnProcess) {
    launch();
    ASSERT_TRUE(guideOnWindow());
    // This tap leads to registration instead of login, and it records "isFirst" all the same.
    ASSERT_TRUE(driver.tap(guideOnWindow()->registBtn.lock()));
    driver.settle();
    EXPECT_FALSE(guideOnWindow());
    EXPECT_EQ(stackClasses().back(), "YVRegistViewController");
    EXPECT_FALSE(defaults().objectForKey("isFirst").isNil());
}

// guide and welcome are what the launch is expected to show for that setup.
struct LaunchCase {
    const char* name;
    bool guideSeen;
    bool adCached;
    double fromDays, toDays;  // the cached advertisement's window
    bool guide, welcome;
};

class DesktopLaunchTest : public DesktopTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(DesktopLaunchTest, ChoosesBetweenGuideWelcomeAndStraightIn) {
    const LaunchCase& c = GetParam();
    // Every run is logged in, so the login gate never adds a screen and the stack must hold only
    // the desktop.
    loggedIn();
    if (c.guideSeen) guideSeen();
    if (c.adCached) cacheAd(c.fromDays, c.toDays);
    launch();
    EXPECT_EQ(guideOnWindow() != nullptr, c.guide);
    EXPECT_EQ(welcomeOnDesktop() != nullptr, c.welcome);
    EXPECT_EQ(stackClasses(), std::vector<std::string>{"YVRootViewController"});
}

// Welcome only inside the window: (-1, 1) has now inside it; (1, 2) has not begun; (-2, -1) has
// ended. A first run shows the guide even for an advertisement in its window, and NothingCached's
// (0, 0) is never used because nothing is cached.
INSTANTIATE_TEST_SUITE_P(Runs, DesktopLaunchTest,
                         ::testing::Values(LaunchCase{"FirstRunGuideEvenWithAnAdvertisement", false, true, -1, 1, true,
                                                      false},
                                           LaunchCase{"CachedAdvertisementInItsWindow", true, true, -1, 1, false, true},
                                           LaunchCase{"CachedAdvertisementNotYetShown", true, true, 1, 2, false, false},
                                           LaunchCase{"CachedAdvertisementOver", true, true, -2, -1, false, false},
                                           LaunchCase{"NothingCachedStraightIn", true, false, 0, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the welcome advertisement

TEST_F(DesktopTest, TheWelcomeCountsDownFiveSecondsAndFadesOutOwnProcess) {
    loggedIn();
    guideSeen();
    cacheAd(-1, 1);
    launch();
    auto welcome = welcomeOnDesktop();
    ASSERT_TRUE(welcome);
    // The cached picture is decoded off the UI thread; the count waits on the manual clock meanwhile.
    EXPECT_TRUE(waitFor([&] { return welcome->imageView->image() != nullptr; })) << "the cached picture";
    // The count starts at 5 and drops by one for each second stepped on the manual clock.
    EXPECT_EQ(welcome->timerLable->text(), "5");
    for (const char* left : {"4", "3", "2", "1"}) {
        driver.step(1.0);
        EXPECT_EQ(welcome->timerLable->text(), left);
    }
    driver.step(1.0);
    // At 0 the fade starts, and the welcome stays on the desktop while it runs.
    EXPECT_EQ(welcome->timerLable->text(), "0");
    EXPECT_TRUE(welcomeOnDesktop()) << "fading";
    // The alpha and the 1.5 scale already read as the fade's end values, while the view is still
    // on screen.
    EXPECT_EQ(welcome->alpha(), 0);
    EXPECT_EQ(welcome->transform().a, 1.5);
    // Removal comes between 0.9 and 1.1 seconds after the count reaches 0.
    driver.step(0.9);
    EXPECT_TRUE(welcomeOnDesktop()) << "still fading";
    driver.step(0.2);
    EXPECT_FALSE(welcomeOnDesktop());
    // The desktop also drops its own reference to the welcome.
    EXPECT_FALSE(desktop->welcomeImgView);
}

TEST_F(DesktopTest, SkippingTheWelcomeFadesItAtOnceAndStopsTheCountOwnProcess) {
    loggedIn();
    guideSeen();
    cacheAd(-1, 1);
    launch();
    auto welcome = welcomeOnDesktop();
    // Two seconds take the count from 5 to 3.
    driver.step(2.0);
    ASSERT_EQ(welcome->timerLable->text(), "3");
    welcome->btn->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    driver.step(1.1);
    EXPECT_FALSE(welcomeOnDesktop());
    // Five more seconds leave the label at "3", which shows that the skip stopped the count and
    // not just hid the view.
    driver.step(5);
    EXPECT_EQ(welcome->timerLable->text(), "3");
}

TEST_F(DesktopTest, TappingTheWelcomePictureOpensTheAdvertisementsDetailOwnProcess) {
    loggedIn();
    guideSeen();
    cacheAd(-1, 1);
    launch();
    // A tap on the picture itself, not on the skip button.
    ASSERT_TRUE(driver.tap(welcomeOnDesktop()->imageView));
    driver.settle();
    auto detail = std::dynamic_pointer_cast<YVAdViewController>(navigation()->topViewController());
    ASSERT_TRUE(detail);
    // The pushed detail's title comes from the cached advertisement; the check after it rules out
    // two empty strings comparing equal.
    EXPECT_EQ(detail->title, defaults().objectForKey("adNewCacheKey")["title"].stringValue());
    EXPECT_FALSE(detail->title.empty());
    ASSERT_TRUE(waitFor([&] { return server().requests("ad/info").count() == 1; }));
    // The detail asks the server once for the cached advertisement's id (3).
    EXPECT_EQ(lastRequest("ad/info")["data"]["id"], fnd::Value(3));
    ASSERT_TRUE(waitFor([&] { return !detail->view()->subviews().empty(); }));
    auto page = detail->view()->subviews().back();
    EXPECT_EQ(page->frame(), (ui::Rect{0, 0, 320, 480}));
    // The push leaves the welcome in place, with its count still running on the desktop.
    EXPECT_TRUE(welcomeOnDesktop()) << "the welcome goes on underneath";
}

// --- start data

TEST_F(DesktopTest, TheStartDataCachesTheAdvertisementAndItsPictureInACacheFileOwnProcess) {
    loggedIn();
    guideSeen();
    launch();
    // No advertisement is cached before this launch, so both keys come only from the start data's
    // answer.
    waitForStartData();
    std::string url = defaults().objectForKey("adcacheKey").stringValue();
    EXPECT_NE(url.find("ad/picture?id=3"), std::string::npos);
    EXPECT_EQ(defaults().objectForKey("adNewCacheKey")["id"], fnd::Value(3));
    ASSERT_TRUE(waitFor([&] { return YVAdImageCache::shared().imageData(url) != nullptr; }))
        << "fetched in the background";
    // The picture goes to its own cache file; no user-default entry is keyed by its URL.
    EXPECT_TRUE(defaults().objectForKey(url).isNil()) << "no picture in the user defaults";
    // Files are counted only after pending writes finish; otherwise the picture could still be on
    // its way to disk.
    YVAdImageCache::shared().waitForPendingWrites();
    std::size_t files = 0;
    // directory_iterator throws if the directory is missing, and gtest reports that as a failure
    // of the case.
    for (const auto& entry : fs::directory_iterator(fnd::sandbox::caches() / "LaunchAdvertisement")) {
        (void)entry;
        ++files;
    }
    // Exactly one file means one cached picture, for one advertisement.
    EXPECT_EQ(files, 1u);
}

TEST_F(DesktopTest, AChangedOrMissingAdvertisementRemovesTheOldPictureOwnProcess) {
    loggedIn();
    guideSeen();
    cacheAd(-1, 1);
    std::string old = defaults().objectForKey("adcacheKey").text();
    defaults().setObject(fnd::Data{1, 2, 3}, old);  // what an older build kept
    launch();
    // The launch's own start data is handled first, so that its answer
    // cannot land between the changes below.
    waitForStartData();
    fnd::Value ad = defaults().objectForKey("adNewCacheKey");
    ad.mutableDictionary().set("adImage", server().url("ad/picture?id=3&v=2"));
    // Called directly with the changed advertisement, without the server: the new "adImage" (v=2)
    // makes the old picture go from both the cache and the user defaults.
    desktop->HandleADdata(ad);
    EXPECT_FALSE(YVAdImageCache::shared().imageData(old)) << "the old picture goes";
    EXPECT_TRUE(defaults().objectForKey(old).isNil());
    EXPECT_EQ(defaults().objectForKey("adcacheKey").text(), server().url("ad/picture?id=3&v=2"));
    ASSERT_TRUE(
        waitFor([&] { return YVAdImageCache::shared().imageData(server().url("ad/picture?id=3&v=2")) != nullptr; }));

    // A null advertisement clears both keys and removes the v=2 picture as well.
    desktop->HandleADdata(fnd::Value::null());
    EXPECT_TRUE(defaults().objectForKey("adcacheKey").isNil());
    EXPECT_TRUE(defaults().objectForKey("adNewCacheKey").isNil());
    EXPECT_FALSE(YVAdImageCache::shared().imageData(server().url("ad/picture?id=3&v=2")));
}

// stored is what the user defaults hold before launch; received is what the start data carries.
struct BadgeCase {
    const char* name;
    fnd::Value stored;
    fnd::Value received;
    bool shown;
};

class NewsBadgeTest : public DesktopTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(NewsBadgeTest, ShowsWhenTheNewestNewsIdIsNotTheOneSeen) {
    const BadgeCase& c = GetParam();
    loggedIn();
    guideSeen();
    defaults().setObject(c.stored, "maxNewsId");
    launch();
    // The handler is fed only "maxNewsId", so the badge reflects that field alone.
    desktop->HandleSystemdata(fnd::Dictionary{{"maxNewsId", c.received}});
    EXPECT_EQ(!desktop->tixingImageView.lock()->isHidden(), c.shown);
}

// Ids compare by value across text and number: "120" stored against 120 received hides the badge,
// 121 shows it, and nothing stored always shows it.
INSTANTIATE_TEST_SUITE_P(Ids, NewsBadgeTest,
                         ::testing::Values(BadgeCase{"SeenAsTextReceivedAsNumber", fnd::Value("120"), fnd::Value(120),
                                                     false},
                                           BadgeCase{"Newer", fnd::Value("120"), fnd::Value(121), true},
                                           BadgeCase{"NothingSeen", fnd::Value(), fnd::Value(120), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopTest, OpeningTheNewsRemembersTheNewestId) {
    loggedIn();
    guideSeen();
    launch();
    desktop->HandleSystemdata(fnd::Dictionary{{"maxNewsId", 1286}});
    ASSERT_FALSE(desktop->tixingImageView.lock()->isHidden());
    // Opening the news hides the badge and stores the id as text ("1286"), even though it was
    // received as a number.
    desktop->gotoZixun(nullptr);
    EXPECT_TRUE(desktop->tixingImageView.lock()->isHidden());
    EXPECT_EQ(defaults().objectForKey("maxNewsId"), fnd::Value("1286"));
}

TEST_F(DesktopTest, AnOfferedUpdateShowsTheVersionAlert) {
    loggedIn();
    guideSeen();
    launch();
    // isImportant "0" gives an alert with one button, whose confirm opens downloadPath.
    desktop->HandleSystemdata(fnd::Dictionary{{"version", fnd::Dictionary{{"isImportant", "0"},
                                                                          {"versionDesc", "修复若干问题"},
                                                                          {"downloadPath", "https://dl.example/qd"}}}});
    // The alert appears only after pending work has run.
    driver.settle();
    ASSERT_TRUE(driver.hasAlert());
    EXPECT_TRUE(driver.viewWithText("版本更新"));
    EXPECT_FALSE(driver.viewWithText("取消")) << "one button for an update that is not important";
    ASSERT_TRUE(driver.tapAlertButton("确定"));
    EXPECT_EQ(ui::Application::sharedApplication()->openedURLs().back(), "https://dl.example/qd");

    // isImportant "1" adds a cancel button to the alert.
    desktop->HandleSystemdata(fnd::Dictionary{{"version", fnd::Dictionary{{"isImportant", "1"}}}});
    driver.settle();
    EXPECT_TRUE(driver.viewWithText("取消"));
}

TEST_F(DesktopTest, AFailedStartDataChangesNothingOwnProcess) {
    loggedIn();
    guideSeen();
    fnd::Value ad = cacheAd(-1, 1);
    // The launch's start data gets serverDown() as its reply.
    server().setNextReply("system/startData", serverDown());
    launch();
    waitForStartData();
    // The cached advertisement is unchanged, compared whole with what cacheAd stored.
    EXPECT_EQ(defaults().objectForKey("adNewCacheKey"), ad);
}

// --- login gate and message badge

TEST_F(DesktopTest, WithoutAUserEveryAppearancePushesTheLogin) {
    // No "UserID" is stored, so the desktop's appearance pushes the login screen.
    guideSeen();
    launch();
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"YVRootViewController", "YVLoginViewController"}));
    // Popping makes the desktop appear again, and it pushes the login screen again once settled.
    navigation()->popViewControllerAnimated(false);
    driver.settle();
    EXPECT_EQ(stackClasses().back(), "YVLoginViewController") << "back at once";
}

// count is what "SysMsgCount" holds before launch, and shown is whether the message badge is
// visible.
struct MessageBadgeCase {
    const char* name;
    fnd::Value count;
    bool shown;
};

class MessageBadgeTest : public DesktopTest, public ::testing::WithParamInterface<MessageBadgeCase> {};

TEST_P(MessageBadgeTest, FollowsTheUnreadCount) {
    loggedIn();
    guideSeen();
    defaults().setObject(GetParam().count, "SysMsgCount");
    launch();
    EXPECT_EQ(!desktop->messageImgView.lock()->isHidden(), GetParam().shown);
}

// Only a non-zero count shows the badge: "0", absent and "" all leave it hidden.
INSTANTIATE_TEST_SUITE_P(Counts, MessageBadgeTest,
                         ::testing::Values(MessageBadgeCase{"Zero", fnd::Value("0"), false},
                                           MessageBadgeCase{"Absent", fnd::Value(), false},
                                           MessageBadgeCase{"Empty", fnd::Value(""), false},
                                           MessageBadgeCase{"Three", fnd::Value("3"), true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- side panel

TEST_F(DesktopTest, DraggingOpensThePanelUpToItsWidthAndReleasingDecidesAtHalf) {
    loggedIn();
    guideSeen();
    launch();
    ui::Point start{200, 300};
    // A 200-point drag passes the panel's width, so the main area stops at 106 with a 0.8 scale
    // while the panel view stays at 0.
    ASSERT_TRUE(driver.drag(start, {start.x + 200, start.y}));
    // The release's animation finishes within 0.4 seconds of manual time.
    driver.step(0.4);
    EXPECT_EQ(mainX(), 106);
    EXPECT_NEAR(mainScale(), 0.8, 1e-6);
    EXPECT_EQ(desktop->view1.lock()->frame().origin.x, 0);

    desktop->leftBtnClick(nullptr);  // closes
    driver.step(0.4);
    // Half of 106 is 53: a release at 52 falls back closed, and one at 53 opens the panel.
    ASSERT_TRUE(driver.drag(start, {start.x + 52, start.y}));
    driver.step(0.4);
    EXPECT_EQ(mainX(), 0) << "released at 52";
    ASSERT_TRUE(driver.drag(start, {start.x + 53, start.y}));
    driver.step(0.4);
    EXPECT_EQ(mainX(), 106) << "released at 53";
}

TEST_F(DesktopTest, TheMenuButtonTogglesAndATapOnAnOpenDesktopCloses) {
    loggedIn();
    guideSeen();
    launch();
    ASSERT_TRUE(driver.tapIdentifier("desktopMenu"));
    driver.step(0.35);
    EXPECT_EQ(mainX(), 106);
    desktop->leftBtnClick(nullptr);
    driver.step(0.35);
    EXPECT_EQ(mainX(), 0);

    // With the panel closed, a single tap leaves the main area where it is.
    desktop->handleSingleTapFrom();  // closed: nothing
    driver.step(0.35);
    EXPECT_EQ(mainX(), 0);
    desktop->leftBtnClick(nullptr);
    driver.step(0.35);
    // The open main area is 320 × 0.8 = 256 wide, spanning 106 to 362, so (300, 300) lands on it
    // and closes the panel.
    ASSERT_TRUE(driver.tapPoint({300, 300}));
    driver.step(0.35);
    EXPECT_EQ(mainX(), 0);
}

TEST_F(DesktopTest, ATileSegueClosesThePanelAtOnce) {
    loggedIn();
    guideSeen();
    launch();
    desktop->leftBtnClick(nullptr);
    driver.step(0.35);
    ASSERT_EQ(mainX(), 106);
    // The segue closes the panel at once, without animating, so the main area is back at 0 and
    // full scale before any step.
    desktop->gotoFuXi(nullptr);
    EXPECT_EQ(mainX(), 0);
    EXPECT_NEAR(mainScale(), 1, 1e-6);
    driver.settle();
    EXPECT_EQ(stackClasses().back(), "YVFuXiViewController");
}

TEST_F(DesktopTest, TilesAreLaidOutInThreeRowsUnderTheHeader) {
    loggedIn();
    guideSeen();
    launch();
    // (568 − 64 − 320 − 20) / 4 = 41
    EXPECT_EQ(desktop->view11.lock()->frame(), (ui::Rect{0, 41, 160, 100}));
    EXPECT_EQ(desktop->view14.lock()->frame(), (ui::Rect{160, 182, 160, 100}));
    EXPECT_EQ(desktop->view16.lock()->frame(), (ui::Rect{160, 323, 160, 100}));
    // Rows step by 141 (100 high plus a 41 gap), and the divider with tag 101 sits halfway through
    // the first gap: 141 + 20.5 = 161.5.
    EXPECT_EQ(desktop->view2_bgview.lock()->viewWithTag(101)->frame(), (ui::Rect{30, 161.5, 260, 1}));
    EXPECT_TRUE(desktop->viewBgView.lock()->image());
    // The tile is tapped through the driver, as a person would tap it, not through a direct method
    // call.
    ASSERT_TRUE(driver.tapIdentifier("tileFuXi"));
    driver.settle();
    EXPECT_EQ(stackClasses().back(), "YVFuXiViewController") << "a tile takes a person's tap";
}

TEST_F(DesktopTest, TheExamTileOpensThePaperList) {
    loggedIn();
    guideSeen();
    launch();
    // The exam tile goes through the same tap path, but pushes YVMoNiKaoShiViewController.
    ASSERT_TRUE(driver.tapIdentifier("tileMoNi"));
    driver.settle();
    EXPECT_EQ(stackClasses().back(), "YVMoNiKaoShiViewController");
}

TEST_F(DesktopTest, ThePanelsMessagesButtonOpensTheOlderMessageList) {
    loggedIn();
    guideSeen();
    launch();
    // The panel is opened first, because its message button is only reached with the panel open.
    desktop->leftBtnClick(nullptr);
    driver.step(0.35);
    ASSERT_TRUE(driver.tapIdentifier("panelMessage"));
    driver.settle();
    EXPECT_EQ(stackClasses().back(), "YVMessageViewController");
}

}  // namespace
