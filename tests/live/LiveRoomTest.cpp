// The live room: the road by the address; its portrait layout and
// complaint buttons by road; the turn to landscape with the lock and the
// expand button; the live player's statuses driving the buffering box and a
// failed stream tried again after a growing wait; the recording's clock
// driving the overlay and the chat replay; and on the live road the chat
// with the sample server's classroom (the newest messages under the unread
// row, the room's size, a text typed and sent coming back as the user's own
// row, the lesson's end alert leaving the room and the chat).
#include <gtest/gtest.h>

#include "live/QXChatCellView.h"
#include "live/QXLiveViewController.h"
#include "live/QXLive_ViewModel.h"
#include "live/feedback/QXOneKeyFeedbackView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/AudioSession.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "tests/live/LiveScreenTest.h"

namespace {

// Rooms are entered the way the lesson list enters them, through the shared view model. The
// helpers read frames, hits and chat rows, and the fixture resets shared device state between
// tests.
class LiveRoomTest : public qd::test::LiveScreenTest {
protected:
    void SetUp() override {
        LiveScreenTest::SetUp();
        // After a fatal failure in the base setup, the server's chat control is not posted to.
        if (HasFatalFailure()) return;
        // Every test starts with {script: false} posted to the sample server's chat control.
        server().control("POST", "chat", fnd::Dictionary{{"script", false}});
    }
    void TearDown() override {
        // The device and the audio session are shared, so they are reset here. Otherwise the
        // orientation and category one test leaves would carry into the next.
        ui::Device::currentDevice().reset();
        media::AudioSession::sharedInstance().reset();
        LiveScreenTest::TearDown();
    }

    // Each edge is compared within 0.01, which allows for thirds of the 568-point landscape width:
    // 568 × 2 / 3 ≈ 378.67 and 568 / 3 ≈ 189.33.
    static void expectFrame(const ui::Rect& frame, ui::Rect expected, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_NEAR(frame.minX(), expected.minX(), 0.01);
        EXPECT_NEAR(frame.minY(), expected.minY(), 0.01);
        EXPECT_NEAR(frame.width(), expected.width(), 0.01);
        EXPECT_NEAR(frame.height(), expected.height(), 0.01);
    }
    // The deepest view under a point of the room's view.
    static ui::ViewPtr hitIn(const std::shared_ptr<QXLiveViewController>& room, ui::Point point) {
        // The hit test runs with no event, from the room's root view down to the deepest view
        // under the point.
        return room->view()->hitTest(point, nullptr);
    }
    static bool inside(const ui::ViewPtr& view, const ui::ViewPtr& ancestor) {
        // The walk starts at the view itself, so a view counts as inside itself.
        for (auto at = view; at; at = at->superview())
            if (at == ancestor) return true;
        return false;
    }

    // The room of a recording as the lesson list opens it.
    std::shared_ptr<QXLiveViewController> enterRecording(const char* lessonId) {
        std::shared_ptr<QXHttpObject> reply;
        // Asks for the lesson's playback record and waits until the callback has stored the reply.
        QXLive_ViewModel::sharedViewModel()->requestLessonPlayBackWithId(
            lessonId, [&reply](const std::shared_ptr<QXHttpObject>& envelope) { reply = envelope; });
        EXPECT_TRUE(waitFor([&] { return reply != nullptr; }));
        auto record = reply ? reply->data.objectAs<QXLivePlaybackModel>() : nullptr;
        EXPECT_TRUE(record && record->lesson);
        // Returns null after a failed expectation, so each caller's ASSERT_TRUE on the room stops
        // the test.
        if (!record || !record->lesson) return nullptr;
        // The room is built from the lesson's playbakUrl and then given the whole record before it
        // is pushed.
        auto room = QXLiveViewController::initWithLiveUrl(record->lesson->playbakUrl);
        room->setPlayBackModel(record);
        push(room);
        return room;
    }

