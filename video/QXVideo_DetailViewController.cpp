/*
 * Runs the video detail screen. The constructor builds the eight-section table, and viewDidLoad
 * wires the notifications, the content's three reply callbacks, the table's data source and
 * delegate, the embedded player and the comment list, then starts the first load. Replies come
 * back through detailLanded, commentsLanded and toggleLanded, which rebuild the sections and
 * reload the table. Taps go to the content (like, favourite), the comment screens, or playInPlace,
 * which switches the shown video without leaving the screen. Most methods read the shared content
 * object: its model, video() and videoId().
 */
#include "video/QXVideo_DetailViewController.h"

#include "core/TextFields.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/NavigationController.h"
#include "video/QXVideoCommentScreens.h"
#include "video/QXVideoDetailArticleSection.h"
#include "video/QXVideoDetailChannelSection.h"
#include "video/QXVideoDetailChannelUserSection.h"
#include "video/QXVideoDetailCommandSection.h"
#include "video/QXVideoDetailCommentSection.h"
#include "video/QXVideoDetailRecommendSection.h"
#include "video/QXVideoDetailRelatedSection.h"
#include "video/QXVideoDetailTitleSection.h"

QD_REGISTER_SCREEN(QXVideo_DetailViewController);
QD_REGISTER_OUTLETS(QXVideo_DetailViewController);

// The section types are listed in the same order as the Section enum, kTitleSection through
// kCommentSection, and onComment passes kCommentSection to the table, so the two lists must change
// together.
QXVideo_DetailViewController::QXVideo_DetailViewController()
    : sections(QXVideoDetailTable::of<QXVideoDetailTitleSection, QXVideoDetailChannelSection,
                                      QXVideoDetailChannelUserSection, QXVideoDetailCommandSection,
                                      QXVideoDetailRecommendSection, QXVideoDetailArticleSection,
                                      QXVideoDetailRelatedSection, QXVideoDetailCommentSection>(*this)) {}

// Each string is the key that the named outlet of the loaded scene is bound by, so a rename has to
// be made on both sides.
void QXVideo_DetailViewController::outlets(ui::OutletTable<QXVideo_DetailViewController>& table) {
    table.outlet("tableView", &QXVideo_DetailViewController::tableView)
        .outlet("tipContentView", &QXVideo_DetailViewController::tipContentView)
        .outlet("tipLabel", &QXVideo_DetailViewController::tipLabel)
        .outlet("playCountLabel", &QXVideo_DetailViewController::playCountLabel)
        .outlet("playCommentView", &QXVideo_DetailViewController::playCommentView)
        .outlet("playStarLabel", &QXVideo_DetailViewController::playStarLabel)
        .outlet("playCommentCountLabel", &QXVideo_DetailViewController::playCommentCountLabel)
        .outlet("noCommentFooterView", &QXVideo_DetailViewController::noCommentFooterView);
}

QXVideo_DetailViewController::~QXVideo_DetailViewController() {
    // playerController is made only in prepareForPlayer, so a screen whose view never loaded has
    // no player to stop.
    if (playerController) playerController->moviePlayer()->stop();
}

void QXVideo_DetailViewController::setVideoModel(const std::shared_ptr<QXJsonModel>& record) {
    // Only stores the record; viewDidLoad reads it later through content->video() and
    // content->videoId(), so it must be called before the view loads.
    content->videoModel = record;
}

// ---------------------------------------------------------------- life cycle

void QXVideo_DetailViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    auto me = self<QXVideo_DetailViewController>();
    auto& center = fnd::NotificationCenter::defaultCenter();
    // A comment count change and a request to reload comments may arrive from other screens while
    // this one is shown.
    center.addObserver(me, QXVideoDetailContent::kCommentCountNotification,
                       &QXVideo_DetailViewController::reloadCommentCount);
    center.addObserver(me, QXVideoDetailContent::kReloadCommentNotification,
                       &QXVideo_DetailViewController::needReloadVideoCommentList);
    using Failure = QXVideoDetailContent::Failure;
    // These three callbacks are how every detail, comment-page and toggle reply reaches the
    // screen; they are set before list->refresh below starts the first requests.
    content->detailLanded = fnd::bindToOwner<const Failure&>(this, &QXVideo_DetailViewController::detailLanded);
    content->commentsLanded = fnd::bindToOwner<const Failure&>(this, &QXVideo_DetailViewController::commentsLanded);
    content->toggleLanded = fnd::bindToOwner<const QXVideoDetailModelPtr&, const Failure&>(
        this, &QXVideo_DetailViewController::toggleLanded);
    // The section table answers both as data source and as delegate; nothing is wired if the
    // outlet is not connected.
    if (auto table = tableView.lock()) {
        table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sections));
        table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sections));
    }
    // The tip and the counts of the given record show at once; the player is created hidden and
    // becomes visible only in updateUserInterface.
    prepareForThisView();
    prepareForPlayer();
    // The comment list's pull reloads the whole page; a failed page shows nothing of the list's own.
    list->attach(tableView.lock(), nullptr);
    list->refresh();
    // Once another login's session begins, the watcher makes the list read the page again.
    sessionReads_ = SessionReader::watch(me, fnd::bindToOwner<>(list, &PagedList::readAgain));
}

