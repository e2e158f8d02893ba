// The live room: a lesson's picture in a 16:9 area under the status bar
// with the player overlay over it and the chat panel below; turned to
// landscape the picture takes two thirds of the width under a head bar and
// the chat the last third, with a lock and an expand button.
//
// Made with the stream's or the recording's address (an address beginning
// with "http" takes the recording road, any other the live road) and given
// the enter-room record (live) or the playback record (recording) before it
// is pushed.
//
// Where the views go, upright and turned, is the room's layout
// (LiveRoomLayout); the chat panel hears the chat session itself.
//
// Live road: the live-stream player (status 2: play and the box "正在疯狂加载中...";
// 3: the box with a speed sample; 4: the box hidden, and again 1.0 s later),
// the chat session of the lesson's room, the one-key complaint buttons. A
// failed player is replaced by a fresh one after a wait of 1 s doubling to
// 15 s (back to 1 s once one plays; none once the room is gone: the
// LivePlayerRetry the room owns), rather than at once without end. The chat
// session is made and held on the UI thread.
//
// Recording road: the playback player; its position goes to the overlay's
// clock at every report and to the chat replay when the whole second
// changes; the complaint buttons only when there is no stored chat.
//
// A lesson that cannot be played says so over the picture: "直播暂时无法播放"
// (a live lesson whose player failed, or whose address fails to load) or
// "回放暂时无法播放" (a recording that fails to load or breaks off), until a
// player plays. A chat out of reach says "聊天连接中断，正在重连…" in the
// chat panel until the session is in the room again. The room's size is
// shown only when it is a count (the session refuses others).
//
// The lesson-end alert ("系统提示" / "老师下课啦，同学记得巩固复习喔！" /
// "离开教室") posts "kRoomLessonEndNotification" and leaves as the back
// button does: portrait first, then the room is popped.
#pragma once

#include <memory>
#include <string>

#include "live/LivePlayerRetry.h"
#include "live/LiveRoomLayout.h"
#include "live/LiveRoomPage.h"
#include "live/QXChatView.h"
#include "live/QXLiveLivePlayModel.h"
#include "live/chat/QXLiveChatListViewModel.h"
#include "live/chat/QXLivePlaybackModel.h"
#include "live/player/PlayerBgView.h"
#include "live/player/QXHLSPlayer.h"
#include "live/player/QXLivePlayer.h"
#include "platform/ui/AlertView.h"
#include "shell/QXNavigationBarLook.h"
#include "shell/QXUViewController.h"

class QXLiveViewController : public QXUViewController,
                             public LiveRoomPage,
                             public QXRotationHooks,
                             public PlayerBgViewDelegate,
                             public QXHLSPlayerDelegate,
                             public media::LiveStreamPlayerDelegate,
                             public ui::AlertViewDelegate {
public:
    static constexpr const char* kRoomLessonEndNotification = "kRoomLessonEndNotification";
    static constexpr double kPacketTimeout = 15.0;
    static constexpr const char* kLiveUnplayableText = "直播暂时无法播放";
    static constexpr const char* kRecordingUnplayableText = "回放暂时无法播放";

    static std::shared_ptr<QXLiveViewController> initWithLiveUrl(const std::string& url);
    std::string className() const override { return "QXLiveViewController"; }

    // LiveRoomPage: how other features set up a room made by its class name.
    void setLiveUrl(const std::string& url) override;
    void setPlayModel(const QXLiveLivePlayModelPtr& model) override { playModel = model; }
    void setPlayBackModel(const std::shared_ptr<QXLivePlaybackModel>& model) override { playBackModel = model; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // A tap anywhere closes the keyboard (the touch still goes on).
    void viewTapped();

    // --- turning: portrait, landscape left and right by the navigation's
    // hooks (26); every orientation by the platform's own (30).
    bool qx_shouldAutorotate() override { return true; }
    ui::InterfaceOrientationMask::Mask qx_supportedInterfaceOrientations() override {
        return ui::InterfaceOrientationMask::AllButUpsideDown;
    }
    bool shouldAutorotate() override { return true; }
    ui::InterfaceOrientationMask::Mask supportedInterfaceOrientations() override {
        return ui::InterfaceOrientationMask::All;
    }
    void viewWillTransitionToSize(ui::Size size,
                                  const std::shared_ptr<ui::TransitionCoordinator>& coordinator) override;
    void enterLandscapeMode();
    void enterVerticalScreenMode();
    // Asks the device for that orientation by "setOrientation:" when it answers it.
    void transitionView(long orientation);

    // --- the overlay
    void didPressBackButton() override;
    void didPressFullStreenButton() override;
    // The recording's player seeks, plays and pauses; the live one has no controls.
    void didSeekToTime(double seconds) override {
        if (hlsPlayer) hlsPlayer->seek(seconds);
    }
    void startPlay() override {
        if (hlsPlayer) hlsPlayer->play();
    }
    void stopPlay() override {
        if (hlsPlayer) hlsPlayer->pause();
    }
    void didNeedHideHeadInfoView() override;
    void didNeedShowHeadInfoView() override;
    // --- the playback player
    void VideoPlayBack_LoadSucceed(QXHLSPlayer& player, bool succeeded) override;
    void VideoPlayback_CurrentPlayTime(QXHLSPlayer& player, float seconds) override;
    void FinishedVideoPlayback(QXHLSPlayer& player) override;
    void didPlaybackStalled() override;
    // --- the live-stream player
    void player_statusDidChange(media::LiveStreamPlayer& player, media::LivePlayerStatus status) override;
    void player_stoppedWithError(media::LiveStreamPlayer& player, const std::string& error) override;
    // --- the lesson's end
    void didFinishedClass();
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

    // --- the complaint
    void onOneKeyFeedback();
    // Offered when there is no stored chat to replay (always on the live road).
    bool offersComplaint() const;
    // The delay before the next fresh live player.
    double nextRetryDelay() const { return retry ? retry->nextDelay() : LivePlayerRetry::kFirstDelay; }

    bool _isHLS = false;
    long long mLastPlayTime = 0;
    long long lastStyle = 0;
    std::string _mpLiveUrl;
    std::shared_ptr<PlayerBgView> playerParentView;
    std::shared_ptr<QXLivePlayer> livePlayer;
    std::shared_ptr<QXHLSPlayer> hlsPlayer;
    std::shared_ptr<QXChatView> chatView;
    std::shared_ptr<QXLiveChatListViewModel> chatViewModel;
    QXLiveLivePlayModelPtr playModel;
    std::shared_ptr<QXLivePlaybackModel> playBackModel;
    // Where the views go; made with the view.
    std::shared_ptr<LiveRoomLayout> layout;
    // The live road's fresh players after a failure.
    std::shared_ptr<LivePlayerRetry> retry;

private:
    QXLiveLessonModelPtr lesson() const;
    ui::ViewPtr makePlayer();
    void buildChatPanel();
    void startChatSession();
    std::shared_ptr<QXLivePlayer> makeLivePlayer();
    void reinitialiseLivePlayer();
    void postShowBox(const std::string& rateText, const std::string& velocity);
    // Says over the picture that the lesson cannot be played, or takes it away.
    void showUnplayable(bool shown);
};
