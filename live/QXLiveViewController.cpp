#include "live/QXLiveViewController.h"

#include <algorithm>
#include <cmath>

#include "core/QXSysytemParameters.h"
#include "core/YVAppInfo.h"
#include "live/feedback/QXOneKeyFeedbackView.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/media/AudioSession.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TransitionCoordinator.h"

QD_REGISTER_SCREEN(QXLiveViewController);

namespace {

// The user-information entry as text, nothing when absent.
std::optional<std::string> infoText(const fnd::Value& info, const char* key) {
    const fnd::Value value = info[key];
    if (value.isText() || value.isNumber()) return value.stringValue();
    return std::nullopt;
}

ui::Size screenSize() { return ui::Screen::mainScreen().bounds().size; }

// The portrait picture area: the screen's width at 16:9, under the status bar.
ui::Rect portraitOverlayFrame() {
    const double width = screenSize().width;
    return {0, 20, width, width * 9 / 16};
}

// The landscape picture: the left two thirds between the head bar and the control bar.
ui::Rect landscapePictureFrame(ui::Size size) {
    return {0, QXLiveViewController::kHeadBarHeight, size.width * 2 / 3,
            size.height - QXLiveViewController::kHeadBarHeight - QXLiveViewController::kControlBarHeight};
}

std::shared_ptr<ui::Button> imageButton(const char* normal, const char* selected) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setBackgroundColor(ui::Color::clearColor());
    button->setImage(ui::Image::imageNamed(normal), ui::ControlState::Normal);
    button->setImage(ui::Image::imageNamed(selected), ui::ControlState::Selected);
    return button;
}

// The status bar would lie over the landscape head bar's arrow and title.
void showStatusBar(bool shown) {
    if (auto application = ui::Application::sharedApplication()) application->setStatusBarHidden(!shown);
}

void post(const char* name, fnd::Value userInfo = {}) {
    fnd::NotificationCenter::defaultCenter().post(name, nullptr, std::move(userInfo));
}

}  // namespace

std::shared_ptr<QXLiveViewController> QXLiveViewController::initWithLiveUrl(const std::string& url) {
    auto room = std::make_shared<QXLiveViewController>();
    room->_init();
    room->_mpLiveUrl = url;
    room->_isHLS = url.compare(0, 4, "http") == 0;
    room->_isScreenLock = false;
    room->mLastPlayTime = 0;
    return room;
}

QXLiveLessonModelPtr QXLiveViewController::lesson() const {
    if (playModel) return playModel->lesson;
    if (playBackModel) return playBackModel->lesson;
    return nullptr;
}

bool QXLiveViewController::offersComplaint() const { return !playBackModel || playBackModel->chatLogs.empty(); }

// ---- building ---------------------------------------------------------------------

void QXLiveViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    fd_interactivePopDisabled = true;
    // The bar is hidden while the room is on top and back for the screen below.
    fd_prefersNavigationBarHidden = true;
    view()->setBackgroundColor(ui::Color::blackColor());
    view()->accessibilityIdentifier = "liveRoom";
    // A refused category changes nothing the room needs.
    (void)media::AudioSession::sharedInstance().setCategory(media::AVAudioSessionCategoryPlayback);

    buildOverlayAndPicture();
    buildHeadBar();
    if (_isHLS) hlsPlayer->play();
    else livePlayer->prepareToPlay();
    // Without an enter-room record there is no room to chat in (a recording
    // at an address off the http road plays on the live road alone).
    if (!_isHLS && playModel) startChatSession();
    buildChatPanel();

    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    tap->addTarget(self<QXLiveViewController>(), &QXLiveViewController::viewTapped);
    view()->addGestureRecognizer(tap);
    buildComplaintButtons();
}

std::shared_ptr<QXLivePlayer> QXLiveViewController::makeLivePlayer() {
    auto player = std::make_shared<QXLivePlayer>(_mpLiveUrl);
    player->setDelegate(std::static_pointer_cast<media::LiveStreamPlayerDelegate>(self<QXLiveViewController>()));
    player->setTimeoutIntervalForMediaPackets(kPacketTimeout);
    player->setScalingMode(media::LiveScalingModeFill);
    return player;
}