void QXVideo_DetailViewController::prepareForThisView() {
    // Clears any footer the scene brought, so the "no comment" footer is set only by
    // updateUserInterfaceOfComment.
    if (auto table = tableView.lock()) table->setTableFooterView(nullptr);
    auto record = content->video();
    if (auto tip = tipLabel.lock())
        tip->setText(fnd::format("即将播放: %@", record ? textfields::textOrEmpty(record->videoTitle) : ""));
    showCounts(record);
    // Opens the play log's record for this video at the moment the screen loads; playInPlace and
    // playerDismissed continue it.
    playLog->start(content->videoId(), fnd::Date::now());
}

void QXVideo_DetailViewController::showCounts(const QXVideoModelPtr& counts) {
    // A null record gives "0次", a hidden comment view, "0.0" and "(0人评论)"; for example, an
    // evaluate of 3.96 shows as "4.0".
    if (auto label = playCountLabel.lock())
        label->setText(fnd::format("%@次", counts ? textfields::countOrZero(counts->playCount) : "0"));
    // The comment block is hidden when the record has no comment count, not only when the count is
    // zero.
    if (auto view = playCommentView.lock()) view->setHidden(!counts || counts->commentCount.isNil());
    if (auto label = playStarLabel.lock())
        label->setText(fnd::format("%0.1f", counts ? static_cast<double>(counts->evaluate) : 0.0));
    if (auto label = playCommentCountLabel.lock())
        label->setText(fnd::format("(%@人评论)", counts ? textfields::countOrZero(counts->commentCount) : "0"));
}

void QXVideo_DetailViewController::prepareForPlayer() {
    // The child is attached in the usual containment order: addChildViewController, then add its
    // view, then didMoveToParentViewController.
    playerController = JWVideoPlayerController::create();
    // The player's close button runs playerDismissed.
    playerController->dimissCompleteBlock = fnd::bindToOwner<>(this, &QXVideo_DetailViewController::playerDismissed);
    addChildViewController(playerController);
    view()->addSubview(playerController->view());
    playerController->didMoveToParentViewController(self<QXVideo_DetailViewController>());
    layOutPlayer();
    playerController->view()->setHidden(true);
}

void QXVideo_DetailViewController::viewWillAppear(bool animated) {
    QXUViewController::viewWillAppear(animated);
    // While the screen is shown, the cellular watch's pause action goes to the player's pause
    // button.
    cellularWatch_->start(self<QXVideo_DetailViewController>(),
                          fnd::bindToOwner<>(playerController, &JWVideoPlayerController::pauseButtonClick));
    // Swipe-back is turned off while the screen is shown and turned on again in viewWillDisappear.
    fd_interactivePopDisabled = true;
}

void QXVideo_DetailViewController::viewWillDisappear(bool animated) {
    QXUViewController::viewWillDisappear(animated);
    cellularWatch_->stop();
    fd_interactivePopDisabled = false;
}

// ------------------------------------------------------------------- loading

void QXVideo_DetailViewController::refresHeaderRereshing() { content->loadDetail(); }

// loadNext's result is not needed; the reply arrives through commentsLanded.
void QXVideo_DetailViewController::refresFooterRereshing() { (void)list->loadNext(); }

void QXVideo_DetailViewController::needReloadVideoCommentList(const fnd::Notification&) {
    // A comment was sent: a detail or a page read before holds the user's own comment as it was, which the
    // editor would open.
    content->commentsChanged();
    // commentsChanged runs first so that the reload does not reuse the page or detail read before
    // the new comment.
    content->reloadComments();
}

// A success removes any failure note left over from an earlier attempt.
void QXVideo_DetailViewController::detailLanded(const QXVideoDetailContent::Failure& failure) {
    if (!failure) YVKongView::hide(failureNote_);
    // A record on show stays; with none, no page of zeros stands in for it.
    else if (content->model) showHUDWithText(*failure);
    else showLoadFailure(*failure);
    // The "即将播放" tip goes away after the first reply, whether it succeeded or failed.
    if (auto tip = tipContentView.lock()) tip->removeFromSuperview();
    updateUserInterface();
}

