#include "video/QXVideo_DetailViewController.h"

#include "core/QXSystemConfig.h"
#include "core/QXUMSocialProxy.h"
#include "core/TextFields.h"
#include "core/WQClient.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "video/QXVideoToggleGate.h"
#include "video/QXVideo_DetailArticleCell.h"
#include "video/QXVideo_DetailChannelCell.h"
#include "video/QXVideo_DetailChannelUserCell.h"
#include "video/QXVideo_DetailCommandCell.h"
#include "video/QXVideo_DetailCommentCell.h"
#include "video/QXVideo_DetailIntroViewController.h"
#include "video/QXVideo_DetailTitleCell.h"
#include "video/QXVideo_DetailVideoCell.h"
#include "video/QXVideoCommentScreens.h"
#include "video/QXVideoListRefresh.h"
#include "video/QXVideo_ViewModel.h"

QD_REGISTER_SCREEN(QXVideo_DetailViewController);
QD_REGISTER_OUTLETS(QXVideo_DetailViewController);

namespace {

constexpr const char* kCommentCountNotification = "QX_NEED_RELOAD_COMMENT_COUNT";
constexpr const char* kReloadCommentNotification = "QX_NEED_RELOAD_COMMENT";

const char* const kIdentifiers[] = {"QXVideo_DetailTitleCell",       "QXVideo_DetailChannelCell",
                                    "QXVideo_DetailChannelUserCell", "QXVideo_DetailCommandCell",
                                    "QXVideo_DetailVideoListCell",   "QXVideo_DetailArticleCell",
                                    "QXVideo_DetailVideoDoubleCell", "QXVideo_DetailCommentCell"};

const char* const kHeaderTitles[] = {"", "", "", "", "推荐视频", "相关文章", "相关视频", ""};

// A count changed by the delta, never below 0 (a count the server refused counts as 0).
std::string plus(const fnd::Value& count, long long delta) {
    return std::to_string(std::max<long long>(textfields::countOf(count).value_or(0) + delta, 0));
}

}  // namespace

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
    if (playerController) playerController->moviePlayer()->stop();
}

void QXVideo_DetailViewController::setVideoModel(const std::shared_ptr<QXJsonModel>& record) { videoModel = record; }

std::string QXVideo_DetailViewController::videoId() const {
    auto record = video();
    return record ? textfields::textOrEmpty(record->videoId) : std::string();
}

// ---------------------------------------------------------------- life cycle

void QXVideo_DetailViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    auto me = self<QXVideo_DetailViewController>();
    auto& center = fnd::NotificationCenter::defaultCenter();
    center.addObserver(me, kCommentCountNotification, &QXVideo_DetailViewController::reloadCommentCount);
    center.addObserver(me, kReloadCommentNotification, &QXVideo_DetailViewController::needReloadVideoCommentList);
    if (auto table = tableView.lock()) {
        table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
        table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
    }
    prepareForThisView();
    prepareForPlayer();
    setupRefresHeaderControll();
    if (auto header = refreshHeader.lock()) header->beginRefreshing();
}

void QXVideo_DetailViewController::prepareForThisView() {
    if (auto table = tableView.lock()) table->setTableFooterView(nullptr);
    auto record = video();
    if (auto tip = tipLabel.lock())
        tip->setText(fnd::format("即将播放: %@", record ? textfields::textOrEmpty(record->videoTitle) : ""));
    showCounts(record);
    playLog->start(videoId(), fnd::Date::now());
}

void QXVideo_DetailViewController::showCounts(const QXVideoModelPtr& counts) {
    if (auto label = playCountLabel.lock())
        label->setText(fnd::format("%@次", counts ? textfields::countOrZero(counts->playCount) : "0"));
    if (auto view = playCommentView.lock()) view->setHidden(!counts || counts->commentCount.isNil());
    if (auto label = playStarLabel.lock())
        label->setText(fnd::format("%0.1f", counts ? static_cast<double>(counts->evaluate) : 0.0));
    if (auto label = playCommentCountLabel.lock())
        label->setText(fnd::format("(%@人评论)", counts ? textfields::countOrZero(counts->commentCount) : "0"));
}