void QXLiveViewController::buildOverlayAndPicture() {
    playerParentView = PlayerBgView::create(portraitOverlayFrame(), !_isHLS);
    playerParentView->setDelegate(std::static_pointer_cast<PlayerBgViewDelegate>(self<QXLiveViewController>()));
    playerParentView->accessibilityIdentifier = "livePicture";
    if (_isHLS) {
        hlsPlayer = std::make_shared<QXHLSPlayer>(_mpLiveUrl);
        hlsPlayer->setDelegate(std::static_pointer_cast<QXHLSPlayerDelegate>(self<QXLiveViewController>()));
        playerView = hlsPlayer->playerView;
    } else {
        livePlayer = makeLivePlayer();
        playerView = livePlayer->playerView();
    }
    const ui::Size area = playerParentView->bounds().size;
    playerView->setFrame({0, 0, area.width, area.height});
    playerView->setBackgroundColor(ui::Color::blackColor());
    view()->addSubview(playerParentView);
    playerParentView->insertSubviewAtIndex(playerView, 0);
}

void QXLiveViewController::buildHeadBar() {
    const double width = playerParentView->bounds().width();
    headInfoView = std::make_shared<ui::View>(ui::Rect{0, 0, width, kHeadBarHeight});
    headInfoView->setBackgroundColor(ui::Color::rgba(0, 0, 0, 0.5));
    headInfoView->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    headInfoView->setHidden(true);
    playerParentView->addSubview(headInfoView);

    exitFullScrBt = ui::Button::buttonWithType(ui::ButtonType::Custom);
    exitFullScrBt->setBackgroundColor(ui::Color::clearColor());
    exitFullScrBt->accessibilityIdentifier = "liveHeadBack";
    exitFullScrBt->setImage(ui::Image::imageNamed("header_back"), ui::ControlState::Normal);
    exitFullScrBt->addTarget(self<QXLiveViewController>(), &QXLiveViewController::didPressFullStreenButton,
                             ui::ControlEvent::TouchUpInside);
    exitFullScrBt->setFrame({12, 8, 30, 30});
    headInfoView->addSubview(exitFullScrBt);

    headTitle = std::make_shared<ui::Label>();
    headTitle->setTextColor(ui::Color::white(1));
    headTitle->setFont(ui::Font::systemFontOfSize(18));
    headTitle->setFrame({12 + 30, (kHeadBarHeight - 30) / 2, width - 42, 30});
    headTitle->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    if (auto shown = lesson()) headTitle->setText(shown->lessonTitle);
    headInfoView->addSubview(headTitle);
}

void QXLiveViewController::buildChatPanel() {
    const ui::Size screen = screenSize();
    const double top = playerParentView->frame().maxY();
    std::optional<QXChatView::Messages> stored;
    if (playBackModel) stored = playBackModel->chatLogs;
    chatView = QXChatView::initWithFrame({0, top, screen.width, screen.height - top}, stored);
    if (auto shown = lesson()) chatView->lessonId = shown->id;
    chatView->delegate = std::static_pointer_cast<QXChatViewDelegate>(self<QXLiveViewController>());
    view()->insertSubviewBelowSubview(chatView, playerParentView);
}

