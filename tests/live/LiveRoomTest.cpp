// The least live room: the road by the address, and on the live road the
// chat with the sample server's classroom (the newest messages under the
// unread row, the room's size, a text typed and sent coming back as the
// user's own row, the lesson's end alert leaving the room and the chat).
#include <gtest/gtest.h>

#include "live/QXChatCellView.h"
#include "live/QXLiveViewController.h"
#include "live/QXLive_ViewModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/live/LiveScreenTest.h"

namespace {

class LiveRoomTest : public qd::test::LiveScreenTest {
protected:
    void SetUp() override {
        LiveScreenTest::SetUp();
        if (HasFatalFailure()) return;
        server().control("POST", "chat", fnd::Dictionary{{"script", false}});
    }

    void logInAsStudent() {
        logIn();
        auto& defaults = fnd::UserDefaults::standard();
        defaults.setObject("10001", "UserID");
        defaults.setObject(fnd::Dictionary{{"nickname", "小考"}, {"type", "1"}, {"iconName", ""}}, "UserInfo");
    }

    // The room of a live lesson as the lesson list opens it.
    std::shared_ptr<QXLiveViewController> enter(const char* lessonId) {
        std::shared_ptr<QXHttpObject> reply;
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
        table->layoutIfNeeded();
        for (long row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto cell =
                std::dynamic_pointer_cast<QXChatCellView>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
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

TEST_F(LiveRoomTest, TheChatOfALiveLessonGoesBothWaysUntilTheLessonEnds) {
    logInAsStudent();
    auto room = enter("30103");
    ASSERT_TRUE(room);
    EXPECT_TRUE(showsText("第3讲 工程问题的三种解法"));
    ASSERT_TRUE(waitFor([&] { return room->chatView->chatArray.size() == 3; }, 20));
    driver.step(1);
    EXPECT_TRUE(showsText(" 12条未读消息"));
    EXPECT_TRUE(showsText("(35人)"));

    auto input = room->chatView->inputView.lock();
    ASSERT_TRUE(input->becomeFirstResponder());
    ASSERT_TRUE(driver.typeText("老师好"));
    input->insertText("\n");
    ASSERT_TRUE(waitFor([&] { return room->chatView->chatArray.size() == 4; }, 20));
    driver.step(1);
    EXPECT_EQ(chatNames(room).back(), "[我]小考：老师好");

    bool ended = false;
    auto watcher = std::make_shared<fnd::Object>();
    fnd::NotificationCenter::defaultCenter().addObserver(watcher, QXLiveViewController::kRoomLessonEndNotification,
                                                         [&ended](const fnd::Notification&) { ended = true; });
    server().control("POST", "chat", fnd::Dictionary{{"end", true}});
    ASSERT_TRUE(waitFor([&] { return driver.hasAlert(); }, 20));
    EXPECT_TRUE(showsText("老师下课啦，同学记得巩固复习喔！"));
    ASSERT_TRUE(driver.tapAlertButton("离开教室"));
    driver.step(1);
    EXPECT_TRUE(ended);
    EXPECT_NE(navigation->topViewController(), room);
    ASSERT_TRUE(waitFor(
        [&] {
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
    std::weak_ptr<QXLiveChatListViewModel> session = room->chatViewModel;
    navigation->popViewControllerAnimated(false);
    driver.step(1);
    room.reset();
    EXPECT_TRUE(session.expired()) << "the session, and its connection, go with the room";
}

}  // namespace