void QXVideo_DetailViewController::prepareForPlayer() {
    playerController = JWVideoPlayerController::create();
    playerController->dimissCompleteBlock = fnd::bindToOwner<>(this, &QXVideo_DetailViewController::playerDismissed);
    addChildViewController(playerController);
    view()->addSubview(playerController->view());
    playerController->didMoveToParentViewController(self<QXVideo_DetailViewController>());
    layOutPlayer();
    playerController->view()->setHidden(true);
}

void QXVideo_DetailViewController::setupRefresHeaderControll() {
    const videolist::RefreshControls controls = videolist::installRefreshControls(
        tableView.lock(), self<QXVideo_DetailViewController>(), &QXVideo_DetailViewController::refresHeaderRereshing,
        &QXVideo_DetailViewController::refresFooterRereshing, "videoCommentFooter");
    refreshHeader = controls.header;
    refreshFooter = controls.footer;
}

void QXVideo_DetailViewController::viewWillAppear(bool animated) {
    QXUViewController::viewWillAppear(animated);
    startMonitoring();
    fd_interactivePopDisabled = true;
}

void QXVideo_DetailViewController::viewWillDisappear(bool animated) {
    QXUViewController::viewWillDisappear(animated);
    stopMonitoring();
    fd_interactivePopDisabled = false;
}

// ------------------------------------------------------------------- loading

void QXVideo_DetailViewController::refresHeaderRereshing() {
    _willChangedPageNo = 0;
    requestWebService();
}

void QXVideo_DetailViewController::refresFooterRereshing() {
    _willChangedPageNo = _currentPageNo + 1;
    requestGetVideoCommentData();
}

void QXVideo_DetailViewController::needReloadVideoCommentList(const fnd::Notification&) {
    _willChangedPageNo = 0;
    requestGetVideoCommentData();
}

void QXVideo_DetailViewController::requestWebService() {
    const std::string asked = videoId();
    QXVideo_ViewModel::sharedViewModel()->requestGetVideoDetailWithVideoId(
        asked,
        fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(
            this, [this, asked](const std::shared_ptr<QXHttpObject>& envelope) { detailAnswered(asked, envelope); }));
}

void QXVideo_DetailViewController::detailAnswered(const std::string& askedVideoId,
                                                  const std::shared_ptr<QXHttpObject>& envelope) {
    // A recommended video was tapped meanwhile: this reply is another video's.
    if (askedVideoId != videoId()) return;
    // Accepted data that is no record is a failure as much as a refusal is.
    auto detail = envelope && envelope->isValid() ? envelope->data.objectAs<QXVideoDetailModel>() : nullptr;
    if (detail) {
        model = detail;
        YVKongView::hide(failureNote_);
    } else {
        const std::string text = envelope ? envelope->textOr(kLoadFailed) : kLoadFailed;
        // A record on show stays; with none, no page of zeros stands in for it.
        if (model) showHUDWithText(text);
        else showLoadFailure(text);
    }
    if (auto tip = tipContentView.lock()) tip->removeFromSuperview();
    updateUserInterface();
    requestGetVideoCommentData();
}

void QXVideo_DetailViewController::showLoadFailure(const std::string& text) {
    auto table = tableView.lock();
    auto note = YVKongView::over(failureNote_, view(), table ? table->frame() : view()->bounds());
    if (note) note->showFailure(text, fnd::bindToOwner<>(this, &QXVideo_DetailViewController::tryAgain));
}

void QXVideo_DetailViewController::tryAgain() {
    if (auto header = refreshHeader.lock()) header->beginRefreshing();
    else refresHeaderRereshing();
}

