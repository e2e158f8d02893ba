/*
 * Runs the live room screen, picking a road from the address: a recording player, or a live-stream
 * player with a chat session. viewDidLoad builds the overlay view, the road's player, the layout
 * and the chat panel in that order. Player callbacks drive the loading box, the unplayable text,
 * the retry of failed live players and the chat replay clock. Appearing starts live playback and
 * saves the status bar style; disappearing stops playback, quits the chat and restores the style.
 * Rotation requests go to the device, and the layout follows the new size.
 */
#include "live/QXLiveViewController.h"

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
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TransitionCoordinator.h"

QD_REGISTER_SCREEN(QXLiveViewController);

namespace {

// The user-information entry as text, nothing when absent.
std::optional<std::string> infoText(const fnd::Value& info, const char* key) {
    // A text or number entry is returned as text; any other kind of value counts as absent.
    const fnd::Value value = info[key];
    if (value.isText() || value.isNumber()) return value.stringValue();
    return std::nullopt;
}

void post(const char* name, fnd::Value userInfo = {}) {
    // Posts on the default centre with no sender object.
    fnd::NotificationCenter::defaultCenter().post(name, nullptr, std::move(userInfo));
}

}  // namespace

std::shared_ptr<QXLiveViewController> QXLiveViewController::initWithLiveUrl(const std::string& url) {
    auto room = std::make_shared<QXLiveViewController>();
    // _init runs before the address is set, so setLiveUrl's fields are not reset afterwards.
    room->_init();
    room->setLiveUrl(url);
    return room;
}

void QXLiveViewController::setLiveUrl(const std::string& url) {
    _mpLiveUrl = url;
    // Any address starting with "http", "https" included, takes the recording road; one shorter
    // than four characters never matches.
    _isHLS = url.compare(0, 4, "http") == 0;
    // The replay clock restarts; reports within second 0 equal this value and are not forwarded.
    mLastPlayTime = 0;
}

QXLiveLessonModelPtr QXLiveViewController::lesson() const {
    // The enter-room record wins when both records are set.
    if (playModel) return playModel->lesson;
    if (playBackModel) return playBackModel->lesson;
    return nullptr;
}

// True with no playback record, or with one whose chat logs are empty.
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

    // The room's own shared pointer, handed out as delegate and gesture target below.
    auto me = self<QXLiveViewController>();
    // The overlay view is made first because the layout takes it together with the player's
    // picture.
    playerParentView = PlayerBgView::create(LiveRoomLayout::portraitOverlayFrame(), !_isHLS);
    playerParentView->setDelegate(std::static_pointer_cast<PlayerBgViewDelegate>(me));
    playerParentView->accessibilityIdentifier = "livePicture";
    const auto shown = lesson();
    // makePlayer sets hlsPlayer or livePlayer as a side effect, and the next line depends on that.
    layout = LiveRoomLayout::make(view(), playerParentView, makePlayer(), shown ? shown->lessonTitle : std::string(),
                                  fnd::bindToOwner<>(this, &QXLiveViewController::didPressFullStreenButton));
    // The recording starts at once; the live player only prepares, and play() follows when it
    // reports Ready.
    if (_isHLS) hlsPlayer->play();
    else livePlayer->prepareToPlay();
    // Without an enter-room record there is no room to chat in (a recording
    // at an address off the http road plays on the live road alone).
    if (!_isHLS && playModel) startChatSession();
    // Built after startChatSession so the panel can join the session it created.
    buildChatPanel();

    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    // The tap still reaches the views under it; it only closes the keyboard.
    tap->cancelsTouchesInView = false;
    tap->addTarget(me, &QXLiveViewController::viewTapped);
    view()->addGestureRecognizer(tap);
    if (offersComplaint())
        layout->addComplaintButtons(fnd::bindToOwner<>(this, &QXLiveViewController::onOneKeyFeedback),
                                    std::static_pointer_cast<PlayerBgViewDelegate>(me));
}

std::shared_ptr<QXLivePlayer> QXLiveViewController::makeLivePlayer() {
    auto player = std::make_shared<QXLivePlayer>(_mpLiveUrl);
    player->setDelegate(std::static_pointer_cast<media::LiveStreamPlayerDelegate>(self<QXLiveViewController>()));
    // Media packets silent for 15 s count as a failure.
    player->setTimeoutIntervalForMediaPackets(kPacketTimeout);
    player->setScalingMode(media::LiveScalingModeFill);
    return player;
}

// The road's player; its picture view.
ui::ViewPtr QXLiveViewController::makePlayer() {
    if (_isHLS) {
        hlsPlayer = std::make_shared<QXHLSPlayer>(_mpLiveUrl);
        hlsPlayer->setDelegate(std::static_pointer_cast<QXHLSPlayerDelegate>(self<QXLiveViewController>()));
        return hlsPlayer->playerView;
    }
    livePlayer = makeLivePlayer();
    // Only the live road has a retry, and it rebuilds the player through reinitialiseLivePlayer.
    retry = LivePlayerRetry::make(fnd::bindToOwner<>(this, &QXLiveViewController::reinitialiseLivePlayer));
    return livePlayer->playerView();
}