void QXLiveViewController::buildComplaintButtons() {
    if (!offersComplaint()) return;
    auto image = ui::Image::imageNamed("qx_one_key_feedback");
    const ui::Size size = image ? image->size() : ui::Size{88, 35};
    auto me = self<QXLiveViewController>();

    _mpLandscapeOneKeyFeedbackBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
    _mpLandscapeOneKeyFeedbackBtn->setTitle("一键吐槽", ui::ControlState::Normal);
    _mpLandscapeOneKeyFeedbackBtn->setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
    _mpLandscapeOneKeyFeedbackBtn->titleLabel()->setFont(ui::Font::systemFontOfSize(18));
    _mpLandscapeOneKeyFeedbackBtn->setAdjustsImageWhenHighlighted(false);
    _mpLandscapeOneKeyFeedbackBtn->addTarget(me, &QXLiveViewController::onOneKeyFeedback,
                                             ui::ControlEvent::TouchUpInside);
    _mpLandscapeOneKeyFeedbackBtn->setFrame({headInfoView->bounds().width() - size.width, 5, size.width, size.height});
    _mpLandscapeOneKeyFeedbackBtn->autoresizingMask = ui::Autoresizing::FlexibleLeftMargin;
    _mpLandscapeOneKeyFeedbackBtn->setHidden(true);
    headInfoView->addSubview(_mpLandscapeOneKeyFeedbackBtn);

    _mpOneKeyFeedbackBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
    _mpOneKeyFeedbackBtn->setTitle("一键吐槽", ui::ControlState::Normal);
    _mpOneKeyFeedbackBtn->setTitleColor(ui::Color::rgb255(120, 120, 120), ui::ControlState::Normal);
    _mpOneKeyFeedbackBtn->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
    _mpOneKeyFeedbackBtn->setBackgroundImage(image, ui::ControlState::Normal);
    _mpOneKeyFeedbackBtn->setAdjustsImageWhenHighlighted(false);
    _mpOneKeyFeedbackBtn->addTarget(me, &QXLiveViewController::onOneKeyFeedback, ui::ControlEvent::TouchUpInside);
    const double right = view()->bounds().width();
    _mpOneKeyFeedbackBtn->setFrame({right - size.width, chatView->frame().minY() + 8, size.width, size.height - 5});
    view()->addSubview(_mpOneKeyFeedbackBtn);
}

void QXLiveViewController::startChatSession() {
    auto info = YVAppInfo::appInfo();
    const fnd::Value userId = info->userId();
    const fnd::Value userInfo = info->userInfo();
    const auto shown = lesson();
    chatViewModel = QXLiveChatListViewModel::initWithURL(
        playModel ? playModel->liveSocketUrl : std::string(),
        userId.isText() || userId.isNumber() ? userId.stringValue() : std::string(),
        // The login keeps the name as "nickName"; "nickname" wins where a record has it.
        infoText(userInfo, "nickname").value_or(infoText(userInfo, "nickName").value_or("")),
        fnd::Value(infoText(userInfo, "type").value_or("")).integerValue(),
        shown ? fnd::Value(shown->id).integerValue() : 0, infoText(userInfo, "iconName").value_or(""));
    chatViewModel->delegate = std::static_pointer_cast<QXLiveChatListViewModelDelegate>(self<QXLiveViewController>());
}

void QXLiveViewController::viewTapped() { view()->endEditing(true); }

// ---- appearing and leaving --------------------------------------------------------------

void QXLiveViewController::viewWillAppear(bool animated) {
    QXUViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
    if (auto application = ui::Application::sharedApplication()) {
        lastStyle = static_cast<long long>(application->statusBarStyle);
        application->setStatusBarStyle(ui::StatusBarStyle::LightContent);
    }
    if (chatView) chatView->addKeyboardObeservation();
    if (livePlayer && livePlayer->status() != media::LivePlayerStatusFailed) livePlayer->play();
}

void QXLiveViewController::viewWillDisappear(bool animated) {
    QXUViewController::viewWillDisappear(animated);
    if (livePlayer && livePlayer->isPlaying()) livePlayer->stop();
    if (chatViewModel) chatViewModel->quitLiveChat();
    if (chatView) chatView->removeKeyboardObsevertion();
    if (auto application = ui::Application::sharedApplication()) {
        application->idleTimerDisabled = false;
        application->setStatusBarStyle(static_cast<ui::StatusBarStyle>(lastStyle));
        application->setStatusBarHidden(false);
    }
}

// ---- the live-stream player ------------------------------------------------------------