void QXVideo_DetailViewController::requestGetVideoCommentData() {
    const std::string asked = videoId();
    const std::uint64_t page = _willChangedPageNo;
    if (page == 0) ++commentGeneration_;
    const std::uint64_t generation = commentGeneration_;
    QXVideo_ViewModel::sharedViewModel()->requestGetVideoCommentListWithVideoId(
        asked, page, kPageSize,
        fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(
            this, [this, asked, generation, page](const std::shared_ptr<QXHttpObject>& envelope) {
                commentsAnswered(asked, generation, page, envelope);
            }));
}

void QXVideo_DetailViewController::commentsAnswered(const std::string& askedVideoId, std::uint64_t generation,
                                                    std::uint64_t page, const std::shared_ptr<QXHttpObject>& envelope) {
    // Old data never lands on the list: another video's page, or one asked before a reload from page 0.
    if (askedVideoId != videoId() || generation != commentGeneration_) return;
    if (envelope && envelope->isValid()) {
        _currentPageNo = page;
        std::vector<QXCommentModelPtr> comments;
        for (const auto& entry : envelope->data.array()) {
            if (auto comment = entry.objectAs<QXCommentModel>()) comments.push_back(comment);
        }
        if (page == 0) commentModels = std::move(comments);
        else commentModels.insert(commentModels.end(), comments.begin(), comments.end());
    } else if (model) {
        showHUDWithText(envelope ? envelope->textOr(kLoadFailed) : kLoadFailed);
    }
    updateUserInterfaceOfComment();
}

void QXVideo_DetailViewController::rebuildIndexPaths() {
    auto count = [](std::size_t n) { return static_cast<long>(n); };
    // No record, no rows: its counts would read 0.
    if (!model) {
        indexPaths.clear();
        return;
    }
    indexPaths = {1,
                  1,
                  model ? count(model->channelUserListForDispaly().size()) : 0,
                  1,
                  model ? count(model->recommendVideoList.size()) : 0,
                  model ? count(model->articleList.size()) : 0,
                  model ? count(model->videoListForDispaly().size()) : 0,
                  count(commentModels.size())};
}

void QXVideo_DetailViewController::endRefreshing() {
    if (auto header = refreshHeader.lock()) header->endRefreshing();
    if (auto footer = refreshFooter.lock()) {
        footer->endRefreshing();
        footer->setHidden(commentModels.size() < kPageSize);
    }
}

void QXVideo_DetailViewController::updateUserInterface() {
    rebuildIndexPaths();
    if (model) showCounts(model->video);
    if (auto table = tableView.lock()) table->reloadData();
    endRefreshing();
    playerController->view()->setHidden(false);
    auto control = playerController->videoControl();
    if (model && model != playerController->videoModel()) {
        playerController->setVideoModel(model);
        if (!control) return;
        auto me = self<QXVideo_DetailViewController>();
        control->zanButton->addTarget(me, &QXVideo_DetailViewController::onZan, ui::ControlEvent::TouchUpInside);
        control->favButton->addTarget(me, &QXVideo_DetailViewController::onFav, ui::ControlEvent::TouchUpInside);
        control->shareButton->addTarget(me, &QXVideo_DetailViewController::onShare, ui::ControlEvent::TouchUpInside);
        return;
    }
    // No record to play: only the top bar with its close button stays.
    if (!control) return;
    control->setHidden(false);
    if (control->topBar) control->topBar->setHidden(false);
    for (const auto& view : std::initializer_list<ui::ViewPtr>{
             control->zanButton, control->favButton, control->shareButton, control->acuityButton, control->tipBar,
             control->acuityBar, control->bottomBar}) {
        if (view) view->setHidden(true);
    }
}

void QXVideo_DetailViewController::updateUserInterfaceOfComment() {
    rebuildIndexPaths();
    if (auto table = tableView.lock()) {
        table->reloadData();
        table->setTableFooterView(commentModels.empty() ? noCommentFooterView : nullptr);
    }
    endRefreshing();
    const std::string me = textfields::textOrEmpty(YVAppInfo::appInfo()->userId());
    if (!model || me.empty()) return;
    for (const auto& comment : commentModels) {
        if (comment && comment->userInfo && textfields::textOrEmpty(comment->userInfo->userId) == me) {
            model->comment = comment;
            break;
        }
    }
}

