/*
 * The desktop screen: a header, six tiles, and a side panel revealed by dragging or by the left
 * button while the main area shrinks. On load it sets its user-default keys, then shows either the
 * first-run guide or the cached welcome advertisement. It then asks the server for start data (the
 * advertisement, the newest news id and a version alert) and lays out the view. User defaults
 * carry the advertisement's address, its dictionary and the last news id seen, from one launch to
 * the next. The welcome countdown timer is shared between the show, tick and dismiss steps.
 */
#include "shell/YVRootViewController.h"

#include <cmath>

#include "core/QXAdvertisementProxy.h"
#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/netimage/PictureCache.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "shell/HexColor.h"
#include "shell/QXUScreen.h"
#include "shell/YVAdImageCache.h"
#include "shell/YVAdViewController.h"
#include "shell/YVFirstRunGuide.h"

QD_REGISTER_UI_CLASS(YVRootViewController);

namespace {

// Analytics begins and ends this page on each appearance and disappearance.
constexpr const char* kPageName = "desktop";
constexpr double kHeaderHeight = 64;
constexpr double kTileHeight = 100;
constexpr float kPanelAnimation = 0.3f;
constexpr double kWelcomeFade = 1.0;

// The background picture for the screen's size in pixels.
std::string backgroundFor(ui::Size pixels) {
    // Only these two exact pixel sizes have their own picture; any other size, such as 750 × 1334,
    // gets the largest one.
    if (pixels.width == 320 && pixels.height == 480) return "bg_320x480.png";
    if (pixels.width == 640 && pixels.height == 960) return "bg_640x960.png";
    return "bg_1080x1920.png";
}

// An absent key and a null value in the reply both count as missing.
bool isPresent(const fnd::Value& value) { return !value.isNil() && !value.isNull(); }

// Whether a frame edge stands at the place; the scaled main area's frame
// carries rounding in its last digits.
bool standsAt(double edge, double place) { return std::abs(edge - place) < 1e-3; }

}  // namespace

// These nib names must match the nib's outlets and actions; an unmatched name leaves that member
// unset.
void YVRootViewController::outlets(ui::OutletTable<YVRootViewController>& table) {
    table.outlet("view1", &YVRootViewController::view1)
        .outlet("view2", &YVRootViewController::view2)
        .outlet("headerView", &YVRootViewController::headerView)
        .outlet("messageImgView", &YVRootViewController::messageImgView)
        .outlet("viewBgView", &YVRootViewController::viewBgView)
        .outlet("view2_bgview", &YVRootViewController::view2_bgview)
        .outlet("view11", &YVRootViewController::view11)
        .outlet("view12", &YVRootViewController::view12)
        .outlet("view13", &YVRootViewController::view13)
        .outlet("view14", &YVRootViewController::view14)
        .outlet("view15", &YVRootViewController::view15)
        .outlet("view16", &YVRootViewController::view16)
        .outlet("tixingImageView", &YVRootViewController::tixingImageView)
        .action("gotoUserCenter:", &YVRootViewController::gotoUserCenter)
        .action("gotoKaoQu:", &YVRootViewController::gotoKaoQu)
        .action("gotoEdit:", &YVRootViewController::gotoEdit)
        .action("gotoMessage:", &YVRootViewController::gotoMessage)
        .action("gotoFuXi:", &YVRootViewController::gotoFuXi)
        .action("gotoXingceceshi:", &YVRootViewController::gotoXingceceshi)
        .action("gotokaodianjiangjie:", &YVRootViewController::gotokaodianjiangjie)
        .action("gotomonikaoshi:", &YVRootViewController::gotomonikaoshi)
        .action("gotoZixun:", &YVRootViewController::gotoZixun)
        .action("leftBtnClick:", &YVRootViewController::leftBtnClick);
}

YVRootViewController::~YVRootViewController() {
    // Stops the welcome countdown so it does not tick after the desktop is gone.
    if (timer) timer->invalidate();
}