void QXLiveViewController::postShowBox(const std::string& rateText, const std::string& velocity) {
    post(kShowLivePlayerCachingAnimation, fnd::Dictionary{{"rateStr", rateText}, {"downloadVelocity", velocity}});
}

void QXLiveViewController::player_statusDidChange(media::LiveStreamPlayer& player, media::LivePlayerStatus status) {
    // A replaced player's last words change nothing.
    if (&player != livePlayer.get()) return;
    switch (status) {
    case media::LivePlayerStatusReady:
        livePlayer->play();
        postShowBox("正在疯狂加载中...", "");
        break;
    case media::LivePlayerStatusBuffering:
        QXSysytemParameters::curNetSpeed(fnd::bindToOwner<const std::string&, const std::string&>(
            this, [this](const std::string& download, const std::string&) { postShowBox("缓冲中", download); }));
        break;
    case media::LivePlayerStatusPlaying:
        retryDelay_ = kFirstRetryDelay;
        showUnplayable(false);
        post(kHiddenLivePlayerCachingAnimation);
        // A speed sample asked while buffering may have shown the box again meanwhile.
        fnd::dispatchAfter(1.0, this, [this] {
            if (playerParentView->fecthAnimationToast()) post(kHiddenLivePlayerCachingAnimation);
        });
        break;
    default: break;
    }
    playerParentView->insertSubviewAtIndex(playerView, 0);
}

void QXLiveViewController::player_stoppedWithError(media::LiveStreamPlayer& player, const std::string& error) {
    if (&player != livePlayer.get()) return;
    fnd::logLine("QXLiveViewController: the live stream stopped (" + error + "); a fresh player in " +
                 std::to_string(retryDelay_) + " s");
    player.pause();
    showUnplayable(true);
    const double delay = retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2, kLongestRetryDelay);
    fnd::dispatchAfter(delay, this, &QXLiveViewController::reinitialiseLivePlayer);
}

void QXLiveViewController::reinitialiseLivePlayer() {
    if (livePlayer) livePlayer->stop();
    livePlayer = makeLivePlayer();
    const ui::Rect frame = playerView->frame();
    playerView->removeFromSuperview();
    playerView = livePlayer->playerView();
    livePlayer->prepareToPlay();
    playerView->setFrame(frame);
    playerView->setBackgroundColor(ui::Color::blackColor());
    // Behind the controls and the buffering box from the start.
    playerParentView->insertSubviewAtIndex(playerView, 0);
    playerParentView->bringSubviewToFront(headInfoView);
    placeUnplayable();
    if (livePlayer->status() != media::LivePlayerStatusFailed) livePlayer->play();
}

void QXLiveViewController::showUnplayable(bool shown) {
    if (!shown) {
        if (unplayableLabel) unplayableLabel->setHidden(true);
        return;
    }
    if (!unplayableLabel) {
        unplayableLabel = std::make_shared<ui::Label>();
        unplayableLabel->setTextColor(ui::Color::white(1));
        unplayableLabel->setFont(ui::Font::systemFontOfSize(15));
        unplayableLabel->setTextAlignment(ui::TextAlignment::Center);
        unplayableLabel->accessibilityIdentifier = "liveUnplayable";
    }
    // A recording that breaks off is no live lesson.
    unplayableLabel->setText(playModel || !_isHLS ? kLiveUnplayableText : kRecordingUnplayableText);
    unplayableLabel->setHidden(false);
    placeUnplayable();
}

// Over the picture wherever the layout put it, under the controls.
void QXLiveViewController::placeUnplayable() {
    if (!unplayableLabel || !playerView) return;
    unplayableLabel->removeFromSuperview();
    unplayableLabel->setFrame(playerView->frame());
    playerParentView->insertSubviewAboveSubview(unplayableLabel, playerView);
}

std::shared_ptr<ui::View> QXLiveViewController::currentPlayerView() const {
    if (hlsPlayer) return hlsPlayer->playerView;
    if (livePlayer) return livePlayer->playerView();
    return playerView;
}

