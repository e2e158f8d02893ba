/*
 * Runs the home screen. It is a table whose header holds the banner carousel, the command tiles
 * and the column shortcut buttons, with sections for news rows, one video title row and video
 * rows. The feed comes from HomeFeedList: viewDidLoad shows the cached feed, attaches the list and
 * refreshes. Each settled reading copies the feed into mMainModel and lays out header, carousel
 * and buttons again. Most actions pass through afterLogin, and a play-count notification updates
 * the shown videos in place.
 */
#include "home/QXMain_RootViewController.h"

#include "core/NewsArticlePage.h"
#include "core/NewsColumnsPage.h"
#include "core/QXSimpleAPI.h"
#include "core/ScreenFactory.h"
#include "platform/ui/NavigationController.h"
#include "core/TextFields.h"
#include "core/VideoDetailPage.h"
#include "core/WQClient.h"
#include "core/YVAppInfo.h"
#include "home/QXMain_RootNewCell.h"
#include "home/QXMain_RootVideoCell.h"
#include "home/QXMain_ViewModel.h"
#include "home/QXSearch_RootViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/netimage/URLImage.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Screen.h"
#include "shell/QXUserCenterScreen.h"
#include "shell/YVFirstRunGuide.h"

QD_REGISTER_SCREEN(QXMain_RootViewController);
QD_REGISTER_OUTLETS(QXMain_RootViewController);

namespace {

// Analytics page name, logged from viewWillAppear to viewWillDisappear.
constexpr const char* kPageName = "desktop";
constexpr const char* kBannerPlaceholder = "默认图_kv";
// Its userInfo carries "videoId" and "plusCount", which reloadVideoPlayCount reads.
constexpr const char* kPlayCountNotification = "QX_NEED_RELOAD_VIDEO_PLAY_COUNT";
// The other features' screens the feed opens, by class or by scene.
constexpr const char* kMocksMainClass = "QXMocksMainTabViewController";
constexpr const char* kUserCenterStoryboard = "QXUserCenter";
constexpr const char* kUserCenterScene = "QXUserCenter_RootViewController";
constexpr const char* kVideoStoryboard = "QXVideo";
constexpr const char* kVideoScene = "QXVideo_DetailViewController";

// The section order fixes the table layout: news rows, then the single video title row, then rows
// of one or two videos.
enum Section : long { kNewsSection = 0, kVideoTitleSection = 1, kVideoSection = 2, kSectionCount = 3 };

// The first news row uses the One prototype and the later ones the List prototype. A video row of
// one video uses VideoOne, and a row of two uses VideoDouble.
constexpr const char* kNewOneCell = "QXMain_RootNewOneCell";
constexpr const char* kNewListCell = "QXMain_RootNewListCell";
constexpr const char* kVideoTitleCell = "QXMain_RootVideoTitleCell";
constexpr const char* kVideoOneCell = "QXMain_RootVideoOneCell";
constexpr const char* kVideoDoubleCell = "QXMain_RootVideoDoubleCell";

template <class T>
void showAll(std::initializer_list<std::shared_ptr<T>> views, bool shown) {
    for (const auto& view : views) {
        if (view) view->setHidden(!shown);
    }
}

}  // namespace