void QXVideo_DetailViewController::reloadCommentCount(const fnd::Notification& notification) {
    const fnd::Value& info = notification.userInfo;
    if (textfields::textOrEmpty(info["videoId"]) != videoId()) return;
    const long long delta = info["plusCount"].integerValue();
    auto record = video();
    if (record) record->commentCount = plus(record->commentCount, delta);
    if (model && model->video && model->video != record)
        model->video->commentCount = plus(model->video->commentCount, delta);
    // A video opened by a link has no count of its own: the detail's is the one shown.
    auto shown = model && model->video ? model->video : record;
    if (auto label = playCommentCountLabel.lock(); label && shown)
        label->setText(fnd::format("(%@人评论)", textfields::textOrEmpty(shown->commentCount)));
    if (auto table = tableView.lock()) table->reloadData();
}

// ------------------------------------------------------------------- actions

void QXVideo_DetailViewController::onZan(const fnd::ObjectPtr&) {
    auto detail = model;
    if (!detail) return;
    auto ticket = QXVideoToggleGate::begin("videoVote", videoId());
    if (!ticket) return;
    QXVideo_ViewModel::sharedViewModel()->requestToAddVoteVideoWithVideoId(
        videoId(), detail->voteStatus,
        fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(
            this, [this, detail, ticket](const std::shared_ptr<QXHttpObject>& envelope) {
                toggleAnswered(detail, true, envelope);
            }));
}

void QXVideo_DetailViewController::onFav(const fnd::ObjectPtr&) {
    auto detail = model;
    if (!detail) return;
    auto ticket = QXVideoToggleGate::begin("videoFav", videoId());
    if (!ticket) return;
    QXVideo_ViewModel::sharedViewModel()->requestToAddFavVideoWithVideoId(
        videoId(), detail->favoriteStatus,
        fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(
            this, [this, detail, ticket](const std::shared_ptr<QXHttpObject>& envelope) {
                toggleAnswered(detail, false, envelope);
            }));
}

void QXVideo_DetailViewController::toggleAnswered(const QXVideoDetailModelPtr& detail, bool like,
                                                  const std::shared_ptr<QXHttpObject>& envelope) {
    if (envelope && envelope->isValid()) {
        if (like) {
            detail->voteStatus = !detail->voteStatus;
            if (detail->video)
                detail->video->voteCount =
                    std::max<std::int64_t>(detail->video->voteCount + (detail->voteStatus ? 1 : -1), 0);
        } else {
            detail->favoriteStatus = !detail->favoriteStatus;
        }
        if (detail == model) playerController->updateUserInterface();
    } else {
        showHUDWithText(envelope ? envelope->textOr(kLoadFailed) : kLoadFailed);
    }
    if (auto table = tableView.lock()) table->reloadData();
}

void QXVideo_DetailViewController::onComment(const fnd::ObjectPtr&) {
    auto table = tableView.lock();
    if (!table) return;
    if (!commentModels.empty()) {
        table->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, kCommentSection), ui::TableViewScrollPosition::Bottom,
                                      true);
        return;
    }
    scrollTableToBottom();
}

void QXVideo_DetailViewController::scrollTableToBottom() {
    auto table = tableView.lock();
    if (!table) return;
    const double overflow = table->contentSize().height - table->bounds().height();
    table->setContentOffset({0, overflow > 0 ? overflow : 0}, true);
}

void QXVideo_DetailViewController::onSumbitComment(const fnd::ObjectPtr&) {
    videocomments::openEditor(*this, video(), model ? model->comment : nullptr, videocomments::EditorKind::NewOrEdit);
}

void QXVideo_DetailViewController::onReply(const fnd::ObjectPtr& sender) {
    auto button = std::dynamic_pointer_cast<QXUControl>(sender);
    auto comment = button ? button->userObject.objectAs<QXCommentModel>() : nullptr;
    if (comment) videocomments::openThread(*this, video(), comment);
}