// ---- the playback player ------------------------------------------------------------------

void QXLiveViewController::VideoPlayBack_LoadSucceed(QXHLSPlayer& player, bool succeeded) {
    showUnplayable(!succeeded);
    playerParentView->setEndTime(player.getDurationInSeconds());
    playerParentView->setTimeInfo(0);
    playerParentView->sendSubviewToBack(playerView);
}

void QXLiveViewController::VideoPlayback_CurrentPlayTime(QXHLSPlayer&, float seconds) {
    playerParentView->setTimeInfo(double(seconds));
    const double whole = std::trunc(double(seconds));
    const long long second = std::isfinite(whole) ? static_cast<long long>(whole) : 0;
    if (second == mLastPlayTime) return;
    if (chatView) chatView->setCurChatList(second);
    mLastPlayTime = second;
}

void QXLiveViewController::FinishedVideoPlayback(QXHLSPlayer&) { fnd::logLine("play back finished"); }

void QXLiveViewController::didPlaybackStalled() { showUnplayable(true); }

// ---- the overlay ------------------------------------------------------------------------------

void QXLiveViewController::didPressBackButton() {
    enterVerticalScreenMode();
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void QXLiveViewController::didPressFullStreenButton() {
    if (currentOrientatioinHorize) enterVerticalScreenMode();
    else enterLandscapeMode();
}

void QXLiveViewController::didSeekToTime(double seconds) {
    if (hlsPlayer) hlsPlayer->seek(seconds);
}

void QXLiveViewController::startPlay() {
    if (hlsPlayer) hlsPlayer->play();
}

void QXLiveViewController::stopPlay() {
    if (hlsPlayer) hlsPlayer->pause();
}

void QXLiveViewController::didNeedHideHeadInfoView() { headInfoView->setHidden(true); }
void QXLiveViewController::didNeedShowHeadInfoView() { headInfoView->setHidden(false); }

// ---- the chat -----------------------------------------------------------------------------------

void QXLiveViewController::didWillSendOneTextMessage(const std::string& text) {
    if (chatViewModel) chatViewModel->sendChatMessage(text);
}

void QXLiveViewController::didNewMessageComes(const QXLiveChatMessageComesModelPtr& message) {
    if (chatView) chatView->newAddOneMessage(message);
}

void QXLiveViewController::didRoomSizeChanged(long long size) {
    if (chatView) chatView->setChatSize(size);
}

void QXLiveViewController::didEnterRoomSuccess() {
    if (chatView) chatView->setConnectionNotice("");
}

void QXLiveViewController::didChatInterrupted() {
    if (chatView) chatView->setConnectionNotice(kChatInterruptedText);
}

void QXLiveViewController::didPassOverMessages(long long count) {
    if (chatView) chatView->addPassedOverMessages(count);
}

void QXLiveViewController::didDisConnect() {
    // The session takes the connection up again by itself, with its back-off.
}

void QXLiveViewController::didRoomLastMessageComes_leftMsgCount(const fnd::Array& messages, long long leftMsgCount) {
    if (!chatView) return;
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        chatView->newAddOneMessage(QXLiveChatMessageComesModel::objectWithKeyValues(*it));
    chatView->setUnReadMessageCount(leftMsgCount);
}

void QXLiveViewController::didFinishedClass() {
    ui::AlertView::make("系统提示", "老师下课啦，同学记得巩固复习喔！",
                        std::static_pointer_cast<ui::AlertViewDelegate>(self<QXLiveViewController>()), "离开教室")
        ->show();
}

void QXLiveViewController::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>&, long) {
    post(kRoomLessonEndNotification);
    didPressBackButton();
}

// ---- the complaint ------------------------------------------------------------------------------

void QXLiveViewController::makeComplaintPanel() {
    if (_mpOneKeyListView) return;
    _mpOneKeyListView = QXOneKeyFeedbackView::create(view()->bounds());
    _mpOneKeyListView->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    _mpOneKeyListView->setDelegate(std::static_pointer_cast<PlayerBgViewDelegate>(self<QXLiveViewController>()));
    view()->addSubview(_mpOneKeyListView);
}