void QXMain_RootViewController::outlets(ui::OutletTable<QXMain_RootViewController>& table) {
    table.outlet("headerView", &QXMain_RootViewController::headerView)
        .outlet("scrollView", &QXMain_RootViewController::scrollView)
        .outlet("defaultScrollView", &QXMain_RootViewController::defaultScrollView)
        .outlet("defaultAdView", &QXMain_RootViewController::defaultAdView)
        .outlet("scrollViewTitle", &QXMain_RootViewController::scrollViewTitle)
        .outlet("commandView", &QXMain_RootViewController::commandView)
        .outlet("titleTypeButtons", &QXMain_RootViewController::titleTypeButtons)
        .outlet("titleTypeDotViews", &QXMain_RootViewController::titleTypeDotViews)
        .action("onLogin:", &QXMain_RootViewController::onLogin)
        // Every other way out of the feed (the banner aside) opens the login screen instead while nobody is logged in.
        .action("onSearch:", &QXMain_RootViewController::afterLogin<&QXMain_RootViewController::onSearch>)
        .action("onZiXun:", &QXMain_RootViewController::afterLogin<&QXMain_RootViewController::onZiXun>)
        .action("onZiXun1:", &QXMain_RootViewController::afterLogin<&QXMain_RootViewController::onZiXun1>)
        .action("onXingCeLianXi:", &QXMain_RootViewController::afterLogin<&QXMain_RootViewController::onXingCeLianXi>)
        .action("onXingCeCeShi:", &QXMain_RootViewController::afterLogin<&QXMain_RootViewController::onXingCeCeShi>)
        .action("onMoNiKaoShi:", &QXMain_RootViewController::afterLogin<&QXMain_RootViewController::onMoNiKaoShi>)
        .action("onKaoDianJiangJie:",
                &QXMain_RootViewController::afterLogin<&QXMain_RootViewController::onKaoDianJiangJie>)
        .action("onUserCenter:", &QXMain_RootViewController::afterLogin<&QXMain_RootViewController::onUserCenter>)
        .action("onVideo:", &QXMain_RootViewController::afterLogin<&QXMain_RootViewController::onVideo>);
}

// ---------------------------------------------------------------- life cycle

void QXMain_RootViewController::viewDidLoad() {
    QXUTableViewController::viewDidLoad();
    // The shared self is needed wherever a strong owner is handed out: the carousel's data source
    // and delegate, observers and button targets.
    auto me = self<QXMain_RootViewController>();
    // The header is set here once; layoutHeader sets it again after changing its height.
    if (auto table = tableView(); table && headerView) table->setTableHeaderView(headerView);
    if (auto banner = scrollView.lock()) {
        banner->jwScrollDataSource = std::static_pointer_cast<JWImageScrollViewDatasource>(me);
        banner->jwScrollDelegate = std::static_pointer_cast<JWImageScrollViewDelegate>(me);
    }

    feedList_ = HomeFeedList::make();
    // The cached feed, if any, is shown at once, before the refresh below replies.
    if (feedList_->feed()) {
        mMainModel = feedList_->feed();
        updateUserInterface();
    }

    if (auto banner = scrollView.lock()) {
        // Auto scroll stays off until updateUserInterface finds at least two banners.
        banner->shouldAutoScroll = false;
        if (auto dots = banner->pageControl.lock()) {
            dots->setDiameter(1);
            dots->setCoreNormalColor(ui::Color::rgba(0.867, 0.753, 0.208, 1.0));
            dots->setCoreSelectedColor(ui::Color::whiteColor());
        }
    }
    feedList_->attach(tableView(), view());
    // settled is set before refresh() is called, so the first reading's end reaches feedSettled
    // even if it settles at once.
    feedList_->settled = fnd::bindToOwner<>(this, &QXMain_RootViewController::feedSettled);
    // The pull header is held weakly so that updateUserInterface can end its spinner.
    refreshHeader = feedList_->header();
    feedList_->refresh();
    // A reading out as the session ends is dropped: the next session's feed is read anew.
    sessionReads_ = SessionReader::watch(me, fnd::bindToOwner<>(feedList_, &PagedList::readAgain));
    // Keeps the shown play counts in step with counts posted from elsewhere.
    fnd::NotificationCenter::defaultCenter().addObserver(me, kPlayCountNotification,
                                                         &QXMain_RootViewController::reloadVideoPlayCount);
}

void QXMain_RootViewController::viewWillAppear(bool animated) {
    QXUTableViewController::viewWillAppear(animated);
    // Runs on every appearance. With no token the login scene is pushed without animation, and the
    // guide check still runs after it.
    needLogin();
    needGuide();
    services::AnalyticsService::shared().beginLogPageView(kPageName);
}

void QXMain_RootViewController::viewWillDisappear(bool animated) {
    QXUTableViewController::viewWillDisappear(animated);
    services::AnalyticsService::shared().endLogPageView(kPageName);
}

