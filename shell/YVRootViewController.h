// The older root screen, a desktop: a header, six tiles and a side panel
// (106 points) that slides in from the left while the main area shrinks to
// 0.8. Every appearance without a logged-in user pushes the login screen.
//
// Launch (viewDidLoad, before the layout): a first run lays the guide pages
// over the window; a later run shows the advertisement cached by the run
// before for five seconds (the welcome advertisement) while it lies in its
// display window; every run asks "system/startData" for the next
// advertisement, the newest news id (the news badge) and an offered update
// (the version alert). The advertisement's picture is fetched in the
// background into its own cache file; the old one is removed when the
// advertisement changes.
//
// Panel states: closed (panel x −106, main x 0, scale 1) and open (panel x 0,
// main x 106, scale 0.8), by drag (released at x ≥ 53 opens), by the header's
// left button (toggle), closed by a tap while open and at once by any segue.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/YVAdModel.h"
#include "core/YVVersion.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "shell/YVFirstRunGuide.h"
#include "shell/YVWelcomeView.h"

class YVRootViewController : public ui::ViewController,
                             public ui::GestureRecognizerDelegate,
                             public ui::AlertViewDelegate {
public:
    ~YVRootViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr& sender) override;

    // --- tiles and panel buttons: one segue each
    void gotoUserCenter(const fnd::ObjectPtr& sender);
    void gotoKaoQu(const fnd::ObjectPtr& sender);
    void gotoEdit(const fnd::ObjectPtr& sender);
    void gotoMessage(const fnd::ObjectPtr& sender);
    void gotoFuXi(const fnd::ObjectPtr& sender);
    void gotoXingceceshi(const fnd::ObjectPtr& sender);
    void gotokaodianjiangjie(const fnd::ObjectPtr& sender);
    void gotomonikaoshi(const fnd::ObjectPtr& sender);
    // Hides the news badge and remembers the newest id as seen.
    void gotoZixun(const fnd::ObjectPtr& sender);

    // --- side panel
    void handleGesture(const std::shared_ptr<ui::PanGestureRecognizer>& recognizer);
    void handleSingleTapFrom();
    void leftBtnClick(const fnd::ObjectPtr& sender);

    // --- launch flow
    void initProperty();
    // Lays the guide over the window; its buttons are the way in.
    void showGuide();
    // The guide's register button: the registration screen.
    void openRegistration();
    void welcomeImgViewShow(const ui::ImagePtr& image);
    void adTimer();
    void dismissWelcomeView();
    // The cached advertisement's detail screen, pushed over the welcome view.
    void goToAdWebView();
    void loadAdvertisement();
    void HandleSystemdata(const fnd::Value& data);
    void HandleADdata(const fnd::Value& ad);
    void zixun(const std::optional<std::string>& newestId);
    void jianchabanbei(const std::shared_ptr<YVVersion>& version);
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

    void setcache(const std::string& key, const fnd::Value& value);
    fnd::Value getcache(const std::string& key) const;
    void removecache(const std::string& key);

    static constexpr double kPanelWidth = 106;
    static constexpr double kOpenScale = 0.8;
    static constexpr int kWelcomeSeconds = 5;

    float beginX = 0;
    ui::Rect viewRect;
    std::shared_ptr<YVFirstRunGuide> guide;
    int timerCount = 0;
    std::shared_ptr<fnd::Timer> timer;
    std::shared_ptr<YVAdModel> adModel;
    std::shared_ptr<ui::ImageView> imgView;
    std::string welcomeImgUrl;
    std::shared_ptr<YVWelcomeView> welcomeImgView;
    std::string appDownloadPath;
    std::weak_ptr<ui::View> view1, view2, headerView;
    std::weak_ptr<ui::ImageView> messageImgView, viewBgView;
    std::weak_ptr<ui::View> view2_bgview;
    std::weak_ptr<ui::View> view11, view12, view13, view14, view15, view16;
    std::weak_ptr<ui::ImageView> tixingImageView;
    std::optional<std::string> lastMaxNewsId;
    std::string adcacheKey, newsIdCacheKey, adNewCacheKey;

    static void outlets(ui::OutletTable<YVRootViewController>& table);

private:
    void layoutDesktop();
    void layoutTiles(double gap);
    void addGestures();
    // The panel at x (0 closed … 106 open), without animation.
    void placePanel(float x);
    void animatePanel(bool open);
    void showCachedWelcome();
    bool cachedAdIsShowing(const fnd::Value& ad) const;
    void replaceAdPicture(const std::string& url);
};