void QXVideo_DetailViewController::commentDeleted(const QXCommentModelPtr& comment) {
    const std::string id = textfields::textOrEmpty(comment->commentId);
    if (model && model->comment && textfields::textOrEmpty(model->comment->commentId) == id) model->comment = nullptr;
    auto at = QXVideoCommentMenu::indexIn(commentModels, comment);
    auto table = tableView.lock();
    if (at && table && !indexPaths.empty()) {
        table->beginUpdates();
        commentModels.erase(commentModels.begin() + static_cast<long>(*at));
        rebuildIndexPaths();
        table->deleteRowsAtIndexPaths({ui::IndexPath::forRow(static_cast<long>(*at), kCommentSection)},
                                      ui::TableViewRowAnimation::Fade);
        table->endUpdates();
    } else {
        // Gone already (a reload came meanwhile): the comments are asked again rather than guessed at.
        _willChangedPageNo = 0;
        requestGetVideoCommentData();
    }
    fnd::NotificationCenter::defaultCenter().post(
        kCommentCountNotification, nullptr, fnd::Value(fnd::Dictionary{{"videoId", videoId()}, {"plusCount", -1}}));
}

void QXVideo_DetailViewController::onPlayVideo(const fnd::ObjectPtr& sender) {
    auto control = std::dynamic_pointer_cast<QXUControl>(sender);
    auto next = control ? control->userObject.objectAs<QXVideoModel>() : nullptr;
    if (next) playInPlace(next);
}

void QXVideo_DetailViewController::playInPlace(const QXVideoModelPtr& next) {
    if (!next || textfields::textOrEmpty(next->videoId) == videoId()) return;
    // The video left gets its own record and its own play, before the new one starts.
    playLog->switchTo(textfields::textOrEmpty(next->videoId), currentPosition(), fnd::Date::now());
    videoModel = next;
    showCounts(next);
    if (auto table = tableView.lock()) table->setContentOffset({0, 0}, false);
    // A header still refreshing for the video left would not start again: the new video is asked for at once.
    auto header = refreshHeader.lock();
    if (header && !header->isRefreshing()) header->beginRefreshing();
    else refresHeaderRereshing();
}

double QXVideo_DetailViewController::currentPosition() const {
    return playerController ? playerController->moviePlayer()->currentPlaybackTime()
                            : std::numeric_limits<double>::quiet_NaN();
}

// --------------------------------------------------------------------- share

void QXVideo_DetailViewController::onShare(const fnd::ObjectPtr&) {
    if (_sdkShareView) return;
    _sdkShareView =
        YVShareView::showOnWindow(std::static_pointer_cast<YVShareViewDelegate>(self<QXVideo_DetailViewController>()));
}

void QXVideo_DetailViewController::shareWithType(long type) {
    shareClose();
    auto social = WQClient::getInstance()->retrieveProxyAs<QXUMSocialProxy>("QXUMSocialProxy");
    if (!social || !model || !model->video) return;
    const std::string link = fnd::format("%@show/view?id=%@", QXSystemConfig::sharedQXSystemConfig()->HomeUrl(),
                                         textfields::textOrEmpty(model->video->videoId));
    social->UMShareWithTypeWithCallback(
        type, self<QXVideo_DetailViewController>(), link, "QuorexDurel", ui::Image::imageNamed("shareIcon.png"), link,
        [](const services::ServiceResponse&) {
            fnd::NotificationCenter::defaultCenter().post(media::MPMoviePlayerDidExitFullscreenNotification);
        });
}

void QXVideo_DetailViewController::shareClose() {
    if (_sdkShareView) _sdkShareView->removeFromSuperview();
    _sdkShareView.reset();
}

// ------------------------------------------------------------ cellular watch

