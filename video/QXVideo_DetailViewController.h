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
// The screen is put together from parts: what it shows and its requests
// (QXVideoDetailContent: replies for a video or comment page no longer
// shown are dropped; like and favourite go one request at a time, only for
// the detail of the video shown, and a refusal reads the detail again), the
// table answered by its eight sections (QXVideoDetailTable and the
// QXVideoDetail*Section classes), the share picker (QXVideoDetailShare)
// and the cellular watch; the screen lays out the player and reacts to
// the replies.
//
// Read once when opened, the page is read again (the header refreshing) once
// another login's session has begun: its flags and the user's own comment
// are the session's (SessionReader).
//
// While shown, the screen's cellular watch (QXVideoCellularWatch) stands in
// for the application's network handler, "暂停" pausing the player. The
// player's close button runs the close flow: the play log's record goes
// (QXVideoPlayLog), the play count is posted and the screen is popped.
#pragma once

#include <memory>
#include <utility>

#include "core/SessionReader.h"
#include "core/VideoDetailPage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/QXNavigationBarLook.h"
#include "shell/QXUViewController.h"
#include "shell/YVKongView.h"
#include "video/JWVideoPlayerController.h"
#include "video/QXCommentModel.h"
#include "video/QXVideoCellularWatch.h"
#include "video/QXVideoDetailContent.h"
#include "video/QXVideoDetailShare.h"
#include "video/QXVideoDetailTable.h"
#include "video/QXVideoModel.h"
#include "video/QXVideoPlayLog.h"

class QXVideo_DetailViewController : public QXUViewController, public VideoDetailPage, public QXRotationHooks {
public:
    static constexpr double kPlayerTop = 20;
    static constexpr double kPlayerHeight = 180;
    static constexpr std::uint64_t kPageSize = QXVideoDetailContent::kPageSize;
    static constexpr const char* kLoadFailed = QXVideoDetailContent::kLoadFailed;
    static constexpr const char* kCellularMessage = QXVideoCellularWatch::kCellularMessage;
    // A toggle tapped while the video shown has no detail of its own yet.
    static constexpr const char* kDetailLoading = "视频加载中，请稍后再试";

    // The table's sections, in the order the screen lists them.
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

    QXVideo_DetailViewController();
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
    void updateUserInterface();
    void updateUserInterfaceOfComment();
    void reloadCommentCount(const fnd::Notification& notification);
    void needReloadVideoCommentList(const fnd::Notification& notification);

    // --- actions
    // The like, favourite and follow (the action bar's, the overlay's, the channel row's) go only for the
    // detail of the video shown; while another's is held (a video played in place whose detail has not
    // come), a tap sends nothing: the detail is read (the header refreshing) and kDetailLoading said,
    // for the candidate to tap again once it came. Whether it was so.
    bool readDetailFirst();
    void onZan(const fnd::ObjectPtr& sender);
    void onFav(const fnd::ObjectPtr& sender);
    void onComment(const fnd::ObjectPtr& sender);
    void onShare(const fnd::ObjectPtr& sender);
    void onSumbitComment(const fnd::ObjectPtr& sender);
    // The reply-count button of a comment: its thread.
    void onReply(const fnd::ObjectPtr& sender);
    // A recommended or related video: played in place.
    void onPlayVideo(const fnd::ObjectPtr& sender);
    void playInPlace(const QXVideoModelPtr& video);

    // The player's close flow.
    void playerDismissed();

    // What the screen shows and its requests; the table's sections.
    const std::shared_ptr<QXVideoDetailContent> content = std::make_shared<QXVideoDetailContent>();
    const std::shared_ptr<QXVideoDetailTable> sections;
    // The content's record as given, detail record, comment list and its rows, and the rows per section, by
    // the names the openers and the comment screens use.
    std::shared_ptr<QXJsonModel>& videoModel = content->videoModel;
    QXVideoDetailModelPtr& model = content->model;
    const std::shared_ptr<QXVideoDetailContent::CommentList>& list = content->comments;
    const std::vector<QXCommentModelPtr>& commentModels = std::as_const(*content->comments).rows();
    const std::vector<long>& indexPaths = sections->indexPaths;
    JWVideoPlayerControllerPtr playerController;
    std::shared_ptr<QXVideoDetailShare> share = std::make_shared<QXVideoDetailShare>();
    std::shared_ptr<QXVideoPlayLog> playLog = std::make_shared<QXVideoPlayLog>();

    std::weak_ptr<ui::TableView> tableView;
    std::weak_ptr<ui::View> tipContentView;
    std::weak_ptr<ui::Label> tipLabel;
    std::weak_ptr<ui::Label> playCountLabel;
    std::weak_ptr<ui::View> playCommentView;
    std::weak_ptr<ui::Label> playStarLabel;
    std::weak_ptr<ui::Label> playCommentCountLabel;
    std::shared_ptr<ui::View> noCommentFooterView;

    static void outlets(ui::OutletTable<QXVideo_DetailViewController>& table);

private:
    void prepareForThisView();
    void prepareForPlayer();
    void layOutPlayer();
    void showCounts(const QXVideoModelPtr& counts);
    void reloadTable();
    void endRefreshing();
    void detailLanded(const QXVideoDetailContent::Failure& failure);
    void commentsLanded(const QXVideoDetailContent::Failure& failure);
    void toggleLanded(const QXVideoDetailModelPtr& detail, const QXVideoDetailContent::Failure& failure);
    // Without a record to show, the failure's text and "重新加载" over the table.
    void showLoadFailure(const std::string& text);
    void tryAgain();
    double currentPosition() const;

    std::shared_ptr<YVKongView> failureNote_;
    // Reads the page again for another login (a screen kept under the login that 重新登录 opens).
    std::shared_ptr<SessionReader> sessionReads_;
    std::shared_ptr<QXVideoCellularWatch> cellularWatch_ = std::make_shared<QXVideoCellularWatch>();
};
