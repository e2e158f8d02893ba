// The home feed, the tab shell's first tab. For now the least screen the
// shell needs: each appearance sends a candidate without a login token to the
// login screen and runs the first-run step once; the search button (set by
// the shell on the shared navigation bar) asks for a login first. The feed
// itself comes with the home feature.
#pragma once

#include <memory>

#include "platform/ui/View.h"
#include "shell/QXUTableViewController.h"

class QXMain_RootViewController : public QXUTableViewController {
public:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Search: the login screen when nobody is logged in, else the search screen.
    void onSearch(const fnd::ObjectPtr& sender);
    // Pushes the login scene of "Main", animated.
    void onLogin(const fnd::ObjectPtr& sender);
    // Pushes the login scene, unanimated, when "UserLoginTokenKey" holds no
    // text (absent or empty); whether it did.
    bool needLogin();
    // First run ("isFirst" absent): switches "ISEnableChooseCollectField" on
    // and shows the guide; whether it was the first run.
    bool needGuide();
    // Covers the window with the guide pages.
    void loadWelcomeImg();
    // Leaving the guide: it goes away and "isFirst" is stored.
    void login();
    // As login, then the registration scene of "Main".
    void regist();

    // The guide while it is on screen.
    std::shared_ptr<ui::View> mpGuideMapView;

    static void outlets(ui::OutletTable<QXMain_RootViewController>& table);
};