void QXVideo_DetailViewController::showLoadFailure(const std::string& text) {
    auto table = tableView.lock();
    // The note covers the table's frame, or the whole view when there is no table; failureNote_
    // keeps it so that a later success can hide it.
    auto note = YVKongView::over(failureNote_, view(), table ? table->frame() : view()->bounds());
    if (note) note->showFailure(text, fnd::bindToOwner<>(this, &QXVideo_DetailViewController::tryAgain));
}

// Its "重新加载" reloads the whole page, the detail and comments together.
void QXVideo_DetailViewController::tryAgain() { list->refresh(); }

void QXVideo_DetailViewController::commentsLanded(const QXVideoDetailContent::Failure& failure) {
    // A failure is shown only while a detail is held; the comment part is rebuilt either way.
    if (failure && content->model) showHUDWithText(*failure);
    updateUserInterfaceOfComment();
}

void QXVideo_DetailViewController::reloadTable() {
    if (auto table = tableView.lock()) table->reloadData();
}

void QXVideo_DetailViewController::endRefreshing() {
    list->endRefreshing();
    if (auto footer = list->footer()) {
        footer->endRefreshing();
        // The footer is hidden once the list has no further page to offer.
        footer->setHidden(!list->offersMore());
    }
}

void QXVideo_DetailViewController::updateUserInterface() {
    const auto& model = content->model;
    // With no detail, the sections are rebuilt in their empty form instead of showing zeros.
    sections->rebuild(model != nullptr);
    if (model) showCounts(model->video);
    reloadTable();
    endRefreshing();
    // Even a failed first load shows the player, so that its close button lets the user leave.
    playerController->view()->setHidden(false);
    auto control = playerController->videoControl();
    // With no detail, or a detail the player already holds, only the close bar is shown and the
    // action buttons are not wired again.
    if (!model || model == playerController->videoModel()) return playerController->showCloseBarOnly();
    playerController->setVideoModel(model);
    // Without a control view, there are no like, favourite or share buttons to wire.
    if (!control) return;
    auto me = self<QXVideo_DetailViewController>();
    control->zanButton->addTarget(me, &QXVideo_DetailViewController::onZan, ui::ControlEvent::TouchUpInside);
    control->favButton->addTarget(me, &QXVideo_DetailViewController::onFav, ui::ControlEvent::TouchUpInside);
    control->shareButton->addTarget(me, &QXVideo_DetailViewController::onShare, ui::ControlEvent::TouchUpInside);
}

void QXVideo_DetailViewController::updateUserInterfaceOfComment() {
    sections->rebuild(content->model != nullptr);
    if (auto table = tableView.lock()) {
        table->reloadData();
        // The footer view is shown only when the comment list has zero rows.
        table->setTableFooterView(list->rowCount() == 0 ? noCommentFooterView : nullptr);
    }
    endRefreshing();
    // Hands the content the signed-in user's id once the rows are in place.
    content->adoptOwnComment(textfields::textOrEmpty(YVAppInfo::appInfo()->userId()));
}

void QXVideo_DetailViewController::reloadCommentCount(const fnd::Notification& notification) {
    const fnd::Value& info = notification.userInfo;
    // Counts posted for another video are ignored.
    if (textfields::textOrEmpty(info["videoId"]) != content->videoId()) return;
    // plusCount is the change, for example −1 after a delete; the record returned, if any, is the
    // one whose count is now shown.
    auto shown = content->changeCommentCount(info["plusCount"].integerValue());
    if (auto label = playCommentCountLabel.lock(); label && shown)
        label->setText(fnd::format("(%@人评论)", textfields::textOrEmpty(shown->commentCount)));
    reloadTable();
}

// ------------------------------------------------------------------- actions

bool QXVideo_DetailViewController::readDetailFirst() {
    // false means the detail of the video shown is held, and the caller goes on with its toggle.
    if (content->detailShown()) return false;
    showHUDWithText(kDetailLoading);
    // A header refreshing is a detail on its way for the video shown already.
    auto header = list->header();
    if (!header || !header->isRefreshing()) list->refresh();
    return true;
}

void QXVideo_DetailViewController::onZan(const fnd::ObjectPtr&) {
    // The like is sent only when readDetailFirst found the detail in place.
    if (!readDetailFirst()) content->toggleLike();
}

void QXVideo_DetailViewController::onFav(const fnd::ObjectPtr&) {
    if (!readDetailFirst()) content->toggleFavourite();
}