// ---------------------------------------------------------- first run, login

bool QXMain_RootViewController::needLogin() {
    // An absent or empty "UserLoginTokenKey" counts as logged out.
    if (!fnd::UserDefaults::standard().stringForKey("UserLoginTokenKey").value_or("").empty()) return false;
    screens::pushScene(*this, "Main", "YVLoginViewController", false);
    return true;
}

bool QXMain_RootViewController::needGuide() {
    // The guide still over the window from an earlier appearance is not laid twice.
    if (guide && guide->isShowing()) return false;
    if (!YVFirstRunGuide::beginIfDue()) return false;
    // The guide's callback opens registration. guide stays null when show gives nothing, and the
    // result is then false.
    guide = YVFirstRunGuide::show(fnd::bindToOwner(this, &QXMain_RootViewController::openRegistration));
    return guide != nullptr;
}

void QXMain_RootViewController::openRegistration() {
    screens::pushScene(*this, "Main", "YVRegistViewController", true);
}

template <void (QXMain_RootViewController::*open)(const fnd::ObjectPtr&)>
void QXMain_RootViewController::afterLogin(const fnd::ObjectPtr& sender) {
    // This test reads the app info's user id, not the token that needLogin reads. An empty id
    // sends the tap to onLogin with the same sender.
    if (textfields::textOrEmpty(YVAppInfo::appInfo()->userId()).empty()) return onLogin(sender);
    (this->*open)(sender);
}

// ------------------------------------------------------------------- refresh

void QXMain_RootViewController::feedSettled() {
    // After a failed reading mMainModel keeps its earlier feed. The screen is still laid out again
    // and the pull spinner still ends.
    if (!feedList_->failure()) mMainModel = feedList_->feed();
    updateUserInterface();
}

void QXMain_RootViewController::updateUserInterface() {
    // Both counts are 0 with no model, which hides the banner area and every column button.
    const std::size_t banners = mMainModel ? mMainModel->kvAdList.size() : 0;
    const std::size_t columns = mMainModel ? mMainModel->recommendNewsColumnList.size() : 0;
    if (auto table = tableView()) table->reloadData();
    auto banner = scrollView.lock();
    if (banner) {
        // Scrolling and auto scroll need two banners or more, so a single banner stays still.
        banner->shouldAutoScroll = banners >= 2;
        banner->setScrollEnabled(banners >= 2);
    }
    layoutHeader(banners);
    if (banner) banner->reloadData();
    // The placeholder carousel is taken off its superview on each update, after layoutHeader has
    // set its hidden state.
    if (auto placeholder = defaultScrollView.lock()) placeholder->removeFromSuperview();
    if (auto header = refreshHeader.lock()) header->endRefreshing();
    layoutColumnButtons(columns);
}

void QXMain_RootViewController::layoutHeader(std::size_t banners) {
    // With no banner the command tiles move to y 0 and the header takes its shorter height. With
    // one banner or more the tiles sit at kCommandViewTopWithBanners.
    const bool shown = banners >= 1;
    if (auto tiles = commandView.lock()) {
        ui::Rect frame = tiles->frame();
        tiles->setFrame({frame.origin.x, shown ? kCommandViewTopWithBanners : 0, frame.width(), frame.height()});
    }
    showAll<ui::View>({defaultAdView.lock(), scrollView.lock(), defaultScrollView.lock()}, shown);
    if (!headerView) return;
    ui::Rect frame = headerView->frame();
    headerView->setFrame({frame.origin.x, frame.origin.y, frame.width(),
                          shown ? kHeaderHeightWithBanners : kHeaderHeightWithoutBanners});
    // The header is set again so the table takes its changed height.
    if (auto table = tableView()) table->setTableHeaderView(headerView);
}