void QXVideo_DetailViewController::startMonitoring() {
    auto monitor = net::ReachabilityManager::sharedManager();
    if (!savedNetworkHandler_) savedNetworkHandler_ = monitor->reachabilityStatusChangeBlock();
    // Bound weakly: the navigation stack holds the screen while it shows, and a
    // handler still installed when the process ends must not keep a player alive.
    monitor->setReachabilityStatusChangeBlock(
        fnd::bindToOwner<net::ReachabilityStatus>(this, &QXVideo_DetailViewController::networkStatusChanged));
    monitor->startMonitoring();
}

void QXVideo_DetailViewController::stopMonitoring() {
    auto monitor = net::ReachabilityManager::sharedManager();
    // The application's handler goes back and the monitor keeps running, so its warnings still come.
    monitor->setReachabilityStatusChangeBlock(savedNetworkHandler_.value_or(nullptr));
    savedNetworkHandler_.reset();
}

void QXVideo_DetailViewController::networkStatusChanged(net::ReachabilityStatus status) {
    if (status != net::ReachabilityStatus::ReachableViaWWAN) return;
    auto alert = ui::AlertController::make("", kCellularMessage, ui::AlertControllerStyle::Alert);
    alert->addAction(ui::AlertAction::make("暂停", ui::AlertActionStyle::Default,
                                           fnd::bindToOwner<const std::shared_ptr<ui::AlertAction>&>(this, [this] {
                                               if (playerController) playerController->pauseButtonClick();
                                           })));
    alert->addAction(ui::AlertAction::make("继续", ui::AlertActionStyle::Default));
    presentViewController(alert, true);
}

// ------------------------------------------------------------------ rotation

void QXVideo_DetailViewController::layOutPlayer() {
    if (!playerController) return;
    ui::Rect bounds = view()->bounds();
    if (playerController->isFullscreenMode) playerController->view()->setFrame(bounds);
    else playerController->view()->setFrame({{0, kPlayerTop}, {bounds.size.width, kPlayerHeight}});
}

void QXVideo_DetailViewController::willAnimateRotationToInterfaceOrientation(long orientation, double) {
    if (!playerController) return;
    playerController->isFullscreenMode = ui::InterfaceOrientation::isLandscape(orientation);
    layOutPlayer();
    playerController->updateUserInterface();
    if (auto table = tableView.lock()) table->reloadData();
}

// ---------------------------------------------------------------- close flow

void QXVideo_DetailViewController::playerDismissed() {
    if (playerController) {
        const double position = currentPosition();
        playerController->cancelObserver();
        playerController->view()->removeFromSuperview();
        playerController->removeFromParentViewController();
        playLog->finish(position, videoId());
    }
    if (auto navigation = navigationController()) (void)navigation->popViewControllerAnimated(true);
}

// --------------------------------------------------------------------- table

std::optional<double> QXVideo_DetailViewController::topInsetForOffset(double y) {
    if (y < 0) return std::nullopt;
    return -std::min(y, kHeaderHeight);
}

void QXVideo_DetailViewController::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    if (!scrollView) return;
    if (auto top = topInsetForOffset(scrollView->contentOffset().y)) scrollView->setContentInset({*top, 0, 0, 0});
}

long QXVideo_DetailViewController::numberOfSectionsInTableView(const ui::TableViewPtr&) {
    return static_cast<long>(indexPaths.size());
}

long QXVideo_DetailViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long section) {
    return section >= 0 && section < static_cast<long>(indexPaths.size()) ? indexPaths[section] : 0;
}

std::string QXVideo_DetailViewController::cellIdentifier(const ui::IndexPath& indexPath) const {
    return kIdentifiers[std::clamp<long>(indexPath.section, 0, kSectionCount - 1)];
}