void QXLiveViewController::onOneKeyFeedback() {
    makeComplaintPanel();
    const auto shown = playModel ? playModel->lesson : nullptr;
    _mpOneKeyListView->setLessonId(shown ? shown->id : std::string());
    _mpOneKeyListView->setVisiable(true);
}

void QXLiveViewController::oneKeyFeedbackTransfromUpdate(bool landscape) {
    if (!offersComplaint()) return;
    makeComplaintPanel();
    _mpOneKeyListView->setWhetherLandscape(landscape);
    _mpOneKeyFeedbackBtn->setHidden(landscape);
    _mpLandscapeOneKeyFeedbackBtn->setHidden(!landscape);
    view()->bringSubviewToFront(_mpOneKeyFeedbackBtn);
    view()->bringSubviewToFront(_mpOneKeyListView);
}

// ---- turning ------------------------------------------------------------------------------------

ui::InterfaceOrientationMask::Mask QXLiveViewController::qx_supportedInterfaceOrientations() {
    return ui::InterfaceOrientationMask::AllButUpsideDown;
}

ui::InterfaceOrientationMask::Mask QXLiveViewController::supportedInterfaceOrientations() {
    return ui::InterfaceOrientationMask::All;
}

void QXLiveViewController::enterLandscapeMode() { transitionView(ui::DeviceOrientation::LandscapeLeft); }
void QXLiveViewController::enterVerticalScreenMode() { transitionView(ui::DeviceOrientation::Portrait); }

void QXLiveViewController::transitionView(long orientation) {
    auto& device = ui::Device::currentDevice();
    if (device.respondsToSelector("setOrientation:")) device.setOrientation(orientation);
}

void QXLiveViewController::viewWillTransitionToSize(ui::Size size,
                                                    const std::shared_ptr<ui::TransitionCoordinator>& coordinator) {
    QXUViewController::viewWillTransitionToSize(size, coordinator);
    coordinator->animateAlongsideTransition(fnd::bindToOwner<>(this, [this] { layoutForSize(view()->bounds().size); }));
}

void QXLiveViewController::layoutForSize(ui::Size size) {
    const bool landscape = size.height < size.width;
    if (landscape) layoutLandscape(size);
    else layoutPortrait();
    oneKeyFeedbackTransfromUpdate(landscape);
    resizePicture();
    view()->setNeedsDisplay();
    chatView->setHidden(false);
}

void QXLiveViewController::layoutPortrait() {
    showStatusBar(true);
    view()->setBackgroundColor(ui::Color::blackColor());
    headInfoView->setHidden(true);
    playerParentView->exitFullScreenMode();
    currentOrientatioinHorize = false;

    playerView->removeFromSuperview();
    playerView = currentPlayerView();
    const ui::Rect area = portraitOverlayFrame();
    playerView->setFrame({0, 0, area.width(), area.height()});
    playerParentView->setFrame(area);
    playerParentView->insertSubviewAtIndex(playerView, 0);

    // The control bar back into the overlay, which keeps it along its bottom.
    auto bar = playerParentView->playControlBarView();
    bar->removeFromSuperview();
    playerParentView->addSubview(bar);
    playerParentView->setNeedsLayout();

    const ui::Size screen = screenSize();
    chatView->setFrame({0, area.maxY(), screen.width, screen.height - area.maxY()});
    if (lockBt) lockBt->setHidden(true);
    if (expandBt) expandBt->setHidden(true);
    centreBufferingBox({area.width() / 2, area.height() / 2});
    placeUnplayable();
}

