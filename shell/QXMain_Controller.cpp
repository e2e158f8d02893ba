/*
 * Switches the content area between three tab screens, each made lazily. A selection can come from
 * the bar, from viewDidLoad for the first item, or from the select-tab notification. All of them
 * go to tabBar_didSelectItem, which detaches every child, fetches or makes the tag's screen,
 * attaches it to fill the content area, and rebuilds the navigation item from the tag's row of
 * kTabLooks. The tag is both the screen's key and the table's index, so tags stay 0 to 2 and the
 * rows stay in tag order. prepareToShowFirst runs before the view loads and puts the login scene
 * over the shell when no token is stored.
 */
#include "shell/QXMain_Controller.h"

#include <array>

#include "core/ScreenFactory.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "shell/QXUserCenterScreen.h"

QD_REGISTER_SCREEN(QXMain_Controller);
QD_REGISTER_OUTLETS(QXMain_Controller);

namespace {

constexpr const char* kSelectTabNotification = "QX_NEED_RELOAD_SELECT_TABBAR_INDEX";
// Each item's tag picks both its screen and its row in kTabLooks.
constexpr long kHomeTag = 0, kLiveTag = 1, kUserCenterTag = 2;

// What the navigation bar shows while a tab is selected; a tab without an
// image has no right button.
struct TabBarLook {
    const char* title;
    const char* rightImage;
    const char* rightSelector;
    const char* rightIdentifier;
};
// Indexed by tag: row 0 is home, row 1 live, row 2 user centre.
constexpr std::array<TabBarLook, 3> kTabLooks{{
    {"QuorexDurel", "首页_首页搜索", "onSearch:", "homeSearch"},
    {"直播课", "功能_我的课程", "onMyCourse:", "myCourses"},
    {"个人中心", nullptr, nullptr, nullptr},
}};

// Guards the kTabLooks index in setNavigationItemForTab.
bool isKnownTag(long tag) { return tag >= kHomeTag && tag <= kUserCenterTag; }

// A tab screen from its storyboard, with the navigation bar kept visible over it.
std::shared_ptr<ui::ViewController> makeTabScreen(const std::string& className) {
    auto screen = qxu::instantiateFromStoryboard(className);
    if (screen) screen->fd_prefersNavigationBarHidden = false;
    return screen;
}

// Makes the screen on the first call and keeps it in the field. A failed make leaves the field
// empty, so the next call tries again.
std::shared_ptr<ui::ViewController> lazily(std::shared_ptr<ui::ViewController>& field, const char* className) {
    if (!field) field = makeTabScreen(className);
    return field;
}

// The screen's method by selector name: the tab screens are not linked here.
ui::TargetAction selectorAction(const std::shared_ptr<ui::ViewController>& target, const std::string& selector) {
    return ui::TargetAction(
        target, selector,
        [selector](fnd::Object& object, const fnd::ObjectPtr& sender, const std::shared_ptr<ui::Event>&) {
            // The selector is looked up on the target only when the button is tapped.
            ui::performSelector(object, selector, sender);
        });
}

}  // namespace

// Removes the observer added in viewDidLoad, so no notification reaches a destroyed shell.
QXMain_Controller::~QXMain_Controller() { fnd::NotificationCenter::defaultCenter().removeObserver(this); }

void QXMain_Controller::outlets(ui::OutletTable<QXMain_Controller>& table) {
    table.outlet("tabBar", &QXMain_Controller::tabBar)
        .outlet("contentView", &QXMain_Controller::contentView)
        .action("onLogin:", &QXMain_Controller::onLogin);
}

void QXMain_Controller::viewDidLoad() {
    QXUViewController::viewDidLoad();
    setupTabBarTheme();
    if (auto bar = tabBar.lock(); bar && !bar->items().empty()) {
        bar->setSelectedItem(bar->items().front());
        // The delegate is called by hand so that the first tab's screen and navigation item are
        // set up on load.
        if (auto delegate = bar->delegate.lock()) delegate->tabBar_didSelectItem(bar, bar->selectedItem());
    }
    fnd::NotificationCenter::defaultCenter().addObserver(self<QXMain_Controller>(), kSelectTabNotification,
                                                         &QXMain_Controller::notifiToSelectTabBarIndex);
}

void QXMain_Controller::viewDidAppear(bool animated) { QXUViewController::viewDidAppear(animated); }

void QXMain_Controller::setupTabBarTheme() {
    auto bar = tabBar.lock();
    if (!bar) return;
    bar->setSelectedImageTintColor(ui::Color::rgba(0.141, 0.675, 0.78, 1.0));
    bar->setBarTintColor(ui::Color::white(0.98, 1.0));
}