void QXVideo_DetailViewController::configure(const ui::TableViewCellPtr& cell, const ui::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    switch (indexPath.section) {
    case kTitleSection:
        if (auto title = std::dynamic_pointer_cast<QXVideo_DetailTitleCell>(cell))
            title->setData(model ? model->video : video());
        break;
    case kChannelSection:
        if (auto channel = std::dynamic_pointer_cast<QXVideo_DetailChannelCell>(cell)) channel->setData(model);
        break;
    case kChannelUserSection:
        if (auto users = std::dynamic_pointer_cast<QXVideo_DetailChannelUserCell>(cell); users && model)
            users->setData(model->channelUserListForDispaly().at(row));
        break;
    case kCommandSection:
        if (auto command = std::dynamic_pointer_cast<QXVideo_DetailCommandCell>(cell)) fillCommandCell(*command);
        break;
    case kRecommendSection:
        if (auto videos = std::dynamic_pointer_cast<QXVideo_DetailVideoCell>(cell); videos && model)
            videos->setData({model->recommendVideoList.at(row)});
        break;
    case kArticleSection:
        if (auto article = std::dynamic_pointer_cast<QXVideo_DetailArticleCell>(cell); article && model)
            article->setData(model->articleList.at(row));
        break;
    case kRelatedSection:
        if (auto videos = std::dynamic_pointer_cast<QXVideo_DetailVideoCell>(cell); videos && model)
            videos->setData(model->videoListForDispaly().at(row));
        break;
    case kCommentSection:
        if (auto comment = std::dynamic_pointer_cast<QXVideo_DetailCommentCell>(cell))
            comment->setData(commentModels.at(row));
        break;
    default: break;
    }
}

void QXVideo_DetailViewController::fillCommandCell(QXVideo_DetailCommandCell& cell) {
    const bool liked = model && model->voteStatus;
    const bool favourite = model && model->favoriteStatus;
    auto counts = model ? model->video : nullptr;
    if (auto label = cell.zanTitleView.lock())
        label->setText(fnd::format(liked ? "已赞 (%@)" : "赞 (%@)", std::to_string(counts ? counts->voteCount : 0)));
    if (auto label = cell.favTitleView.lock()) label->setText(favourite ? "已收藏" : "收藏");
    if (auto label = cell.commentTitleView.lock())
        label->setText(fnd::format("评论 (%@)", counts ? textfields::countOrZero(counts->commentCount) : "0"));
    auto me = self<QXVideo_DetailViewController>();
    if (auto button = cell.zanView.lock()) {
        button->setSelected(liked);
        button->addTarget(me, &QXVideo_DetailViewController::onZan, ui::ControlEvent::TouchUpInside);
    }
    if (auto button = cell.favView.lock()) {
        button->setSelected(favourite);
        button->addTarget(me, &QXVideo_DetailViewController::onFav, ui::ControlEvent::TouchUpInside);
    }
    if (auto button = cell.commentView.lock())
        button->addTarget(me, &QXVideo_DetailViewController::onComment, ui::ControlEvent::TouchUpInside);
    if (auto button = cell.shareView.lock())
        button->addTarget(me, &QXVideo_DetailViewController::onShare, ui::ControlEvent::TouchUpInside);
}

ui::TableViewCellPtr QXVideo_DetailViewController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                                   const ui::IndexPath& indexPath) {
    auto cell = table->dequeueReusableCellWithIdentifier(cellIdentifier(indexPath), indexPath);
    if (!cell) return cell;
    configure(cell, indexPath);
    auto me = self<QXVideo_DetailViewController>();
    if (auto videos = std::dynamic_pointer_cast<QXVideo_DetailVideoCell>(cell)) {
        for (const auto& half : videos->controlView) {
            if (auto control = half.lock())
                control->addTarget(me, &QXVideo_DetailViewController::onPlayVideo, ui::ControlEvent::TouchUpInside);
        }
    }
    if (auto comment = std::dynamic_pointer_cast<QXVideo_DetailCommentCell>(cell)) {
        if (auto button = comment->commentButton.lock())
            button->addTarget(me, &QXVideo_DetailViewController::onReply, ui::ControlEvent::TouchUpInside);
    }
    return cell;
}