void QXLiveViewController::layoutLandscape(ui::Size size) {
    showStatusBar(false);
    currentOrientatioinHorize = true;
    view()->setBackgroundColor(ui::Color::rgba(0.7, 0.7, 0.7, 1));
    playerParentView->enterFullScreenMode();
    headInfoView->setHidden(false);

    playerView->removeFromSuperview();
    playerView = currentPlayerView();
    playerView->setFrame(landscapePictureFrame(size));
    playerParentView->setFrame(view()->bounds());
    // Behind the controls and the buffering box, as every status message puts it.
    playerParentView->insertSubviewAtIndex(playerView, 0);

    // The control bar spans the whole screen along the room's bottom.
    auto bar = playerParentView->playControlBarView();
    bar->removeFromSuperview();
    bar->setFrame({0, size.height - kControlBarHeight, size.width, kControlBarHeight});
    view()->addSubview(bar);
    playerParentView->setNeedsLayout();

    view()->bringSubviewToFront(chatView);
    chatView->setFrame({size.width * 2 / 3, 0, size.width / 3, size.height});
    makeLandscapeButtons();
    lockBt->setFrame({5, (size.height - 30) / 2, 30, 30});
    expandBt->setFrame({0, 0, 30, 30});
    expandBt->setCenter({playerView->frame().width(), size.height / 2});
    lockBt->setHidden(false);
    expandBt->setHidden(false);
    _isVideoFullScreen = false;
    view()->bringSubviewToFront(expandBt);
    centreBufferingBox(playerView->center());
    placeUnplayable();
}

void QXLiveViewController::makeLandscapeButtons() {
    auto me = self<QXLiveViewController>();
    if (!lockBt) {
        lockBt = imageButton("play_lock_on", "play_lock_off");
        lockBt->accessibilityIdentifier = "liveLock";
        lockBt->addTarget(me, &QXLiveViewController::lockButtonPressed, ui::ControlEvent::TouchUpInside);
        view()->addSubview(lockBt);
    }
    if (!expandBt) {
        expandBt = imageButton("play_commend_in", "play_commend_out");
        expandBt->accessibilityIdentifier = "liveExpand";
        expandBt->addTarget(me, &QXLiveViewController::landscapeExpandButtonPressed, ui::ControlEvent::TouchUpInside);
        view()->addSubview(expandBt);
    }
}

void QXLiveViewController::resizePicture() {
    if (hlsPlayer) hlsPlayer->resizePlayerView(playerView->frame());
    else playerView->setNeedsDisplay();
}

void QXLiveViewController::centreBufferingBox(ui::Point centre) {
    if (auto box = playerParentView->fecthAnimationToast()) box->setCenter(centre);
}

void QXLiveViewController::lockButtonPressed() {
    if (_isScreenLock) {
        lockScreenView->removeFromSuperview();
    } else {
        if (!lockScreenView) {
            lockScreenView = std::make_shared<ui::View>(view()->bounds());
            lockScreenView->setBackgroundColor(ui::Color::white(1, 0));
            lockScreenView->accessibilityIdentifier = "liveLockLayer";
        }
        view()->addSubview(lockScreenView);
        view()->bringSubviewToFront(lockBt);
    }
    _isScreenLock = !_isScreenLock;
    lockBt->setSelected(_isScreenLock);
}

void QXLiveViewController::landscapeExpandButtonPressed() {
    const ui::Size size = view()->bounds().size;
    if (_isVideoFullScreen) {
        playerView->setFrame(landscapePictureFrame(size));
        expandBt->setFrame({0, 0, 30, 30});
        expandBt->setCenter({playerView->frame().width(), size.height / 2});
        chatView->setHidden(false);
    } else {
        playerView->setFrame(view()->frame());
        const ui::Rect kept = expandBt->frame();
        expandBt->setFrame({size.width - 35, kept.minY(), kept.width(), kept.height()});
        chatView->setHidden(true);
    }
    expandBt->setNeedsDisplay();
    resizePicture();
    _isVideoFullScreen = !_isVideoFullScreen;
    expandBt->setSelected(_isVideoFullScreen);
    playerParentView->bringSubviewToFront(headInfoView);
    centreBufferingBox(playerView->center());
    placeUnplayable();
}