void QXMain_Controller::notifiToSelectTabBarIndex(const fnd::Notification& notification) {
    const fnd::Value& index = notification.userInfo["TABBAR_INDEX"];
    auto bar = tabBar.lock();
    if (index.isNil() || !bar) return;
    // No code posts an index outside the bar; one that comes anyway is ignored.
    int position = index.intValue();
    // With a bar of three items, an index of 3 or -1 returns here and leaves the selection
    // unchanged.
    if (position < 0 || static_cast<std::size_t>(position) >= bar->items().size()) return;
    bar->setSelectedItem(bar->items()[static_cast<std::size_t>(position)]);
    if (auto delegate = bar->delegate.lock()) delegate->tabBar_didSelectItem(bar, bar->selectedItem());
}

std::shared_ptr<ui::ViewController> QXMain_Controller::homeViewController() {
    return lazily(homeViewController_, "QXMain_RootViewController");
}

std::shared_ptr<ui::ViewController> QXMain_Controller::liveViewController() {
    return lazily(liveViewController_, "QXLive_RootController");
}

std::shared_ptr<ui::ViewController> QXMain_Controller::userCenterViewController() {
    return lazily(userCenterViewController_, "QXUserCenter_RootViewController");
}

std::shared_ptr<ui::ViewController> QXMain_Controller::tabScreen(long tag) {
    switch (tag) {
    case kHomeTag: return homeViewController();
    case kLiveTag: return liveViewController();
    default: return userCenterViewController();
    }
}

void QXMain_Controller::tabBar_didSelectItem(const std::shared_ptr<ui::TabBar>&,
                                             const std::shared_ptr<ui::TabBarItem>& item) {
    if (!item || !isKnownTag(item->tag)) return;
    // Every child leaves, the one about to be shown included, so it is attached exactly once.
    for (auto child : std::vector(childViewControllers())) {
        if (auto view = child->viewIfLoaded()) view->removeFromSuperview();
        child->removeFromParentViewController();
    }
    if (item->tag == kUserCenterTag) {
        if (auto centre = std::dynamic_pointer_cast<QXUserCenterScreen>(userCenterViewController())) {
            // The user centre gets the current user id on every selection, before it is shown.
            centre->setUserId(YVAppInfo::appInfo()->userId().stringValue());
        }
    }
    auto screen = tabScreen(item->tag);
    showInContentView(screen);
    setNavigationItemForTab(item->tag, screen);
}

void QXMain_Controller::showInContentView(const std::shared_ptr<ui::ViewController>& screen) {
    auto content = contentView.lock();
    if (!screen || !content) return;
    // After the loop the screen has no parent, so it is added here on every selection.
    if (!screen->parentViewController()) addChildViewController(screen);
    auto view = screen->view();
    view->setFrame(content->bounds());
    view->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    content->addSubview(view);
    // Called once the view is in place, finishing the add begun above.
    screen->didMoveToParentViewController(self<QXMain_Controller>());
}

void QXMain_Controller::setNavigationItemForTab(long tag, const std::shared_ptr<ui::ViewController>& screen) {
    const TabBarLook& look = kTabLooks[static_cast<std::size_t>(tag)];
    auto item = navigationItem();
    item->title = look.title;
    // Both buttons are reset for each tab; on the user centre tab a nil right item clears the
    // previous tab's button.
    item->setLeftBarButtonItem(nullptr);
    std::shared_ptr<ui::BarButtonItem> right;
    if (look.rightImage) {
        right = ui::BarButtonItem::withImage(ui::Image::imageNamed(look.rightImage), ui::BarButtonItemStyle::Plain,
                                             selectorAction(screen, look.rightSelector));
        right->accessibilityIdentifier = look.rightIdentifier;
    }
    item->setRightBarButtonItem(right);
}

void QXMain_Controller::prepareToShowFirst() {
    if (isViewLoaded()) return;
    // A missing token counts as none; any stored non-empty token skips the login.
    if (!fnd::UserDefaults::standard().stringForKey("UserLoginTokenKey").value_or("").empty()) return;
    screens::pushScene(*this, "Main", "YVLoginViewController", false);
    // The guide's register action is bound to the shell, so it does nothing once the shell is
    // gone.
    if (YVFirstRunGuide::beginIfDue())
        guide_ = YVFirstRunGuide::show(fnd::bindToOwner(this, &QXMain_Controller::openRegistration));
}

void QXMain_Controller::openRegistration() { screens::pushScene(*this, "Main", "YVRegistViewController", true); }

void QXMain_Controller::onLogin(const fnd::ObjectPtr&) {
    screens::pushScene(*this, "Main", "YVLoginViewController", false);
}
