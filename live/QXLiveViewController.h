// The live room, least form: made with the stream's or the recording's
// address (an address beginning with "http" takes the recording road, any
// other the live road) and given the enter-room record (live) or the
// playback record (recording) before it is pushed. A black 16:9 area shows
// the lesson's title and address where the picture will be; the chat panel
// fills the rest. The navigation bar stays (its back button leaves).
//
// Live road: the chat session of the lesson's room is made and held on the
// UI thread when the view loads; the room hands the panel what the session
// reports, sends what the panel types, and shows the lesson-end alert
// ("系统提示" / "老师下课啦，同学记得巩固复习喔！" / "离开教室"), whose button
// posts "kRoomLessonEndNotification" and leaves. Going off screen leaves the
// chat room; the room's end takes the session (and its connection) with it,
// so a room left while still connecting closes its session. A lost
// connection is taken up again by the session itself.
//
// Recording road: a replay panel of the stored chat; it stays empty until a
// playback clock drives it.
#pragma once

#include <memory>
#include <string>

#include "live/QXChatView.h"
#include "live/QXLiveLivePlayModel.h"
#include "live/chat/QXLiveChatListViewModel.h"
#include "live/chat/QXLivePlaybackModel.h"
#include "platform/ui/AlertView.h"
#include "shell/QXUViewController.h"

class QXLiveViewController : public QXUViewController,
                             public QXChatViewDelegate,
                             public QXLiveChatListViewModelDelegate,
                             public ui::AlertViewDelegate {
public:
    static constexpr const char* kRoomLessonEndNotification = "kRoomLessonEndNotification";

    static std::shared_ptr<QXLiveViewController> initWithLiveUrl(const std::string& url);

    void setPlayModel(const QXLiveLivePlayModelPtr& model) { playModel = model; }
    void setPlayBackModel(const std::shared_ptr<QXLivePlaybackModel>& model) { playBackModel = model; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // A tap anywhere closes the keyboard (the touch still goes on).
    void viewTapped();

    // --- the chat panel
    void didWillSendOneTextMessage(const std::string& text) override;
    // --- the chat session
    void didNewMessageComes(const QXLiveChatMessageComesModelPtr& message) override;
    void didRoomSizeChanged(long long size) override;
    void didDisConnect() override;
    void didRoomLastMessageComes_leftMsgCount(const fnd::Array& messages, long long leftMsgCount) override;
    void didFinishedClass() override;
    // --- the lesson-end alert
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

    bool _isHLS = false;
    std::string _mpLiveUrl;
    std::shared_ptr<ui::View> playerParentView;
    std::shared_ptr<QXChatView> chatView;
    std::shared_ptr<QXLiveChatListViewModel> chatViewModel;
    QXLiveLivePlayModelPtr playModel;
    std::shared_ptr<QXLivePlaybackModel> playBackModel;

private:
    QXLiveLessonModelPtr lesson() const;
    void buildPictureArea();
    void startChatSession();
};