// --- lifecycle

void YVRootViewController::viewDidLoad() {
    // The header stands in for the navigation bar, also when a pushed screen comes back.
    fd_prefersNavigationBarHidden = true;
    // The cache keys must be set before showCachedWelcome and the start data read or write them.
    initProperty();
    // The guide and the welcome advertisement exclude each other; beginIfDue also stores the
    // folder choice's default on a first run.
    if (YVFirstRunGuide::beginIfDue()) showGuide();
    else showCachedWelcome();
    // The request goes out before the layout; its answer is handled later in HandleSystemdata.
    loadAdvertisement();
    ViewController::viewDidLoad();
    layoutDesktop();
}

void YVRootViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    auto navigation = navigationController();
    // The header takes the bar's place on every appearance.
    if (navigation) navigation->setNavigationBarHidden(true, false);
    auto info = YVAppInfo::appInfo();
    // With no user id, the login screen is pushed without animation, and the bar is shown again
    // for it.
    if (info->userId().stringValue().empty()) {
        if (navigation) navigation->setNavigationBarHidden(false, false);
        screens::pushScene(*this, "Main", "YVLoginViewController", false);
    }
    // The message badge shows only for a count of one or more.
    if (auto badge = messageImgView.lock()) badge->setHidden(info->sysMsgCount().intValue() < 1);
    services::AnalyticsService::shared().beginLogPageView(kPageName);
}

void YVRootViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
    services::AnalyticsService::shared().endLogPageView(kPageName);
}

void YVRootViewController::prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue,
                                           const fnd::ObjectPtr& sender) {
    ViewController::prepareForSegue(segue, sender);
    auto main = view2.lock();
    // Any segue closes the panel at once, without animation, so a screen coming back finds the
    // desktop closed.
    if (main && !standsAt(main->frame().origin.x, 0)) placePanel(0);
}

// --- layout

void YVRootViewController::layoutDesktop() {
    auto root = view();
    ui::Rect screen = ui::Screen::mainScreen().bounds();
    addGestures();
    if (auto header = headerView.lock()) {
        header->setBackgroundColor(BgColor::hexStringToColor("#23ACC4"));
        header->setFrame({0, 0, screen.width(), kHeaderHeight});
    }
    // The root frame is kept here, and its height sets the gap between tile rows.
    viewRect = root->frame();
    // Single precision, as the tiles were always placed.
    auto gap = static_cast<float>(static_cast<float>(viewRect.height() - kHeaderHeight) - screen.width() - 20) * 0.25f;
    layoutTiles(gap);
    ui::Size pixels{screen.width() * ui::Screen::mainScreen().scale(),
                    screen.height() * ui::Screen::mainScreen().scale()};
    // Points times scale give pixels, so 320 × 480 points at scale 2 pick the 640 × 960 picture.
    if (auto background = viewBgView.lock()) background->setImage(ui::Image::imageNamed(backgroundFor(pixels)));
    edgesForExtendedLayout = ui::RectEdge::None;
    root->setBackgroundColor(BgColor::hexStringToColor("#3AA295"));
}

void YVRootViewController::layoutTiles(double gap) {
    double half = ui::Screen::mainScreen().bounds().width() / 2;
    // With a gap of 41, row 2 starts at 182 and row 3 at 3 × 41 + 200 = 323. Each row is half the
    // screen wide per tile.
    auto row2 = static_cast<float>(2 * gap + kTileHeight);
    auto row3 = static_cast<float>(3 * gap + 2 * kTileHeight);
    const std::pair<std::weak_ptr<ui::View>*, ui::Point> tiles[] = {
        {&view11, {0, gap}},     {&view12, {half, gap}}, {&view13, {0, row2}},
        {&view14, {half, row2}}, {&view15, {0, row3}},   {&view16, {half, row3}},
    };
    for (const auto& [tile, origin] : tiles) {
        if (auto view = tile->lock()) view->setFrame({origin.x, origin.y, half, kTileHeight});
    }
    auto rows = view2_bgview.lock();
    if (!rows) return;
    double width = ui::Screen::mainScreen().bounds().width() - 60;
    // The separators, tagged 101 and 102, sit in the middle of the gap above rows 2 and 3 and are
    // inset 30 on each side. With a gap of 41 the first is at 182 − 20.5 = 161.5.
    if (auto line = rows->viewWithTag(101)) line->setFrame({30, row2 - gap / 2, width, 1});
    if (auto line = rows->viewWithTag(102)) line->setFrame({30, row3 - gap / 2, width, 1});
}