void QXLiveViewController::buildChatPanel() {
    std::optional<QXChatView::Messages> stored;
    // Only a recording carries stored chat for the panel to replay.
    if (playBackModel) stored = playBackModel->chatLogs;
    chatView = QXChatView::initWithFrame(LiveRoomLayout::portraitChatFrame(), stored);
    if (auto shown = lesson()) chatView->lessonId = shown->id;
    if (chatViewModel)
        chatView->joinSession(chatViewModel, fnd::bindToOwner<>(this, &QXLiveViewController::didFinishedClass));
    // hlsPlayer is null on the live road.
    layout->placeChat(chatView, hlsPlayer);
}

void QXLiveViewController::startChatSession() {
    auto info = YVAppInfo::appInfo();
    const fnd::Value userId = info->userId();
    const fnd::Value userInfo = info->userInfo();
    const auto shown = lesson();
    // Arguments are the socket address, the user id as text, the name, the user type as an
    // integer, the lesson id as an integer and the icon name. A record with only "nickName" falls
    // back to it when "nickname" is absent.
    chatViewModel = QXLiveChatListViewModel::initWithURL(
        playModel ? playModel->liveSocketUrl : std::string(),
        userId.isText() || userId.isNumber() ? userId.stringValue() : std::string(),
        // The login keeps the name as "nickName"; "nickname" wins where a record has it.
        infoText(userInfo, "nickname").value_or(infoText(userInfo, "nickName").value_or("")),
        fnd::Value(infoText(userInfo, "type").value_or("")).integerValue(),
        shown ? fnd::Value(shown->id).integerValue() : 0, infoText(userInfo, "iconName").value_or(""));
}

void QXLiveViewController::viewTapped() { view()->endEditing(true); }

// ---- appearing and leaving --------------------------------------------------------------

void QXLiveViewController::viewWillAppear(bool animated) {
    QXUViewController::viewWillAppear(animated);
    // The navigation bar is hidden again on every appearance, not just the first.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
    if (auto application = ui::Application::sharedApplication()) {
        // Saved so viewWillDisappear can put the previous style back.
        lastStyle = static_cast<long long>(application->statusBarStyle);
        application->setStatusBarStyle(ui::StatusBarStyle::LightContent);
    }
    if (chatView) chatView->addKeyboardObeservation();
    // A player that already failed is left alone; the retry replaces it.
    if (livePlayer && livePlayer->status() != media::LivePlayerStatusFailed) livePlayer->play();
}

void QXLiveViewController::viewWillDisappear(bool animated) {
    QXUViewController::viewWillDisappear(animated);
    // Leaving stops the stream and quits the chat; nothing here restarts the chat on a later
    // appearance.
    if (livePlayer && livePlayer->isPlaying()) livePlayer->stop();
    if (chatViewModel) chatViewModel->quitLiveChat();
    if (chatView) chatView->removeKeyboardObsevertion();
    if (auto application = ui::Application::sharedApplication()) {
        // Screen dimming is allowed again once the room goes away.
        application->idleTimerDisabled = false;
        application->setStatusBarStyle(static_cast<ui::StatusBarStyle>(lastStyle));
        application->setStatusBarHidden(false);
    }
}

// ---- the live-stream player ------------------------------------------------------------

void QXLiveViewController::postShowBox(const std::string& rateText, const std::string& velocity) {
    // The box's text and speed travel in the notification's user info under "rateStr" and
    // "downloadVelocity".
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
        // The speed sample arrives later; its download figure becomes the box's velocity.
        QXSysytemParameters::curNetSpeed(fnd::bindToOwner<const std::string&, const std::string&>(
            this, [this](const std::string& download, const std::string&) { postShowBox("缓冲中", download); }));
        break;
    case media::LivePlayerStatusPlaying:
        // A playing player resets the retry's wait to its first delay.
        retry->played();
        showUnplayable(false);
        post(kHiddenLivePlayerCachingAnimation);
        // A speed sample asked while buffering may have shown the box again meanwhile.
        fnd::dispatchAfter(1.0, this, [this] {
            if (playerParentView->fecthAnimationToast()) post(kHiddenLivePlayerCachingAnimation);
        });
        break;
    default: break;
    }
    // After every status the picture is put behind the overlay again.
    layout->pictureToBack();
}

void QXLiveViewController::player_stoppedWithError(media::LiveStreamPlayer& player, const std::string& error) {
    if (&player != livePlayer.get()) return;
    // The logged delay is read before the retry hears of this failure.
    fnd::logLine("QXLiveViewController: the live stream stopped (" + error + "); a fresh player in " +
                 std::to_string(retry->nextDelay()) + " s");
    // The failed player is paused but kept until the retry replaces it.
    player.pause();
    showUnplayable(true);
    retry->failed();
}