    void logInAsStudent() {
        // Besides the login, this stores user ID 10001 and a user info with nickname 小考. The chat
        // test expects the user's own row to read "[我]小考".
        logIn();
        auto& defaults = fnd::UserDefaults::standard();
        defaults.setObject("10001", "UserID");
        defaults.setObject(fnd::Dictionary{{"nickname", "小考"}, {"type", "1"}, {"iconName", ""}}, "UserInfo");
    }

    // The room of a live lesson as the lesson list opens it.
    std::shared_ptr<QXLiveViewController> enter(const char* lessonId) {
        std::shared_ptr<QXHttpObject> reply;
        // Same steps as enterRecording, but the room uses the live record's livePlayerUrl and
        // setPlayModel.
        QXLive_ViewModel::sharedViewModel()->requestLessonLiveInfoWithId(
            lessonId, [&reply](const std::shared_ptr<QXHttpObject>& envelope) { reply = envelope; });
        EXPECT_TRUE(waitFor([&] { return reply != nullptr; }));
        auto play = reply ? reply->data.objectAs<QXLiveLivePlayModel>() : nullptr;
        EXPECT_TRUE(play);
        if (!play) return nullptr;
        auto room = QXLiveViewController::initWithLiveUrl(play->livePlayerUrl);
        room->setPlayModel(play);
        push(room);
        return room;
    }