void YVRootViewController::addGestures() {
    auto root = view();
    auto pan = std::make_shared<ui::PanGestureRecognizer>();
    pan->minimumNumberOfTouches = 1;
    // The pan follows one finger only.
    pan->maximumNumberOfTouches = 1;
    pan->delegate = self<YVRootViewController>();
    pan->addTarget(self<YVRootViewController>(), &YVRootViewController::handleGesture);
    root->addGestureRecognizer(pan);
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    tap->numberOfTapsRequired = 1;
    // Tiles and buttons keep their taps; on a closed desktop the tap does nothing.
    tap->cancelsTouchesInView = false;
    tap->addTarget(self<YVRootViewController>(), &YVRootViewController::handleSingleTapFrom);
    root->addGestureRecognizer(tap);
}

// --- tiles

void YVRootViewController::gotoUserCenter(const fnd::ObjectPtr&) {
    // Unlike the other tiles, this segue passes the desktop itself as its sender.
    performSegueWithIdentifier("homeGoToUserCenter", shared_from_this());
}
void YVRootViewController::gotoKaoQu(const fnd::ObjectPtr&) { performSegueWithIdentifier("gotoKaoQu", nullptr); }
void YVRootViewController::gotoEdit(const fnd::ObjectPtr&) { performSegueWithIdentifier("gotoEdit", nullptr); }
void YVRootViewController::gotoMessage(const fnd::ObjectPtr&) { performSegueWithIdentifier("gotoMessage", nullptr); }
void YVRootViewController::gotoFuXi(const fnd::ObjectPtr&) { performSegueWithIdentifier("fuxi", nullptr); }
void YVRootViewController::gotoXingceceshi(const fnd::ObjectPtr&) {
    performSegueWithIdentifier("gotoxingceceshi", nullptr);
}
void YVRootViewController::gotokaodianjiangjie(const fnd::ObjectPtr&) {
    performSegueWithIdentifier("gotokaodianjiangjie", nullptr);
}
void YVRootViewController::gotomonikaoshi(const fnd::ObjectPtr&) { performSegueWithIdentifier("monikaoshi", nullptr); }

void YVRootViewController::gotoZixun(const fnd::ObjectPtr&) {
    if (auto badge = tixingImageView.lock()) badge->setHidden(true);
    // The newest id is stored as seen, so the badge stays hidden until a different id arrives. An
    // empty value is stored when no id came.
    setcache(newsIdCacheKey, lastMaxNewsId ? fnd::Value(*lastMaxNewsId) : fnd::Value());
    performSegueWithIdentifier("zixun", nullptr);
}

// --- side panel

void YVRootViewController::placePanel(float x) {
    auto panel = view1.lock();
    auto main = view2.lock();
    // The panel slides with the main area, so its right edge always stands at x.
    if (panel) panel->setFrame({x - kPanelWidth, 0, kPanelWidth, panel->frame().height()});
    if (!main) return;
    // The scale falls linearly from 1 when closed to 0.8 when x equals kPanelWidth.
    double scale = 1 + x * -0.2f / kPanelWidth;
    main->setTransform(ui::AffineTransform::makeScale(scale, scale));
    ui::Rect frame = main->frame();
    // The origin is set after scaling, so the left edge of the shrunk area lands at x.
    frame.origin.x = x;
    main->setFrame(frame);
}