void QXMain_RootViewController::layoutColumnButtons(std::size_t columns) {
    auto me = self<QXMain_RootViewController>();
    for (std::size_t i = 0; i < titleTypeButtons.size(); ++i) {
        auto button = titleTypeButtons[i].lock();
        if (!button) continue;
        // Buttons past the column count are hidden: 3 columns and 5 buttons show buttons 0 to 2.
        if (i >= columns) {
            button->setHidden(true);
            continue;
        }
        button->setTitle(textfields::textOrEmpty(mMainModel->recommendNewsColumnList[i]->newsName),
                         ui::ControlState::Normal);
        // The tag carries the column index for onZiXun1: button 2 gets kColumnButtonTagBase + 2.
        button->tag = kColumnButtonTagBase + static_cast<long>(i);
        // The tap is added on every update and goes through afterLogin to onZiXun1.
        button->addTarget(me, &QXMain_RootViewController::afterLogin<&QXMain_RootViewController::onZiXun1>,
                          ui::ControlEvent::TouchUpInside);
        button->setHidden(false);
    }
    for (std::size_t i = 0; i < titleTypeDotViews.size(); ++i) {
        // Dot i shows only while i + 1 < columns. With 3 columns, dots 0 and 1 show; with one
        // column or none, no dot shows.
        if (auto dot = titleTypeDotViews[i].lock()) dot->setHidden(i + 1 >= columns);
    }
}

void QXMain_RootViewController::reloadVideoPlayCount(const fnd::Notification& notification) {
    const fnd::Value& info = notification.userInfo;
    // A missing "videoId" reads as empty and so matches only videos whose id text is empty.
    const std::string videoId = textfields::textOrEmpty(info["videoId"]);
    const long long plus = info["plusCount"].integerValue();
    if (mMainModel) {
        for (const auto& video : mMainModel->recommendShowVideoList) {
            if (!video || textfields::textOrEmpty(video->videoId) != videoId) continue;
            // Every video with a matching id gets plusCount added, and the sum is stored back as
            // text. A count of "10" plus 2 becomes "12".
            video->playCount = std::to_string(video->playCount.integerValue() + plus);
        }
    }
    // The table is reloaded even when no model is shown.
    if (auto table = tableView()) table->reloadData();
}

// ------------------------------------------------------------------- actions

void QXMain_RootViewController::onLogin(const fnd::ObjectPtr&) {
    screens::pushScene(*this, "Main", "YVLoginViewController", true);
}

void QXMain_RootViewController::onSearch(const fnd::ObjectPtr&) {
    auto search = newThis<QXSearch_RootViewController>();
    if (!search) return;
    // The flag is set before the push, so the search screen opens without the navigation bar.
    search->fd_prefersNavigationBarHidden = true;
    if (auto navigation = navigationController()) navigation->pushViewController(search, true);
}

void QXMain_RootViewController::onZiXun(const fnd::ObjectPtr&) {
    screens::pushScene(*this, "Main", "YVZiXunViewController", true);
}