void QXVideo_DetailViewController::toggleLanded(const QXVideoDetailModelPtr& detail,
                                                const QXVideoDetailContent::Failure& failure) {
    if (failure) showHUDWithText(*failure);
    else if (detail == content->model) playerController->updateUserInterface();
    reloadTable();
}

void QXVideo_DetailViewController::onComment(const fnd::ObjectPtr&) {
    // Scrolls to the comments section, kCommentSection.
    if (auto table = tableView.lock()) sections->scrollToComments(table, kCommentSection);
}

void QXVideo_DetailViewController::onSumbitComment(const fnd::ObjectPtr&) {
    // The editor gets the user's own comment when the detail holds one, and null otherwise, for a
    // new comment.
    videocomments::openEditor(*this, content->video(), content->model ? content->model->comment : nullptr,
                              videocomments::EditorKind::NewOrEdit);
}

void QXVideo_DetailViewController::onReply(const fnd::ObjectPtr& sender) {
    // The sender must be a QXUControl whose userObject is a QXCommentModel; anything else does
    // nothing.
    auto button = std::dynamic_pointer_cast<QXUControl>(sender);
    auto comment = button ? button->userObject.objectAs<QXCommentModel>() : nullptr;
    if (comment) videocomments::openThread(*this, content->video(), comment);
}

void QXVideo_DetailViewController::onPlayVideo(const fnd::ObjectPtr& sender) {
    auto control = std::dynamic_pointer_cast<QXUControl>(sender);
    // A control without a QXVideoModel in its userObject starts nothing.
    auto next = control ? control->userObject.objectAs<QXVideoModel>() : nullptr;
    if (next) playInPlace(next);
}

void QXVideo_DetailViewController::playInPlace(const QXVideoModelPtr& next) {
    // Tapping the video already shown changes nothing.
    if (!next || textfields::textOrEmpty(next->videoId) == content->videoId()) return;
    // The video left gets its own record and its own play, before the new one starts.
    playLog->switchTo(textfields::textOrEmpty(next->videoId), currentPosition(), fnd::Date::now());
    // From here on, content->videoId() and video() refer to the new video.
    content->videoModel = next;
    showCounts(next);
    // Jumps back to the top without animation, so the new title and player row are in view.
    if (auto table = tableView.lock()) table->setContentOffset({0, 0}, false);
    // A header still refreshing for the video left would not start again: the new video is asked for at once
    // (a new generation either way, so the replies for the video left are dropped).
    auto header = list->header();
    if (header && !header->isRefreshing()) list->refresh();
    else refresHeaderRereshing();
}

double QXVideo_DetailViewController::currentPosition() const {
    // With no player, the position is NaN, which is what the play log receives.
    return playerController ? playerController->moviePlayer()->currentPlaybackTime()
                            : std::numeric_limits<double>::quiet_NaN();
}

void QXVideo_DetailViewController::onShare(const fnd::ObjectPtr&) {
    // Before a detail arrives, the picker is given a null video.
    share->show(self<QXVideo_DetailViewController>(), content->model ? content->model->video : nullptr);
}

// ------------------------------------------------------- rotation and close

void QXVideo_DetailViewController::layOutPlayer() {
    // Rotation can arrive before the player is created.
    if (!playerController) return;
    ui::Rect bounds = view()->bounds();
    // In portrait, a 375-point-wide view gives the player the frame {0, 20, 375, 180}.
    if (playerController->isFullscreenMode) playerController->view()->setFrame(bounds);
    else playerController->view()->setFrame({{0, kPlayerTop}, {bounds.size.width, kPlayerHeight}});
}

void QXVideo_DetailViewController::willAnimateRotationToInterfaceOrientation(long orientation, double) {
    if (!playerController) return;
    // Landscape makes the player fullscreen; the animation duration is not used.
    playerController->isFullscreenMode = ui::InterfaceOrientation::isLandscape(orientation);
    layOutPlayer();
    playerController->updateUserInterface();
    // Reloads the table so its rows follow the new layout.
    reloadTable();
}

void QXVideo_DetailViewController::playerDismissed() {
    if (playerController) {
        // The position is read before the player is taken apart and is handed to the play log with
        // the video id.
        const double position = currentPosition();
        playerController->cancelObserver();
        playerController->view()->removeFromSuperview();
        playerController->removeFromParentViewController();
        playLog->finish(position, content->videoId());
    }
    // The screen is popped even when there was no player to close.
    if (auto navigation = navigationController()) (void)navigation->popViewControllerAnimated(true);
}