void YVRootViewController::animatePanel(bool open) {
    // Animates to fully open or fully closed from wherever the panel stands.
    ui::View::animateWithDuration(kPanelAnimation, fnd::bindToOwner(this, [this, open] {
                                      placePanel(open ? static_cast<float>(kPanelWidth) : 0);
                                  }));
}

void YVRootViewController::handleGesture(const std::shared_ptr<ui::PanGestureRecognizer>& recognizer) {
    auto main = view2.lock();
    if (!recognizer || !main) return;
    switch (recognizer->state()) {
    // The start position is kept so the drag's translation is added to it.
    case ui::GestureRecognizerState::Began: beginX = static_cast<float>(main->frame().origin.x); break;
    case ui::GestureRecognizerState::Changed: {
        float x = beginX + static_cast<float>(recognizer->translationInView(view()).x);
        // Keeps the drag within 0 to kPanelWidth.
        if (x >= kPanelWidth) x = static_cast<float>(kPanelWidth);
        if (x <= 0) x = 0;
        placePanel(x);
        break;
    }
    case ui::GestureRecognizerState::Ended:
        // A release past half the panel's width opens the panel; any other release closes it.
        animatePanel(static_cast<float>(main->frame().origin.x) >= kPanelWidth / 2);
        break;
    default: break;
    }
}

void YVRootViewController::handleSingleTapFrom() {
    auto main = view2.lock();
    // A tap closes the panel only when it is fully open; standsAt absorbs the rounding left by the
    // scaling.
    if (main && standsAt(main->frame().origin.x, kPanelWidth)) animatePanel(false);
}

void YVRootViewController::leftBtnClick(const fnd::ObjectPtr&) {
    auto main = view2.lock();
    if (!main) return;
    // A closed desktop opens; an open or half-open one closes.
    animatePanel(standsAt(main->frame().origin.x, 0));
}

// --- first run

void YVRootViewController::initProperty() {
    // These names are the user-default keys used by the cache helpers below.
    adcacheKey = "adcacheKey";
    newsIdCacheKey = "maxNewsId";
    adNewCacheKey = "adNewCacheKey";
}

void YVRootViewController::showGuide() {
    // The guide's register button opens registration from this desktop; the guide is kept in a
    // member.
    guide = YVFirstRunGuide::show(fnd::bindToOwner(this, &YVRootViewController::openRegistration));
}

void YVRootViewController::openRegistration() { screens::pushScene(*this, "Main", "YVRegistViewController", true); }

// --- welcome advertisement

void YVRootViewController::showCachedWelcome() {
    std::string url = getcache(adcacheKey).stringValue();
    fnd::Value ad = getcache(adNewCacheKey);
    // The welcome shows only when a text address is stored and the stored advertisement is inside
    // its display window.
    if (!getcache(adcacheKey).isText() || !cachedAdIsShowing(ad)) return;
    auto bytes = YVAdImageCache::shared().imageData(url);
    // The welcome view and its countdown appear even when the picture's bytes are not cached; it
    // then stays blank.
    welcomeImgViewShow(nullptr);
    if (!bytes) return;
    // Decoded off the UI thread at the screen's pixels; it shows in the
    // welcome view still up when it is ready.
    auto shown = welcomeImgView;
    netimage::PictureCache::shared()->decodeData(
        url, bytes, netimage::PictureCache::pixelsToShow(ui::Screen::mainScreen().bounds().size),
        fnd::bindToOwner<const ui::ImagePtr&>(shown, [target = shown.get()](const ui::ImagePtr& image) {
            if (image) target->imageView->setImage(image);
        }));
}

