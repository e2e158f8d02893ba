// The video detail screen, the scene "QXVideo_DetailViewController" of the
// storyboard "QXVideo", made by `newThis`, given the video before it is
// pushed and shown without the navigation bar (the home feed's video rows,
// the user's comments, the review centre and the in-app link command open
// it; only `videoId` of the record is needed).
//
// The embedded player sits 20 points under the top, 180 high (the whole
// screen in landscape); under it the play count, rating and comment count,
// then a table of eight sections: title (a tap opens the intro panel),
// channel, teachers (never shown: 0 high), the action bar (like, favourite,
// comment, share), recommended videos, related articles, related videos and
// the candidates' comments, 20 a page. Pulling the table reloads the detail
// and page 0 of the comments; the footer loads the next page while at least
// 20 comments are loaded. A recommended or related video is played in place:
// the same screen loads its detail and comments. Article rows do nothing.
//
// The comments header's button (" 写点评", or " 我的点评" once the user's
// own comment is known) opens the editor on that comment or a new one; a
// tapped comment opens the comment menu (QXVideoCommentMenu), whose delete
// fades the row out where it is when the server answers and posts the
// count −1; a comment's reply-count button opens its thread.
//
// Replies are checked against what the screen shows now: a detail or
// comment reply for a video no longer shown, or a comment page asked before
// a reload from page 0, is dropped. Like and favourite of the video go one
// request at a time; taps meanwhile are ignored.
//
// While shown, the screen's cellular watch stands in for the application's
// network handler (an alert on the cellular network, "暂停" pausing the
// player); on leaving it puts the application's handler back and keeps the
// monitor running. The player's close button runs the close flow: the play
// log's record goes (QXVideoPlayLog), the play count is posted and the
// screen is popped.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/QXHttpObject.h"
#include "core/VideoDetailPage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/QXNavigationBarLook.h"
#include "shell/QXUButton.h"
#include "shell/QXUViewController.h"
#include "shell/YVKongView.h"
#include "shell/YVShareView.h"
#include "video/JWVideoPlayerController.h"
#include "video/QXCommentModel.h"
#include "video/QXVideoCommentMenu.h"
#include "video/QXVideoDetailModel.h"
#include "video/QXVideoModel.h"
#include "video/QXVideoPlayLog.h"

class QXVideo_DetailCommandCell;