void QXLiveViewController::reinitialiseLivePlayer() {
    // The old player is stopped first; its late callbacks are dropped by the identity checks
    // above.
    if (livePlayer) livePlayer->stop();
    livePlayer = makeLivePlayer();
    livePlayer->prepareToPlay();
    // The new player's view takes the old picture's place in the layout.
    layout->replacePicture(livePlayer->playerView());
    if (livePlayer->status() != media::LivePlayerStatusFailed) livePlayer->play();
}

void QXLiveViewController::showUnplayable(bool shown) {
    // A recording that breaks off is no live lesson.
    const char* text = playModel || !_isHLS ? kLiveUnplayableText : kRecordingUnplayableText;
    layout->showUnplayable(shown ? text : "");
}

// ---- the playback player ------------------------------------------------------------------

void QXLiveViewController::VideoPlayBack_LoadSucceed(QXHLSPlayer& player, bool succeeded) {
    // A failed load shows the unplayable text; a successful one clears it.
    showUnplayable(!succeeded);
    // The overlay clock starts at 0 against the recording's full length.
    playerParentView->setEndTime(player.getDurationInSeconds());
    playerParentView->setTimeInfo(0);
    layout->pictureToBack();
}

void QXLiveViewController::VideoPlayback_CurrentPlayTime(QXHLSPlayer&, float seconds) {
    playerParentView->setTimeInfo(double(seconds));
    // Only whole seconds matter to the chat replay: 12.2 and 12.7 both give 12; NaN or infinity
    // gives 0.
    const double whole = std::trunc(double(seconds));
    const long long second = std::isfinite(whole) ? static_cast<long long>(whole) : 0;
    // The chat replay moves only when the second changes, even though the clock updates on every
    // report.
    if (second == mLastPlayTime) return;
    if (chatView) chatView->setCurChatList(second);
    mLastPlayTime = second;
}

void QXLiveViewController::FinishedVideoPlayback(QXHLSPlayer&) { fnd::logLine("play back finished"); }

void QXLiveViewController::didPlaybackStalled() { showUnplayable(true); }

// ---- the overlay ------------------------------------------------------------------------------

void QXLiveViewController::didPressBackButton() {
    // The room turns upright first so the screen below appears in portrait.
    enterVerticalScreenMode();
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void QXLiveViewController::didPressFullStreenButton() {
    // With no layout yet, the button always asks for landscape.
    if (layout && layout->currentOrientatioinHorize) enterVerticalScreenMode();
    else enterLandscapeMode();
}

void QXLiveViewController::didNeedHideHeadInfoView() { layout->headInfoView->setHidden(true); }
void QXLiveViewController::didNeedShowHeadInfoView() { layout->headInfoView->setHidden(false); }

// ---- the lesson's end ------------------------------------------------------------------------------

void QXLiveViewController::didFinishedClass() {
    // The room is the alert's delegate, so any button reaches alertView_clickedButtonAtIndex.
    ui::AlertView::make("系统提示", "老师下课啦，同学记得巩固复习喔！",
                        std::static_pointer_cast<ui::AlertViewDelegate>(self<QXLiveViewController>()), "离开教室")
        ->show();
}

void QXLiveViewController::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>&, long) {
    // Every button index posts the end notice and leaves the room.
    post(kRoomLessonEndNotification);
    didPressBackButton();
}

// ---- the complaint ------------------------------------------------------------------------------

void QXLiveViewController::onOneKeyFeedback() {
    auto panel = layout->complaintPanel();
    // The lesson id comes only from the enter-room record; a recording without stored chat opens
    // the panel with an empty id.
    const auto shown = playModel ? playModel->lesson : nullptr;
    panel->setLessonId(shown ? shown->id : std::string());
    panel->setVisiable(true);
}

// ---- turning ------------------------------------------------------------------------------------

void QXLiveViewController::enterLandscapeMode() { transitionView(ui::DeviceOrientation::LandscapeLeft); }
void QXLiveViewController::enterVerticalScreenMode() { transitionView(ui::DeviceOrientation::Portrait); }

void QXLiveViewController::transitionView(long orientation) {
    auto& device = ui::Device::currentDevice();
    // The orientation is asked for only when the device answers "setOrientation:"; otherwise
    // nothing turns.
    if (device.respondsToSelector("setOrientation:")) device.setOrientation(orientation);
}

void QXLiveViewController::viewWillTransitionToSize(ui::Size size,
                                                    const std::shared_ptr<ui::TransitionCoordinator>& coordinator) {
    QXUViewController::viewWillTransitionToSize(size, coordinator);
    // The layout is redone to the view's bounds inside the rotation animation.
    coordinator->animateAlongsideTransition(
        fnd::bindToOwner<>(this, [this] { layout->layoutForSize(view()->bounds().size); }));
}