void QXMain_RootViewController::onZiXun1(const fnd::ObjectPtr& sender) {
    auto button = std::dynamic_pointer_cast<ui::View>(sender);
    // The sender's tag minus the base gives the column. A sender that is not a view gives -1, and
    // so does nothing. An index past the current column list also opens nothing.
    const long index = button ? button->tag - kColumnButtonTagBase : -1;
    if (!mMainModel || index < 0 || index >= static_cast<long>(mMainModel->recommendNewsColumnList.size())) return;
    auto screen = screens::instantiateScene("Main", "YVZiXunViewController");
    // A scene that is not a NewsColumnsPage opens nothing.
    auto news = screens::as<NewsColumnsPage>(screen, "Main/YVZiXunViewController");
    if (!news) return;
    // The chosen column's newsTypeId selects its page on the news screen.
    news->setPageSelectedId(mMainModel->recommendNewsColumnList[static_cast<std::size_t>(index)]->newsTypeId);
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// The practice and test trees are scenes of "Main" that the question bank supplies.
void QXMain_RootViewController::onXingCeLianXi(const fnd::ObjectPtr&) {
    screens::pushScene(*this, "Main", "YVXingCeLianXiViewController", true);
}

void QXMain_RootViewController::onXingCeCeShi(const fnd::ObjectPtr&) {
    screens::pushScene(*this, "Main", "YVXingCeCeShiViewController", true);
}

void QXMain_RootViewController::onMoNiKaoShi(const fnd::ObjectPtr&) {
    auto navigation = navigationController();
    if (!navigation) return;
    // The mock exam screen is made by class name; if it cannot be made, nothing is pushed.
    if (auto mocks = screens::instantiateClass(kMocksMainClass)) navigation->pushViewController(mocks, true);
}

void QXMain_RootViewController::onKaoDianJiangJie(const fnd::ObjectPtr&) {
    screens::pushScene(*this, "Main", "YVKaoDianJiangJieViewController", true);
}

void QXMain_RootViewController::onUserCenter(const fnd::ObjectPtr&) {
    auto screen = screens::instantiateScene(kUserCenterStoryboard, kUserCenterScene);
    auto centre = screens::as<QXUserCenterScreen>(screen, std::string(kUserCenterStoryboard) + "/" + kUserCenterScene);
    if (!centre) return;
    // The centre opens on the logged-in user, whose id afterLogin has already checked.
    centre->setUserId(textfields::textOrEmpty(YVAppInfo::appInfo()->userId()));
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void QXMain_RootViewController::onVideo(const fnd::ObjectPtr& sender) {
    auto control = std::dynamic_pointer_cast<QXUControl>(sender);
    // The tapped area's userObject carries the video. Any other sender gives a null video, which
    // is still passed to the detail screen.
    auto video = control ? control->userObject.objectAs<QXVideoModel>() : nullptr;
    auto screen = screens::instantiateScene(kVideoStoryboard, kVideoScene);
    auto detail = screens::as<VideoDetailPage>(screen, std::string(kVideoStoryboard) + "/" + kVideoScene);
    if (!detail) return;
    screen->fd_prefersNavigationBarHidden = true;
    detail->setVideoModel(video);
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// --------------------------------------------------------------------- table

std::size_t QXMain_RootViewController::videoRowCount() {
    // Each call rebuilds the video rows, so row counts, identifiers and cells all work from fresh
    // pairs.
    return mMainModel ? mMainModel->recommendShowVideos().size() : 0;
}

long QXMain_RootViewController::numberOfSectionsInTableView(const ui::TableViewPtr&) { return kSectionCount; }

long QXMain_RootViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long section) {
    switch (section) {
    case kNewsSection: return mMainModel ? static_cast<long>(mMainModel->recommendNewsList.size()) : 0;
    // The title row always counts as one; its height drops to 0 when there are no video rows.
    case kVideoTitleSection: return 1;
    case kVideoSection: return static_cast<long>(videoRowCount());
    default: return 0;
    }
}

std::string QXMain_RootViewController::cellIdentifier(const ui::IndexPath& indexPath) {
    switch (indexPath.section) {
    case kNewsSection: return indexPath.row == 0 ? kNewOneCell : kNewListCell;
    case kVideoTitleSection: return kVideoTitleCell;
    default: {
        // No null test is needed here: this section has rows only while mMainModel is set. at()
        // throws on a row outside the pairs.
        const auto& rows = mMainModel->recommendShowVideos();
        return rows.at(static_cast<std::size_t>(indexPath.row)).size() == 1 ? kVideoOneCell : kVideoDoubleCell;
    }
    }
}

// Shared by cell creation and height measurement. The section test keeps a cell of one kind from
// being filled with the other section's data.
void QXMain_RootViewController::configure(const ui::TableViewCellPtr& cell, const ui::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (auto news = std::dynamic_pointer_cast<QXMain_RootNewCell>(cell); news && indexPath.section == kNewsSection) {
        news->setData_baseUrl(mMainModel->recommendNewsList.at(row), mMainModel->baseKvUrl);
    } else if (auto videos = std::dynamic_pointer_cast<QXMain_RootVideoCell>(cell);
               videos && indexPath.section == kVideoSection) {
        videos->setData(mMainModel->recommendShowVideos().at(row));
    }
}

ui::TableViewCellPtr QXMain_RootViewController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                                const ui::IndexPath& indexPath) {
    auto cell = table->dequeueReusableCellWithIdentifier(cellIdentifier(indexPath), indexPath);
    if (!cell) return cell;
    configure(cell, indexPath);
    // Every handed-out video cell, reused or new, gets the open-video target on each of its tap
    // areas.
    if (auto videos = std::dynamic_pointer_cast<QXMain_RootVideoCell>(cell)) {
        auto me = self<QXMain_RootViewController>();
        for (const auto& area : videos->controlView) {
            if (auto control = area.lock()) {
                control->addTarget(me, &QXMain_RootViewController::afterLogin<&QXMain_RootViewController::onVideo>,
                                   ui::ControlEvent::TouchUpInside);
            }
        }
    }
    return cell;
}

double QXMain_RootViewController::tableView_heightForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                    const ui::IndexPath& indexPath) {
    if (indexPath.section == kVideoTitleSection) return videoRowCount() > 0 ? kVideoTitleHeight : 0;
    // The height is measured on a template cell that configure fills, as for display.
    return table->heightForCellWithIdentifier(
        cellIdentifier(indexPath), indexPath,
        [this, indexPath](const ui::TableViewCellPtr& cell) { configure(cell, indexPath); });
}