bool YVRootViewController::cachedAdIsShowing(const fnd::Value& ad) const {
    // An advertisement is shown only inside its display window.
    if (!ad.isDictionary()) return false;
    // The window is judged from the advertisement's stored start and end time texts.
    return std::make_shared<QXAdvertisementProxy>()->checkNeedDispaly(ad["startTime"].stringValue(),
                                                                      ad["endTime"].stringValue());
}

void YVRootViewController::welcomeImgViewShow(const ui::ImagePtr& image) {
    // Each call makes a new welcome view that covers the whole screen.
    welcomeImgView = YVWelcomeView::initWithFrame(ui::Screen::mainScreen().bounds());
    welcomeImgView->imageView->setImage(image);
    welcomeImgView->imageView->userInteractionEnabled = true;
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    // A tap on the picture opens the advertisement; the button closes the welcome.
    tap->addTarget(self<YVRootViewController>(), &YVRootViewController::goToAdWebView);
    welcomeImgView->imageView->addGestureRecognizer(tap);
    welcomeImgView->btn->addTarget(self<YVRootViewController>(), &YVRootViewController::dismissWelcomeView,
                                   ui::ControlEvent::TouchUpInside);
    view()->addSubview(welcomeImgView);
    // The countdown starts at kWelcomeSeconds and ticks once a second; any earlier timer is
    // stopped first.
    timerCount = kWelcomeSeconds;
    if (timer) timer->invalidate();
    timer = fnd::Timer::scheduled(1.0, true, this, &YVRootViewController::adTimer);
}

void YVRootViewController::adTimer() {
    --timerCount;
    if (welcomeImgView) welcomeImgView->timerLable->setText(fnd::format("%d", timerCount));
    // The label shows the seconds left, and the welcome closes when they reach zero.
    if (timerCount == 0) dismissWelcomeView();
}

void YVRootViewController::dismissWelcomeView() {
    if (timer) timer->invalidate();
    timer = nullptr;
    // A local copy lets the fade and its completion act on exactly this view.
    auto welcome = welcomeImgView;
    if (!welcome) return;
    auto owner = weakSelf<YVRootViewController>();
    ui::View::animateWithDuration(
        kWelcomeFade,
        [welcome] {
            // Over one second the welcome grows to 1.5 times its size while it fades out.
            welcome->setTransform(ui::AffineTransform::makeScale(1.5, 1.5));
            welcome->setAlpha(0);
        },
        [welcome, owner](bool) {
            welcome->removeFromSuperview();
            auto desktop = owner.lock();
            // The member is cleared only if it still holds this view, so a newer welcome is not
            // dropped.
            if (desktop && desktop->welcomeImgView == welcome) desktop->welcomeImgView = nullptr;
        });
}

void YVRootViewController::goToAdWebView() {
    fnd::Value ad = getcache(adNewCacheKey);
    // The advertisement comes from the stored dictionary of the last start data, not from adModel.
    if (!ad.isDictionary()) return;
    auto detail = std::make_shared<YVAdViewController>();
    detail->adModel = YVAdModel::initWithDict(ad);
    // The detail is pushed without animation; without a navigation controller nothing happens.
    if (auto navigation = navigationController()) navigation->pushViewController(detail, false);
}

// --- start data

void YVRootViewController::loadAdvertisement() {
    fnd::Value parameters = fnd::Dictionary{{"platform", 2}, {"versionNo", 28}, {"channelNo", "1"}};
    ServerRequest{"system/startData", parameters}.send(this, [this](const ServerAnswer& answer) {
        // Only a successful answer's "data" is handled.
        if (answer) HandleSystemdata(answer->reply["data"]);
    });
}

void YVRootViewController::HandleSystemdata(const fnd::Value& data) {
    if (!isPresent(data)) return;
    HandleADdata(data["ad"]);
    // The newest news id is passed as text when present; otherwise the badge is left as it was.
    zixun(isPresent(data["maxNewsId"]) ? std::optional(data["maxNewsId"].stringValue()) : std::nullopt);
    if (isPresent(data["version"])) jianchabanbei(std::make_shared<YVVersion>(data["version"]));
}