    std::vector<std::string> chatNames(const std::shared_ptr<QXLiveViewController>& room) {
        std::vector<std::string> names;
        auto table = room->chatView->tableView();
        if (!table) return names;
        // Laid out first, so the visible rows have cells to read.
        table->layoutIfNeeded();
        for (long row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto cell =
                std::dynamic_pointer_cast<QXChatCellView>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
            // Rows that return no QXChatCellView are skipped. Each row read becomes "name：message"
            // with a full-width colon.
            if (cell) names.push_back(cell->nameLabel.lock()->text() + "：" + cell->messageLabel.lock()->text());
        }
        return names;
    }
};

TEST_F(LiveRoomTest, TheRoadFollowsTheAddress) {
    struct Case {
        const char* url;
        bool recording;
    };
    for (const Case& c : {Case{"http://127.0.0.1/r.m3u8", true}, Case{"https://cdn.example.cn/r.m3u8", true},
                          Case{"rtmp://live.example.cn/room", false}, Case{"HTTP://127.0.0.1/r.m3u8", false},
                          Case{"htt", false}, Case{"tcp://127.0.0.1:9/live/30103", false}}) {
        EXPECT_EQ(QXLiveViewController::initWithLiveUrl(c.url)->_isHLS, c.recording) << c.url;
    }
}

TEST_F(LiveRoomTest, LaysOutThePortraitRoomWithTheComplaintWhereThereIsNoStoredChat) {
    logInAsStudent();
    struct Case {
        const char* name;
        std::function<std::shared_ptr<QXLiveViewController>()> open;
        bool complaint;
    };
    // 30101 has stored chat and so no complaint button; 30102 has none. The live lesson 30103 also
    // shows the button.
    const Case cases[] = {
        {"a live lesson", [&] { return enter("30103"); }, true},
        {"a recording with stored chat", [&] { return enterRecording("30101"); }, false},
        {"a recording without", [&] { return enterRecording("30102"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto room = c.open();
        ASSERT_TRUE(room);
        // 180 is 320 × 9 / 16. The chat starts at 20 + 180 = 200 and takes the 368 points left of
        // a 568-point screen.
        expectFrame(room->playerParentView->frame(), {0, 20, 320, 180}, "the picture area under the status bar");
        expectFrame(room->layout->playerView->frame(), {0, 0, 320, 180}, "the picture in it");
        expectFrame(room->chatView->frame(), {0, 200, 320, 368}, "the chat below");
        EXPECT_TRUE(room->layout->headInfoView->isHidden());
        EXPECT_EQ(media::AudioSession::sharedInstance().category(), media::AVAudioSessionCategoryPlayback);
        EXPECT_TRUE(navigation->isNavigationBarHidden());
        EXPECT_EQ(ui::Application::sharedApplication()->statusBarStyle, ui::StatusBarStyle::LightContent);
        EXPECT_EQ(room->layout->_mpOneKeyFeedbackBtn != nullptr, c.complaint);
        if (c.complaint) {
            EXPECT_FALSE(room->layout->_mpOneKeyFeedbackBtn->isHidden());
            EXPECT_TRUE(room->layout->_mpLandscapeOneKeyFeedbackBtn->isHidden());
            // The complaint panel is made lazily: the first tap here creates it, and so does a
            // turn in the next test.
            EXPECT_FALSE(room->layout->_mpOneKeyListView) << "no panel before the first tap or turn";
            room->onOneKeyFeedback();
            ASSERT_TRUE(room->layout->_mpOneKeyListView);
            EXPECT_FALSE(room->layout->_mpOneKeyListView->isHidden());
        }
        // Leaving the room must undo its changes to the navigation bar and the status bar.
        navigation->popViewControllerAnimated(false);
        driver.step(1);
        EXPECT_FALSE(navigation->isNavigationBarHidden()) << "the bar is back for the screen below";
        EXPECT_EQ(ui::Application::sharedApplication()->statusBarStyle, ui::StatusBarStyle::Default);
    }
}

TEST_F(LiveRoomTest, TurnsToTwoThirdsLandscapeWithTheLockAndTheExpandButton) {
    logInAsStudent();
    auto room = enter("30103");
    ASSERT_TRUE(room);
    // The full-screen button turns the device itself to LandscapeLeft, so the screen becomes 568 ×
    // 320.
    room->didPressFullStreenButton();
    driver.step(1);
    EXPECT_EQ(ui::Device::currentDevice().orientation(), ui::DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(room->layout->currentOrientatioinHorize);
    // The picture takes two thirds of the width. The chat takes the other third at the full 320
    // height, and the lock and the expand button sit at half height, 160.
    expectFrame(room->layout->playerView->frame(), {0, 45, 378.67, 243}, "picture");
    expectFrame(room->chatView->frame(), {378.67, 0, 189.33, 320}, "chat");
    expectFrame(room->layout->lockBt->frame(), {5, 145, 30, 30}, "lock");
    EXPECT_NEAR(room->layout->expandBt->center().x, 378.67, 0.01);
    EXPECT_NEAR(room->layout->expandBt->center().y, 160, 0.01);
    EXPECT_FALSE(room->layout->headInfoView->isHidden());
    EXPECT_TRUE(ui::Application::sharedApplication()->statusBarHidden) << "clear of the head bar";
    EXPECT_TRUE(room->playerParentView->_fullScreenMode);
    EXPECT_TRUE(room->layout->_mpOneKeyFeedbackBtn->isHidden());
    EXPECT_FALSE(room->layout->_mpLandscapeOneKeyFeedbackBtn->isHidden());
    // The turn alone creates the complaint panel, in its landscape form.
    EXPECT_TRUE(room->layout->_mpOneKeyListView && room->layout->_mpOneKeyListView->whetherLandscape);

    // The expand button hides the chat and gives the picture the whole screen. Its button moves to
    // x 533, which is 35 points from the right edge.
    room->layout->landscapeExpandButtonPressed();
    EXPECT_TRUE(room->chatView->isHidden());
    expectFrame(room->layout->playerView->frame(), {0, 0, 568, 320}, "expanded picture");
    EXPECT_NEAR(room->layout->expandBt->frame().minX(), 533, 0.01);
    // Point (540, 15) lay on the chat before; with the chat hidden, it now reaches the landscape
    // complaint button.
    EXPECT_TRUE(inside(hitIn(room, {540, 15}), room->layout->_mpLandscapeOneKeyFeedbackBtn))
        << "the landscape complaint button is reachable once the chat is hidden";
    room->layout->landscapeExpandButtonPressed();
    EXPECT_FALSE(room->chatView->isHidden());
    expectFrame(room->layout->playerView->frame(), {0, 45, 378.67, 243}, "restored picture");
    EXPECT_FALSE(room->layout->expandBt->isSelected());

    // The lock layer takes every hit except on the lock button itself. (20, 160) falls inside the
    // lock's frame of 5 to 35 by 145 to 175.
    room->layout->lockButtonPressed();
    ASSERT_TRUE(room->layout->lockScreenView);
    EXPECT_EQ(hitIn(room, {450, 200}), room->layout->lockScreenView) << "a tap on the chat meets the lock";
    EXPECT_EQ(hitIn(room, {100, 20}), room->layout->lockScreenView) << "a tap on the head bar too";
    EXPECT_TRUE(inside(hitIn(room, {20, 160}), room->layout->lockBt));

    // Expands once more before leaving full screen, so the selected look of the expand button can
    // be checked after the next turn.
    room->layout->landscapeExpandButtonPressed();
    room->layout->exitFullScrBt->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    driver.step(1);
    EXPECT_EQ(ui::Device::currentDevice().orientation(), ui::DeviceOrientation::Portrait);
    EXPECT_FALSE(room->layout->currentOrientatioinHorize);
    expectFrame(room->playerParentView->frame(), {0, 20, 320, 180}, "portrait again");
    EXPECT_FALSE(ui::Application::sharedApplication()->statusBarHidden);
    EXPECT_TRUE(room->layout->lockBt->isHidden());
    // Leaving landscape hides the lock button but leaves the lock on.
    EXPECT_TRUE(room->layout->lockScreenView->superview()) << "the lock layer stays through the turn";

    // The second turn shows the lock button again, lays out the two-thirds view rather than the
    // expanded one, and raises the chat above the lock layer that is still there.
    room->didPressFullStreenButton();
    driver.step(1);
    EXPECT_FALSE(room->layout->lockBt->isHidden());
    EXPECT_FALSE(room->layout->_isVideoFullScreen) << "a turn ends in the two-thirds layout";
    EXPECT_FALSE(room->chatView->isHidden());
    EXPECT_TRUE(room->layout->expandBt->isSelected()) << "the expand button keeps its last look";
    EXPECT_TRUE(inside(hitIn(room, {450, 200}), room->chatView)) << "the layout brings the chat above the lock";
    // The lock was still on from before the turn, so this press turns it off and takes the layer
    // away.
    room->layout->lockButtonPressed();
    EXPECT_FALSE(room->layout->_isScreenLock);
    EXPECT_FALSE(room->layout->lockScreenView->superview());
}

TEST_F(LiveRoomTest, TheLiveStatusesShowAndHideTheBufferingBox) {
    logInAsStudent();
    auto room = enter("30103");
    ASSERT_TRUE(room);
    // The source holds back: the real player stays preparing while the room hears the statuses.
    server().control("POST", "live", fnd::Dictionary{{"lessonId", 30103}, {"action", "stall"}});
    auto& player = *room->livePlayer;
    auto box = [&] {
        auto toast = room->playerParentView->fecthAnimationToast();
        return toast && toast->superview() ? toast : nullptr;
    };
    // Ready puts up the buffering box with its text. The picture stays first among the subviews,
    // so it sits behind the controls.
    room->player_statusDidChange(player, media::LivePlayerStatusReady);
    ASSERT_TRUE(box());
    EXPECT_TRUE(showsText("缓冲中... "));
    EXPECT_EQ(room->playerParentView->subviews().front(), room->layout->playerView)
        << "the picture behind the controls";

    room->player_statusDidChange(player, media::LivePlayerStatusBuffering);
    // Playing comes 0.5 s after buffering. Measured from that moment, the box is back at 0.6 s and
    // gone again at 1.1 s.
    advance(0.5);
    room->player_statusDidChange(player, media::LivePlayerStatusPlaying);
    EXPECT_FALSE(box()) << "hidden at 4";
    advance(0.6);
    EXPECT_TRUE(box()) << "the speed sample of 3 shows it again";
    advance(0.5);
    EXPECT_FALSE(box()) << "and 1.0 s after 4 it is hidden once more";
    // Resumes the source so later tests find lesson 7401's neighbour, lesson 30103, playing.
    server().control("POST", "live", fnd::Dictionary{{"lessonId", 30103}, {"action", "resume"}});
}

TEST_F(LiveRoomTest, AFailedStreamGetsAFreshPlayerAfterAGrowingWaitWhileTheRoomLasts) {
    const std::string address =
        server()
            .control("POST", "live", fnd::Dictionary{{"lessonId", 7401}, {"action", "open"}})["address"]
            .stringValue();
    server().control("POST", "live", fnd::Dictionary{{"lessonId", 7401}, {"action", "refuse"}});
    auto room = QXLiveViewController::initWithLiveUrl(address);
    auto failed = [&] { return room->livePlayer && room->livePlayer->status() == media::LivePlayerStatusFailed; };
    // The first failure is waited for before the clock moves: one that came
    // during a step of the push would have had part of its wait already, or
    // all of it, and its fresh player too.
    navigation->pushViewController(room, false);
    ASSERT_TRUE(waitFor(failed, 20));
    EXPECT_FALSE(room->chatViewModel) << "no enter-room record: no chat session";

    std::vector<double> waits;
    std::vector<double> nextDelays;
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto before = room->livePlayer;
        ASSERT_TRUE(waitFor(failed, 20)) << "attempt " << attempt;
        driver.step(0);
        EXPECT_TRUE(showsText(QXLiveViewController::kLiveUnplayableText)) << "attempt " << attempt;
        // nextRetryDelay is read right after a failure, and it already holds the wait after the
        // current one. The waits run 1, 2, 4 while the read delays run 2, 4, 8.
        nextDelays.push_back(room->nextRetryDelay());
        const ui::Rect frame = room->layout->playerView->frame();
        double waited = 0;
        // The clock moves a quarter second at a time until a new player object replaces the failed
        // one, up to 20 s.
        while (room->livePlayer == before && waited < 20) {
            advance(0.25);
            waited += 0.25;
        }
        waits.push_back(waited);
        ASSERT_NE(room->livePlayer, before);
        // The new player's view takes the old one's place and frame, and the head info view stays
        // the top-most subview.
        EXPECT_EQ(room->layout->playerView, room->livePlayer->playerView());
        EXPECT_EQ(room->layout->playerView->frame(), frame) << "the fresh picture where the old one was";
        EXPECT_EQ(room->playerParentView->subviews().back(), room->layout->headInfoView);
    }
    EXPECT_EQ(waits, (std::vector<double>{1, 2, 4}));
    EXPECT_EQ(nextDelays, (std::vector<double>{2, 4, 8}));
    // A playing status starts the waits over at 1 s and hides the unplayable text.
    room->player_statusDidChange(*room->livePlayer, media::LivePlayerStatusPlaying);
    EXPECT_EQ(room->nextRetryDelay(), 1) << "back to a short wait once a player plays";
    EXPECT_TRUE(room->layout->unplayableLabel->isHidden()) << "it plays again";

    // A failure is awaited first, so a retry is pending when the room is popped and released.
    ASSERT_TRUE(waitFor(failed, 20));
    std::weak_ptr<QXLiveViewController> gone = room;
    navigation->popViewControllerAnimated(false);
    driver.step(1);
    room.reset();
    EXPECT_TRUE(gone.expired()) << "a waiting retry does not keep the room";
    // Twenty seconds covers the pending retry, so it runs with no room left. Resuming lesson 7401
    // afterwards returns the source to normal for later tests.
    advance(20);
    server().control("POST", "live", fnd::Dictionary{{"lessonId", 7401}, {"action", "resume"}});
}

TEST_F(LiveRoomTest, TheRecordingsClockDrivesTheOverlayAndTheChatReplay) {
    logInAsStudent();
    auto room = enterRecording("30101");
    ASSERT_TRUE(room && room->hlsPlayer);
    // The end label reads 06:00, six minutes, only once the recording has loaded, which can take
    // up to 60 s.
    ASSERT_TRUE(waitFor([&] { return room->playerParentView->endTimeLabel->text() == "06:00"; }, 60))
        << "the length once loaded";
    auto& player = *room->hlsPlayer;
    auto replayed = [&] { return room->chatView->chatArray.size(); };
    // Stored messages fall at 5, 20, 35 … s.
    struct Report {
        float seconds;
        const char* clock;
        long long second;
        std::size_t replayed;
    };
    // Seconds are cut, not rounded: 12.02 and 12.97 both read 00:12 and 12. At 21.5 s the messages
    // at 5 s and 20 s are replayed. Seeking back to 6 s leaves only the 5 s message.
    for (const Report& r : {Report{12.02f, "00:12", 12, 1}, Report{12.97f, "00:12", 12, 1},
                            Report{21.5f, "00:21", 21, 2}, Report{6.0f, "00:06", 6, 1}}) {
        SCOPED_TRACE(r.seconds);
        room->VideoPlayback_CurrentPlayTime(player, r.seconds);
        EXPECT_EQ(room->playerParentView->timeLabel->text(), r.clock);
        EXPECT_EQ(room->mLastPlayTime, r.second);
        EXPECT_EQ(replayed(), r.replayed);
    }
}

TEST_F(LiveRoomTest, TheChatOfALiveLessonGoesBothWaysUntilTheLessonEnds) {
    logInAsStudent();
    auto room = enter("30103");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->layout->headTitle->text(), "第3讲 工程问题的三种解法")
        << "the head bar's title, shown in landscape";
    // The classroom's first three messages arrive, and the unread row and the room size show after
    // one more step.
    ASSERT_TRUE(waitFor([&] { return room->chatView->chatArray.size() == 3; }, 20));
    driver.step(1);
    EXPECT_TRUE(showsText(" 12条未读消息"));
    EXPECT_TRUE(showsText("(35人)"));

    auto input = room->chatView->inputView.lock();
    ASSERT_TRUE(input->becomeFirstResponder());
    ASSERT_TRUE(driver.typeText("老师好"));
    // A newline typed into the input sends the text, and it comes back as a fourth chat row.
    input->insertText("\n");
    ASSERT_TRUE(waitFor([&] { return room->chatView->chatArray.size() == 4; }, 20));
    driver.step(1);
    EXPECT_EQ(chatNames(room).back(), "[我]小考：老师好");

    bool ended = false;
    // The observer is registered under this object, which lives to the end of the test, so the
    // captured flag stays in use only while the test runs.
    auto watcher = std::make_shared<fnd::Object>();
    fnd::NotificationCenter::defaultCenter().addObserver(watcher, QXLiveViewController::kRoomLessonEndNotification,
                                                         [&ended](const fnd::Notification&) { ended = true; });
    // The server's chat control ends the lesson, and the room answers with an alert.
    server().control("POST", "chat", fnd::Dictionary{{"end", true}});
    ASSERT_TRUE(waitFor([&] { return driver.hasAlert(); }, 20));
    EXPECT_TRUE(showsText("老师下课啦，同学记得巩固复习喔！"));
    // The alert's button posts the lesson-end notification and takes the room off the top of the
    // stack.
    ASSERT_TRUE(driver.tapAlertButton("离开教室"));
    driver.step(1);
    EXPECT_TRUE(ended);
    EXPECT_NE(navigation->topViewController(), room);
    ASSERT_TRUE(waitFor(
        [&] {
            // The server's chat control lists its clients. Exactly one client with one leave shows
            // the room's connection left the classroom.
            auto clients = server().control("GET", "chat")["clients"];
            return clients.count() == 1 && clients.at(0)["leaves"].count() == 1;
        },
        20))
        << "leaving the room leaves the chat";
}

TEST_F(LiveRoomTest, ARoomLeftWhileConnectingClosesItsSession) {
    logInAsStudent();
    auto room = enter("30103");
    ASSERT_TRUE(room && room->chatViewModel);
    // Held weakly, so only the room keeps the chat session alive.
    std::weak_ptr<QXLiveChatListViewModel> session = room->chatViewModel;
    navigation->popViewControllerAnimated(false);
    driver.step(1);
    room.reset();
    // Popping and releasing the room straight after entering it must free the session too.
    EXPECT_TRUE(session.expired()) << "the session, and its connection, go with the room";
}

}  // namespace