class QXVideo_DetailViewController : public QXUViewController,
                                     public VideoDetailPage,
                                     public QXRotationHooks,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public YVShareViewDelegate {
public:
    static constexpr double kPlayerTop = 20;
    static constexpr double kPlayerHeight = 180;
    static constexpr std::uint64_t kPageSize = 20;
    static constexpr double kHeaderHeight = 36;
    static constexpr double kFooterHeight = 10;
    // What a failed load says when the server gave no text of its own.
    static constexpr const char* kLoadFailed = "网络不给力啊!";
    static constexpr const char* kCellularMessage =
        "当前处于蜂窝网（2G/3G/4G），继续观看视频将会消耗大量流量，是否继续观看";

    enum Section : long {
        kTitleSection = 0,
        kChannelSection,
        kChannelUserSection,
        kCommandSection,
        kRecommendSection,
        kArticleSection,
        kRelatedSection,
        kCommentSection,
        kSectionCount
    };

    ~QXVideo_DetailViewController() override;

    void setVideoModel(const std::shared_ptr<QXJsonModel>& model) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Portrait: the embedded player; landscape: the player over the whole screen.
    void willAnimateRotationToInterfaceOrientation(long orientation, double duration) override;
    bool qx_shouldAutorotate() override { return true; }
    ui::InterfaceOrientationMask::Mask qx_supportedInterfaceOrientations() override {
        return ui::InterfaceOrientationMask::AllButUpsideDown;
    }
    bool shouldAutorotate() override { return qx_shouldAutorotate(); }
    ui::InterfaceOrientationMask::Mask supportedInterfaceOrientations() override {
        return qx_supportedInterfaceOrientations();
    }

    // --- loading
    void refresHeaderRereshing();
    void refresFooterRereshing();
    void requestWebService();
    void requestGetVideoCommentData();
    void updateUserInterface();
    void updateUserInterfaceOfComment();
    void reloadCommentCount(const fnd::Notification& notification);
    void needReloadVideoCommentList(const fnd::Notification& notification);

    // --- actions
    void onZan(const fnd::ObjectPtr& sender);
    void onFav(const fnd::ObjectPtr& sender);
    void onComment(const fnd::ObjectPtr& sender);
    void onShare(const fnd::ObjectPtr& sender);
    void onSumbitComment(const fnd::ObjectPtr& sender);
    // The reply-count button of a comment: its thread.
    void onReply(const fnd::ObjectPtr& sender);
    // The server deleted the comment: its row fades out where it is now (the
    // list reloads when it is gone already) and the count drops by one.
    void commentDeleted(const QXCommentModelPtr& comment);
    // A recommended or related video: played in place.
    void onPlayVideo(const fnd::ObjectPtr& sender);
    void playInPlace(const QXVideoModelPtr& video);
    void shareWithType(long type) override;
    void shareClose() override;

    // --- cellular watch
    void startMonitoring();
    void stopMonitoring();
    void networkStatusChanged(net::ReachabilityStatus status);

    // The player's close flow.
    void playerDismissed();

    // --- table
    long numberOfSectionsInTableView(const ui::TableViewPtr& tableView) override;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                             const ui::IndexPath& indexPath) override;
    double tableView_heightForHeaderInSection(const ui::TableViewPtr& tableView, long section) override;
    double tableView_heightForFooterInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::ViewPtr tableView_viewForHeaderInSection(const ui::TableViewPtr& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;

    // The top inset that lets the 36-point headers scroll away at offset y; nothing for a pull (y < 0).
    static std::optional<double> topInsetForOffset(double y);

    // The record as given; a QXVideoModel from the openers.
    std::shared_ptr<QXJsonModel> videoModel;
    QXVideoDetailModelPtr model;
    std::vector<QXCommentModelPtr> commentModels;
    std::vector<long> indexPaths;  // empty until the first reply: no sections
    JWVideoPlayerControllerPtr playerController;
    std::uint64_t _willChangedPageNo = 0;
    std::uint64_t _currentPageNo = 0;
    std::shared_ptr<YVShareView> _sdkShareView;
    std::shared_ptr<QXVideoCommentMenu> commentMenu;
    std::shared_ptr<QXVideoPlayLog> playLog = std::make_shared<QXVideoPlayLog>();

    std::weak_ptr<ui::TableView> tableView;
    std::weak_ptr<ui::View> tipContentView;
    std::weak_ptr<ui::Label> tipLabel;
    std::weak_ptr<ui::Label> playCountLabel;
    std::weak_ptr<ui::View> playCommentView;
    std::weak_ptr<ui::Label> playStarLabel;
    std::weak_ptr<ui::Label> playCommentCountLabel;
    std::shared_ptr<ui::View> noCommentFooterView;
    std::weak_ptr<ui::RefreshHeader> refreshHeader;
    std::weak_ptr<ui::RefreshFooter> refreshFooter;

    static void outlets(ui::OutletTable<QXVideo_DetailViewController>& table);

private:
    QXVideoModelPtr video() const { return std::dynamic_pointer_cast<QXVideoModel>(videoModel); }
    std::string videoId() const;
    void prepareForThisView();
    void prepareForPlayer();
    void setupRefresHeaderControll();
    void layOutPlayer();
    void showCounts(const QXVideoModelPtr& counts);
    void rebuildIndexPaths();
    void endRefreshing();
    void detailAnswered(const std::string& askedVideoId, const std::shared_ptr<QXHttpObject>& envelope);
    // Without a record to show, the failure's text and "重新加载" over the table.
    void showLoadFailure(const std::string& text);
    void tryAgain();
    void commentsAnswered(const std::string& askedVideoId, std::uint64_t generation, std::uint64_t page,
                          const std::shared_ptr<QXHttpObject>& envelope);
    void toggleAnswered(const QXVideoDetailModelPtr& detail, bool like, const std::shared_ptr<QXHttpObject>& envelope);
    void fillCommandCell(QXVideo_DetailCommandCell& cell);
    std::string cellIdentifier(const ui::IndexPath& indexPath) const;
    void configure(const ui::TableViewCellPtr& cell, const ui::IndexPath& indexPath);
    void scrollTableToBottom();
    double currentPosition() const;

    // Each reload from page 0 starts a new generation; replies of an older one are dropped.
    std::uint64_t commentGeneration_ = 0;
    std::shared_ptr<YVKongView> failureNote_;
    // The application's network handler while the screen's own stands in for it.
    std::optional<net::ReachabilityManager::StatusBlock> savedNetworkHandler_;
};
