// The tab shell, the first screen: a tab bar at the bottom and a content area
// above it showing one of three feature screens at a time (tag 0 the home
// feed, 1 the live courses, 2 the user centre). Each tab's screen is made on
// first use and kept, so a tab keeps its state between visits; the shell
// swaps it into the content area as its one child screen and sets the shared
// navigation bar's title and buttons for that tab.
//
// The tab screens live in folders above the shell, so they are made by class
// name from their storyboards and asked by selector name (`onSearch:`,
// `onMyCourse:`) or through QXUserCenterScreen.
//
// As the launch's first screen without a session, the shell puts the login
// screen (and on a first run the guide) over itself before the window shows,
// as its home tab would at its first appearance; the shell's view and its
// first tab are then built only when the login screen gives way.
#pragma once

#include <memory>
#include <string>

#include "core/FirstScreen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TabBar.h"
#include "shell/QXUViewController.h"
#include "shell/YVFirstRunGuide.h"

class QXMain_Controller : public QXUViewController, public ui::TabBarDelegate, public FirstScreen {
public:
    ~QXMain_Controller() override;

    // Before the shell first shows: without a login token, the login scene
    // of "Main" goes over it unanimated, and the guide over the window when
    // it is due. Nothing once the shell's view is loaded or with a token.
    void prepareToShowFirst() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Selected item colour and bar background.
    void setupTabBarTheme();
    // Switches to the tab the item's tag names; another tag changes nothing.
    void tabBar_didSelectItem(const std::shared_ptr<ui::TabBar>& tabBar,
                              const std::shared_ptr<ui::TabBarItem>& item) override;
    // "QX_NEED_RELOAD_SELECT_TABBAR_INDEX": selects the item at "TABBAR_INDEX".
    void notifiToSelectTabBarIndex(const fnd::Notification& notification);

    // The tab screens, made on first read (nothing when their scene is missing).
    std::shared_ptr<ui::ViewController> homeViewController();
    std::shared_ptr<ui::ViewController> liveViewController();
    std::shared_ptr<ui::ViewController> userCenterViewController();
    void setHomeViewController(std::shared_ptr<ui::ViewController> screen) { homeViewController_ = std::move(screen); }
    void setLiveViewController(std::shared_ptr<ui::ViewController> screen) { liveViewController_ = std::move(screen); }
    void setUserCenterViewController(std::shared_ptr<ui::ViewController> screen) {
        userCenterViewController_ = std::move(screen);
    }

    // Pushes the login scene of "Main", unanimated.
    void onLogin(const fnd::ObjectPtr& sender);

    std::weak_ptr<ui::TabBar> tabBar;
    std::weak_ptr<ui::View> contentView;

    static void outlets(ui::OutletTable<QXMain_Controller>& table);

private:
    std::shared_ptr<ui::ViewController> tabScreen(long tag);
    void showInContentView(const std::shared_ptr<ui::ViewController>& screen);
    void setNavigationItemForTab(long tag, const std::shared_ptr<ui::ViewController>& screen);

    // The guide's register button: the registration scene of "Main".
    void openRegistration();

    std::shared_ptr<YVFirstRunGuide> guide_;
    std::shared_ptr<ui::ViewController> homeViewController_;
    std::shared_ptr<ui::ViewController> userCenterViewController_;
    std::shared_ptr<ui::ViewController> liveViewController_;
};
