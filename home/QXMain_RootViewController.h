// The home screen, the first tab of the tab shell (storyboard "QXMain").
//
// On load it lays out the feed kept from the last run ("QX_HOME_JSON_INFO"),
// then refreshes it from the server under the pull-to-refresh header: the
// feed is a `HomeFeedList`, a PagedList of one page; a valid reply becomes
// the feed and is cached, a failed one shows its text for two seconds and
// leaves feed and cache alone. After a login (whichever account, whatever
// became of the reading before it) it reads the feed again for the new
// session, at once when it shows, else when it next does. Its table header holds
// the banner carousel with its caption, the feature tiles and a row of news
// column buttons; its table lists the recommended news (first row large)
// and the recommended videos in rows of one or two.
//
// Each appearance sends a candidate without a login token to the login
// screen and shows the first-run guide once. Every action but `onLogin`
// first checks the user id and opens the login screen instead when it is
// empty; a banner tap sends its record to the in-app command router with no
// check of its own. A reported play ("QX_NEED_RELOAD_VIDEO_PLAY_COUNT")
// adds to the matching videos' play counts.
#pragma once

#include <memory>
#include <vector>

#include "core/SessionReader.h"
#include "home/HomeFeedList.h"
#include "home/QXMainModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/View.h"
#include "shell/JWImageScrollView.h"
#include "shell/YVFirstRunGuide.h"
#include "shell/QXUTableViewController.h"

class QXMain_RootViewController : public QXUTableViewController,
                                  public JWImageScrollViewDatasource,
                                  public JWImageScrollViewDelegate {
public:
    // Table header heights and the tiles' top with and without banners.
    static constexpr double kHeaderHeightWithBanners = 354;
    static constexpr double kHeaderHeightWithoutBanners = 144;
    static constexpr double kCommandViewTopWithBanners = 210;
    static constexpr double kVideoTitleHeight = 64;
    static constexpr long kColumnButtonTagBase = 100;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // --- first run and login
    // Pushes the login scene, unanimated, when "UserLoginTokenKey" holds no
    // text (absent or empty); whether it did.
    bool needLogin();
    // Shows the guide when it is due and not already showing
    // (YVFirstRunGuide); whether it laid it now.
    bool needGuide();
    // The guide's register button: the registration scene of "Main".
    void openRegistration();

    // --- refresh
    // The feed's list; nothing before the view loaded.
    const std::shared_ptr<HomeFeedList>& feedList() const { return feedList_; }
    // Lays out the current feed (table, carousel, header, column buttons, dots).
    void updateUserInterface();
    void reloadVideoPlayCount(const fnd::Notification& notification);

    // --- actions (each opener below but onLogin is reached through afterLogin)
    void onLogin(const fnd::ObjectPtr& sender);
    void onSearch(const fnd::ObjectPtr& sender);
    void onZiXun(const fnd::ObjectPtr& sender);
    void onZiXun1(const fnd::ObjectPtr& sender);
    void onXingCeLianXi(const fnd::ObjectPtr& sender);
    void onXingCeCeShi(const fnd::ObjectPtr& sender);
    void onMoNiKaoShi(const fnd::ObjectPtr& sender);
    void onKaoDianJiangJie(const fnd::ObjectPtr& sender);
    void onUserCenter(const fnd::ObjectPtr& sender);
    void onVideo(const fnd::ObjectPtr& sender);
    // A news row's article; the sender is the row's QXNewsModel.
    void onNews(const fnd::ObjectPtr& sender);
    // The login gate, written once: the opener while someone is logged in,
    // else the login screen.
    template <void (QXMain_RootViewController::*open)(const fnd::ObjectPtr&)>
    void afterLogin(const fnd::ObjectPtr& sender);

    // --- table
    long numberOfSectionsInTableView(const ui::TableViewPtr& tableView) override;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                             const ui::IndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;

    // --- carousel
    std::size_t numberOfImageInScrollView(JWImageScrollView& scrollView) override;
    void scrollView_imageAtIndex_forImageView(JWImageScrollView& scrollView, std::size_t index,
                                              const std::shared_ptr<ui::ImageView>& imageView) override;
    void scrollView_didDidScrollToPage(JWImageScrollView& scrollView, std::size_t page) override;
    void scrollView_didTappedImageAtIndex(JWImageScrollView& scrollView, std::size_t index) override;

    QXMainModelPtr mMainModel;
    std::shared_ptr<YVFirstRunGuide> guide;

    std::shared_ptr<ui::View> headerView;
    std::weak_ptr<JWImageScrollView> scrollView;
    std::weak_ptr<ui::ImageView> defaultScrollView;
    std::weak_ptr<ui::View> defaultAdView;
    std::weak_ptr<ui::Label> scrollViewTitle;
    // The tile block; its top stands in for a layout constraint.
    std::weak_ptr<ui::View> commandView;
    std::vector<std::weak_ptr<ui::Button>> titleTypeButtons;
    std::vector<std::weak_ptr<ui::View>> titleTypeDotViews;
    std::weak_ptr<ui::RefreshHeader> refreshHeader;

    static void outlets(ui::OutletTable<QXMain_RootViewController>& table);

private:
    // A refresh's outcome: a feed taken is the one shown.
    void feedSettled();
    void layoutHeader(std::size_t banners);
    void layoutColumnButtons(std::size_t columns);
    // Fills a cell of the row as the table and the height measure both need.
    void configure(const ui::TableViewCellPtr& cell, const ui::IndexPath& indexPath);
    std::string cellIdentifier(const ui::IndexPath& indexPath);
    std::size_t videoRowCount();

    std::shared_ptr<HomeFeedList> feedList_;
    std::shared_ptr<SessionReader> sessionReads_;
};