void YVRootViewController::HandleADdata(const fnd::Value& ad) {
    if (!ad.isDictionary()) {
        // No advertisement: the stored picture and both keys are dropped together in one batch.
        replaceAdPicture({});
        fnd::UserDefaults::Batch batch(fnd::UserDefaults::standard());
        removecache(adcacheKey);
        removecache(adNewCacheKey);
        return;
    }
    adModel = YVAdModel::initWithDict(ad);
    // An image that is not text gives an empty address, which is stored as an empty value.
    welcomeImgUrl = adModel->adImage.isText() ? adModel->adImage.text() : std::string();
    // This must run before the address key is overwritten, because it compares against the address
    // stored previously.
    replaceAdPicture(welcomeImgUrl);
    {
        fnd::UserDefaults::Batch batch(fnd::UserDefaults::standard());
        setcache(adcacheKey, welcomeImgUrl.empty() ? fnd::Value() : fnd::Value(welcomeImgUrl));
        setcache(adNewCacheKey, ad);
    }
    // Only a missing picture is downloaded; a later launch shows it through showCachedWelcome.
    if (!welcomeImgUrl.empty() && !YVAdImageCache::shared().imageData(welcomeImgUrl))
        YVAdImageCache::shared().download(welcomeImgUrl);
}

void YVRootViewController::replaceAdPicture(const std::string& url) {
    std::string previous = getcache(adcacheKey).isText() ? getcache(adcacheKey).text() : std::string();
    // Nothing is removed when no address was stored or the address is unchanged.
    if (previous.empty() || previous == url) return;
    YVAdImageCache::shared().remove(previous);
    // Older builds kept the picture's bytes in the user defaults under its address.
    if (getcache(previous).isData()) removecache(previous);
}

void YVRootViewController::zixun(const std::optional<std::string>& newestId) {
    // An absent id keeps both the last id and the badge as they were.
    if (!newestId) return;
    lastMaxNewsId = newestId;
    auto badge = tixingImageView.lock();
    if (!badge) return;
    fnd::Value seen = getcache(newsIdCacheKey);
    // A desktop that never stored an id shows the badge; otherwise the badge shows only when the
    // stored id, read as text, differs from the newest.
    if (seen.isNil()) badge->setHidden(false);
    else badge->setHidden(fnd::format("%@", seen) == *newestId);
}

// --- version alert

void YVRootViewController::jianchabanbei(const std::shared_ptr<YVVersion>& version) {
    if (!version) return;
    // The download address is kept for the alert's first button.
    appDownloadPath = textfields::textOrEmpty(version->downloadPath);
    std::vector<std::string> others;
    if (version->isImportant.stringValue() == "1") others.push_back("取消");
    auto alert = ui::AlertView::make("版本更新", textfields::textOrEmpty(version->versionDesc),
                                     self<YVRootViewController>(), "确定", others);
    alert->show();
}

void YVRootViewController::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>&, long buttonIndex) {
    // Index 0 is the "确定" button; it opens the download address only when one came.
    if (buttonIndex == 0 && !appDownloadPath.empty()) ui::Application::sharedApplication()->openURL(appDownloadPath);
}

// --- user-defaults helpers

void YVRootViewController::setcache(const std::string& key, const fnd::Value& value) {
    auto& defaults = fnd::UserDefaults::standard();
    // Each write is flushed at once.
    defaults.setObject(value, key);
    defaults.synchronize();
}

fnd::Value YVRootViewController::getcache(const std::string& key) const {
    return fnd::UserDefaults::standard().objectForKey(key);
}

void YVRootViewController::removecache(const std::string& key) {
    // Removal is not flushed here; the callers in HandleADdata wrap it in a batch.
    fnd::UserDefaults::standard().removeObjectForKey(key);
}