double QXVideo_DetailViewController::tableView_heightForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                       const ui::IndexPath& indexPath) {
    if (indexPath.section == kChannelUserSection) return 0;
    return table->heightForCellWithIdentifier(
        cellIdentifier(indexPath), indexPath,
        [this, indexPath](const ui::TableViewCellPtr& cell) { configure(cell, indexPath); });
}

double QXVideo_DetailViewController::tableView_heightForHeaderInSection(const ui::TableViewPtr&, long section) {
    if (section == kCommentSection) return kHeaderHeight;
    if (section < kRecommendSection || section > kRelatedSection) return 0;
    return tableView_numberOfRowsInSection(nullptr, section) > 0 ? kHeaderHeight : 0;
}

double QXVideo_DetailViewController::tableView_heightForFooterInSection(const ui::TableViewPtr&, long section) {
    if (section < kRecommendSection || section > kRelatedSection) return 0;
    return tableView_numberOfRowsInSection(nullptr, section) > 0 ? kFooterHeight : 0;
}

ui::ViewPtr QXVideo_DetailViewController::tableView_viewForHeaderInSection(const ui::TableViewPtr& table,
                                                                           long section) {
    if (tableView_heightForHeaderInSection(table, section) <= 0) return nullptr;
    const double width = table->bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, kHeaderHeight});
    header->setBackgroundColor(ui::Color::whiteColor());
    auto title = std::make_shared<ui::Label>(ui::Rect{8, 0, width - 8, kHeaderHeight});
    title->setBackgroundColor(ui::Color::whiteColor());
    title->setTextColor(ui::Color::white(0.235));
    title->setFont(ui::Font::systemFontOfSize(15));
    title->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    const std::string count = model && model->video ? textfields::countOrZero(model->video->commentCount) : "0";
    title->setText(section == kCommentSection ? fnd::format("考生点评 (%@)", count) : kHeaderTitles[section]);
    header->addSubview(title);
    auto line = std::make_shared<ui::ImageView>(ui::Image::imageNamed("通用_水平线"));
    line->setFrame({0, kHeaderHeight - 1, width, 1});
    line->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    header->addSubview(line);
    if (section == kCommentSection) {
        auto write = ui::Button::buttonWithType(ui::ButtonType::System);
        write->setFrame({width - 8 - 120, 0, 120, kHeaderHeight});
        write->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Right;
        write->setImage(ui::Image::imageNamed("视频_写点评"), ui::ControlState::Normal);
        write->setTitle(model && model->comment ? " 我的点评" : " 写点评", ui::ControlState::Normal);
        write->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
        write->setTintColor(ui::Color::rgba(0.141, 0.675, 0.78, 1));
        write->accessibilityIdentifier = "videoWriteComment";
        write->addTarget(self<QXVideo_DetailViewController>(), &QXVideo_DetailViewController::onSumbitComment,
                         ui::ControlEvent::TouchUpInside);
        header->addSubview(write);
    }
    return header;
}

void QXVideo_DetailViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& table,
                                                                     const ui::IndexPath& indexPath) {
    switch (indexPath.section) {
    case kTitleSection: {
        auto intro = newThis<QXVideo_DetailIntroViewController>();
        if (intro) {
            intro->setVideoModel(model ? model->video : video());
            intro->showInController(self<QXVideo_DetailViewController>(), table->frame());
        }
        table->deselectRowAtIndexPath(indexPath, true);
        break;
    }
    case kRecommendSection:
        if (model) playInPlace(model->recommendVideoList.at(static_cast<std::size_t>(indexPath.row)));
        break;
    case kCommentSection: {
        const auto row = static_cast<std::size_t>(indexPath.row);
        if (row < commentModels.size()) {
            commentMenu = QXVideoCommentMenu::show(
                self<QXVideo_DetailViewController>(), video(), commentModels[row],
                fnd::bindToOwner<const QXCommentModelPtr&>(this, &QXVideo_DetailViewController::commentDeleted));
        }
        table->deselectRowAtIndexPath(indexPath, true);
        break;
    }
    default: break;
    }
}