void QXMain_RootViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& table,
                                                                  const ui::IndexPath& indexPath) {
    // The selection is cleared, with animation, for every row, including rows that open nothing.
    table->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section != kNewsSection || !mMainModel) return;
    // The news record itself is the sender, which onNews casts back.
    afterLogin<&QXMain_RootViewController::onNews>(
        mMainModel->recommendNewsList.at(static_cast<std::size_t>(indexPath.row)));
}

void QXMain_RootViewController::onNews(const fnd::ObjectPtr& sender) {
    auto news = std::dynamic_pointer_cast<QXNewsModel>(sender);
    if (!news) return;
    auto screen = screens::instantiateScene("Main", "YVZiXunDetailViewController");
    auto detail = screens::as<NewsArticlePage>(screen, "Main/YVZiXunDetailViewController");
    if (!detail) return;
    // The article screen gets the record's id and headline as text, each empty when missing.
    detail->setNewsId(textfields::textOrEmpty(news->newsId));
    detail->setName(textfields::textOrEmpty(news->title));
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// ------------------------------------------------------------------ carousel

std::size_t QXMain_RootViewController::numberOfImageInScrollView(JWImageScrollView&) {
    return mMainModel ? mMainModel->kvAdList.size() : 0;
}

void QXMain_RootViewController::scrollView_imageAtIndex_forImageView(JWImageScrollView&, std::size_t index,
                                                                     const std::shared_ptr<ui::ImageView>& imageView) {
    if (!mMainModel || index >= mMainModel->kvAdList.size()) return;
    // A banner's address is baseKvUrl followed by imagePath: base "img/" and path "k1.png" give
    // "img/k1.png".
    std::string url = textfields::textOrEmpty(mMainModel->baseKvUrl) +
                      textfields::textOrEmpty(mMainModel->kvAdList[index]->imagePath);
    auto placeholder = QXSimpleAPI::fetchCacheImageWithUrl(url, kBannerPlaceholder);
    // Also for no address: a reused view must drop the download it started for another row.
    netimage::setImageWithURL(imageView, url, placeholder);
}

void QXMain_RootViewController::scrollView_didDidScrollToPage(JWImageScrollView&, std::size_t page) {
    if (!mMainModel || page >= mMainModel->kvAdList.size()) return;
    // The caption follows the page the carousel stops on.
    if (auto caption = scrollViewTitle.lock())
        caption->setText(textfields::textOrEmpty(mMainModel->kvAdList[page]->title));
}

void QXMain_RootViewController::scrollView_didTappedImageAtIndex(JWImageScrollView&, std::size_t index) {
    if (!mMainModel || index >= mMainModel->kvAdList.size()) return;
    // The tapped banner record goes to WQClient under kInterceptionRequestionCommandNotification.
    // Out-of-range indexes are dropped above.
    WQClient::getInstance()->sendNotification("kInterceptionRequestionCommandNotification",
                                              fnd::Value(mMainModel->kvAdList[index]));
}
