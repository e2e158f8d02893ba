// The user centre: its header from the local record (badge, placeholder
// avatar) or from the server's record of another user, a refused record
// shown as the server's text, a record of a session that ended before it
// landed, the reading for the next login as the tab shell's third tab, the
// logout row, and the view model's two requests against the sample server. Where the other rows lead is tested with the whole
// application (tests/app), as they open screens of other folders.
#include <gtest/gtest.h>

#include "account/QXQuestionModel.h"
#include "account/QXUserCenterInfoModel.h"
#include "account/QXUserCenter_RootViewController.h"
#include "account/QXUserCenter_ViewModel.h"
#include "core/YVAppInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "shell/QXMain_Controller.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/account/NotificationRecorder.h"
#include "tests/support/HeldReplies.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::SampleReply;

using qd::test::dict;

class QXUserCenterTest : public qd::test::LoginFlowTest {
protected:
    // The demo user as a login leaves the flat keys.
    void storeLocalUser(const fnd::Value& sysMsgCount, const fnd::Value& iconName = fnd::Value("")) {
        defaults().setObject("10001", "UserID");
        fnd::Dictionary record{{"nickname", "本地昵称"}, {"remark", "本地签名"}};
        if (!iconName.isNil()) record.set("iconName", iconName);
        defaults().setObject(fnd::Value(std::move(record)), "UserInfo");
        defaults().setObject(sysMsgCount, "SysMsgCount");
    }

    // pushCentre reports a missing screen with EXPECT and returns null, because gtest's ASSERT
    // macros need a void function; each caller then stops on its own ASSERT_TRUE(screen).
    std::shared_ptr<QXUserCenter_RootViewController> pushCentre() {
        auto screen = QXUserCenter_RootViewController::newThis<QXUserCenter_RootViewController>();
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        navigation()->pushViewController(screen, false);
        // One step after the push lets the new screen load and fill its header before the caller
        // reads any label.
        driver.step(1);
        return screen;
    }

    // This counts requests sent to "userInfo/info", not replies, so it turns true once the screen
    // has asked for its record.
    bool recordArrived() { return requestCount("userInfo/info") > 0; }

    // A tab shell of its own as the first screen, its third tab (the user centre) shown.
    std::shared_ptr<QXUserCenter_RootViewController> showCentreTab() {
        // The cast yields null if the storyboard identifier gives another class, and the EXPECT
        // below then reports it.
        auto shell = std::dynamic_pointer_cast<QXMain_Controller>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("QXMain_Controller"));
        EXPECT_TRUE(shell);
        if (!shell) return nullptr;
        // The stack is replaced, so the shell is the root; popToRootViewControllerAnimated in the
        // next-login test relies on this to uncover the centre.
        navigation()->setViewControllers({shell}, false);
        driver.step(1);
        auto bar = shell->tabBar.lock();
        EXPECT_TRUE(bar && bar->items().size() == 3);
        if (!bar || bar->items().size() != 3) return nullptr;
        // The bar's selection is set and the shell's handler is then called directly with the same
        // item (index 2, the third of three), so the shell switches to that tab.
        bar->setSelectedItem(bar->items()[2]);
        shell->tabBar_didSelectItem(bar, bar->items()[2]);
        driver.step(1);
        // The centre is found among the shell's children by type; null comes back if the third tab
        // gave none.
        for (const auto& child : shell->childViewControllers()) {
            if (auto centre = std::dynamic_pointer_cast<QXUserCenter_RootViewController>(child)) return centre;
        }
        return nullptr;
    }

    // Labels are held weakly, so the screen that owns them must stay alive while a test reads them
    // through textOf.
    static std::string textOf(const std::weak_ptr<ui::Label>& label) { return label.lock()->text(); }
};

// A count of "3" shows the badge. The user id matches the logged-in one, so the header keeps the
// local nickname and signature, and the count labels stay empty.
TEST_F(QXUserCenterTest, TheHeaderComesFromTheLocalRecordWhileTheLoggedInUserIsShown) {
    storeLocalUser("3");
    auto screen = pushCentre();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->userId, "10001");
    EXPECT_EQ(textOf(screen->nicknameLabel), "本地昵称");
    EXPECT_EQ(textOf(screen->remarkLabel), "本地签名");
    EXPECT_FALSE(screen->systemCountView.lock()->isHidden());
    // The server's record arrives but the local one still wins; the counts keep the description's text.
    ASSERT_TRUE(runUntil([&] { return recordArrived() && screen->model != nullptr; }));
    // The model holds the sample server's nickname while the label still shows the local one.
    EXPECT_EQ(screen->model->nickName, fnd::Value("小考"));
    EXPECT_EQ(textOf(screen->nicknameLabel), "本地昵称");
    EXPECT_EQ(textOf(screen->fansCountLabel), "");
    EXPECT_EQ(screen->tableView()->tableHeaderView(), screen->headerView);
}

// The rows trace the fallback: a non-empty nickName is shown, an empty one gives way to userName,
// and an empty record shows empty text.
TEST_F(QXUserCenterTest, ALoginsRecordShowsItsNicknameOrTheAccount) {
    defaults().setObject("10001", "UserID");
    struct Row {
        fnd::Value record;
        const char* shown;
    } rows[] = {
        {fnd::Value(fnd::Dictionary{{"nickName", "小考"}, {"userName", "13800138000"}}), "小考"},
        {fnd::Value(fnd::Dictionary{{"nickName", ""}, {"userName", "17712345678"}}), "17712345678"},
        {fnd::Value(fnd::Dictionary{}), ""},
    };
    // Each row pushes a fresh screen and pops it, so every screen reads the record just stored.
    for (const auto& row : rows) {
        defaults().setObject(row.record, "UserInfo");
        auto screen = pushCentre();
        ASSERT_TRUE(screen);
        EXPECT_EQ(textOf(screen->nicknameLabel), row.shown);
        navigation()->popViewControllerAnimated(false);
    }
}

// Nil, empty, "0" and non-numeric text all hide the badge; "1" as text and 12 as a number both
// show it.
TEST_F(QXUserCenterTest, TheBadgeShowsOnlyForOneUnreadMessageOrMore) {
    struct Row {
        fnd::Value count;
        bool hidden;
    } rows[] = {{fnd::Value(), true},      {fnd::Value(""), true},   {fnd::Value("0"), true},
                {fnd::Value("abc"), true}, {fnd::Value("1"), false}, {fnd::Value(12), false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count.description());
        storeLocalUser(row.count);
        auto screen = pushCentre();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->systemCountView.lock()->isHidden(), row.hidden);
        navigation()->popViewControllerAnimated(false);
    }
}

// Both a nil icon (the key left out) and an explicit null must end on the placeholder image loaded
// here by name.
TEST_F(QXUserCenterTest, AMissingOrNullAvatarShowsThePlaceholderWithoutADownload) {
    auto placeholder = ui::Image::imageNamed("默认图_头像");
    ASSERT_TRUE(placeholder);
    for (const auto& icon : {fnd::Value(), fnd::Value::null()}) {
        storeLocalUser("0", icon);
        auto screen = pushCentre();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->iconView.lock()->image(), placeholder);
        navigation()->popViewControllerAnimated(false);
    }
}

// After the first model arrives, UserID is emptied so it no longer equals the record's "10001".
// The scripted reply then fills the header and counts: fansCount 7 sent as a number shows as "7",
// like the counts sent as text, and an empty headUrl keeps the placeholder.
TEST_F(QXUserCenterTest, AnotherUsersRecordFillsTheHeaderAndCounts) {
    storeLocalUser("0");
    auto screen = pushCentre();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(runUntil([&] { return screen->model != nullptr; }));
    // The user logged out meanwhile: the ids differ when the next record arrives.
    defaults().setObject("", "UserID");
    server().setNextReply("userInfo/info",
                          SampleReply::withBody(dict({{"data", dict({{"userId", "10001"},
                                                                     {"nickName", "远端昵称"},
                                                                     {"intro", "远端签名"},
                                                                     {"headUrl", ""},
                                                                     {"fansCount", 7},
                                                                     {"agreeCount", "12"},
                                                                     {"attentionUserCount", "3"}})}})));
    // Called directly, this sends a second request, which receives the scripted reply.
    screen->requestGetUserInfoData();
    ASSERT_TRUE(runUntil([&] { return screen->model->nickName == fnd::Value("远端昵称"); }));
    EXPECT_EQ(textOf(screen->nicknameLabel), "远端昵称");
    EXPECT_EQ(textOf(screen->remarkLabel), "远端签名");
    EXPECT_EQ(textOf(screen->fansCountLabel), "7");
    EXPECT_EQ(textOf(screen->agreeCountLabel), "12");
    EXPECT_EQ(textOf(screen->attentionUserCountLabel), "3");
    EXPECT_EQ(screen->iconView.lock()->image(), ui::Image::imageNamed("默认图_头像"));
}

// The first account's reply is held until it has reached the server. Logging out and logging in as
// "newcomer" (id 10002) happens before it is released. Network idle and a drained main queue
// ensure its completion has run before the model and counts are checked.
TEST_F(QXUserCenterTest, TheFirstOpeningsRecordLandingAfterAnotherLoginShowsNoneOfItsCounts) {
    logIn();
    qd::test::holdNextReplies(server(), "userInfo/info", {SampleReply::slow(0)});
    auto screen = pushCentre();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(serverReaches([&] { return recordArrived(); }));
    // 退出登录 at once, and another account logs in before the record lands.
    logOut();
    logIn("newcomer");
    ASSERT_EQ(YVAppInfo::appInfo()->userId(), fnd::Value("10002"));
    // releaseHeld reports how many held replies it let go; exactly one means the centre asked
    // once.
    EXPECT_EQ(qd::test::releaseHeld(server(), "userInfo/info"), 1);
    ASSERT_TRUE(waitFor(networkIdle));
    drainMainQueue();
    EXPECT_FALSE(screen->model) << "the first account's record was taken";
    for (const auto& count : {screen->fansCountLabel, screen->agreeCountLabel, screen->attentionUserCountLabel}) {
        EXPECT_EQ(textOf(count), "");
    }
}

// 退出登录 leaves the user centre, the tab shell's third tab, under the login
// screen, and the next login shows it again: it reads the record of the user
// logged in now and shows that user, whether the last user's record came
// before 退出登录 or was dropped (while nobody was logged in, or after the
// next login). A dropped record leaves the header as it was.
TEST_F(QXUserCenterTest, AfterTheNextLoginTheCentreReadsAgainAndShowsNothingOfTheLastUser) {
    // Each case says when the first user's record lands; only the two dropped cases hold the
    // reply.
    enum class Lands { BeforeLogout, WhileLoggedOut, AfterTheNextLogin };
    const struct Row {
        const char* name;
        Lands lands;
    } rows[] = {
        {"the first user's record taken before 退出登录", Lands::BeforeLogout},
        {"dropped while nobody is logged in", Lands::WhileLoggedOut},
        {"dropped after the next login", Lands::AfterTheNextLogin},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        logIn();
        if (row.lands != Lands::BeforeLogout) {
            qd::test::holdNextReplies(server(), "userInfo/info", {SampleReply::slow(0)});
        }
        // The count taken before the tab is shown lets the test tell the first reading from the
        // one after the next login.
        const std::size_t asked = requestCount("userInfo/info");
        auto centre = showCentreTab();
        ASSERT_TRUE(centre);
        if (row.lands == Lands::BeforeLogout) {
            ASSERT_TRUE(runUntil([&] { return centre->model != nullptr; }));
        } else {
            ASSERT_TRUE(serverReaches([&] { return requestCount("userInfo/info") == asked + 1; }));
        }
        // In every case, the held ones included, the header already shows the first account's
        // nickname and its unread badge.
        ASSERT_EQ(textOf(centre->nicknameLabel), "小考");
        ASSERT_FALSE(centre->systemCountView.lock()->isHidden());

        logOut();
        // The login screen is now on top, covering the shell and its centre.
        ASSERT_EQ(top()->className(), "YVLoginViewController");
        // droppedNow lets exactly one held reply go, waits until it has been handled, and checks
        // that the header still shows the first user.
        auto droppedNow = [&] {
            EXPECT_EQ(qd::test::releaseHeld(server(), "userInfo/info"), 1);
            ASSERT_TRUE(waitFor(networkIdle));
            drainMainQueue();
            EXPECT_EQ(textOf(centre->nicknameLabel), "小考") << "a dropped record changed the header";
        };
        if (row.lands == Lands::WhileLoggedOut) droppedNow();
        logIn("newcomer");
        if (row.lands == Lands::AfterTheNextLogin) droppedNow();
        // Only one request so far, so the centre did not read again while it lay under the login
        // screen.
        EXPECT_EQ(requestCount("userInfo/info"), asked + 1) << "read while under the login screen";

        // The login screen gives way, as after a login on it.
        navigation()->popToRootViewControllerAnimated(false);
        // The new reading is for id 10002, and the request below carries that id.
        ASSERT_TRUE(runUntil([&] { return centre->model && centre->model->userId == fnd::Value("10002"); }));
        EXPECT_EQ(lastRequest("userInfo/info")["data"]["userId"], fnd::Value("10002"));
        EXPECT_EQ(textOf(centre->nicknameLabel), "新同学");
        EXPECT_TRUE(centre->systemCountView.lock()->isHidden()) << "the first user's unread messages";
        for (const auto& count : {centre->fansCountLabel, centre->agreeCountLabel, centre->attentionUserCountLabel}) {
            EXPECT_EQ(textOf(count), "");
        }
        // Logging out at the end of each row leaves the next row to start from a fresh login.
        logOut();
    }
}

// Reply code "997" is refused. The server's respDesc is shown when present, and kRecordFailedText
// when it is null. Either way the model stays null and the local nickname stays.
TEST_F(QXUserCenterTest, ARefusedRecordSaysWhyAndKeepsTheModel) {
    struct Case {
        fnd::Value reply;
        std::string shown;
    };
    const Case cases[] = {
        {dict({{"respCode", "997"}, {"respDesc", "用户不存在"}}), "用户不存在"},
        {dict({{"respCode", "997"}, {"respDesc", fnd::Value::null()}}),
         QXUserCenter_RootViewController::kRecordFailedText},
    };
    for (const auto& c : cases) {
        storeLocalUser("0");
        server().setNextReply("userInfo/info", SampleReply::withBody(c.reply));
        auto screen = pushCentre();
        ASSERT_TRUE(screen);
        // viewWithText searches every visible view, so an alert and a toast both count.
        ASSERT_TRUE(runUntil([&] { return driver.viewWithText(c.shown) != nullptr; })) << c.shown;
        EXPECT_EQ(screen->model, nullptr);
        EXPECT_EQ(textOf(screen->nicknameLabel), "本地昵称");
        navigation()->popViewControllerAnimated(false);
    }
}

// The module is removed, so the notification is only recorded and no logout runs. The index path
// selects the logout row. One notification arrives and the screen stays on top, so nothing was
// pushed.
TEST_F(QXUserCenterTest, TheLogoutRowSendsOneNotificationAndPushesNothing) {
    storeLocalUser("0");
    auto screen = pushCentre();
    ASSERT_TRUE(screen);
    module->onRemove();  // the logout itself is tested with its proxy
    module.reset();
    auto recorder = qd::test::NotificationRecorder::listenTo({"kUserActiveLogoutNotification"});
    screen->tableView_didSelectRowAtIndexPath(screen->tableView(), ui::IndexPath::forRow(0, 3));
    driver.step(1);
    EXPECT_EQ(recorder->names.size(), 1u);
    EXPECT_EQ(top(), screen);
}

// Pages count from zero here and from one on the server: page 0 is sent as 1, and page 2 as 3.
TEST_F(QXUserCenterTest, TheQuestionPagesCountFromOneOnTheServer) {
    std::shared_ptr<QXHttpObject> envelope;
    QXUserCenter_ViewModel::sharedViewModel()->requestGetQAWithPage(
        0, 20, [&](const std::shared_ptr<QXHttpObject>& reply) { envelope = reply; });
    ASSERT_TRUE(runUntil([&] { return envelope != nullptr; }));
    // The first recorded request to "index/commonQuestion" is the one made just above.
    auto sent = server().requests("index/commonQuestion").array()[0]["data"];
    EXPECT_EQ(sent, dict({{"page", 1}, {"size", 20}}));
    ASSERT_FALSE(envelope->data.array().empty());
    EXPECT_TRUE(envelope->data.array()[0].objectAs<QXQuestionModel>()->anwer.isText());

    envelope.reset();
    // A dictionary in "data" still reaches the completion as an empty array.
    server().setNextReply("index/commonQuestion", SampleReply::withBody(dict({{"data", dict({})}})));
    QXUserCenter_ViewModel::sharedViewModel()->requestGetQAWithPage(
        2, 20, [&](const std::shared_ptr<QXHttpObject>& reply) { envelope = reply; });
    ASSERT_TRUE(runUntil([&] { return envelope != nullptr; }));
    EXPECT_TRUE(envelope->data.isArray());
    EXPECT_TRUE(envelope->data.array().empty());
    EXPECT_EQ(server().requests("index/commonQuestion").array()[1]["data"]["page"], fnd::Value(3));
}

// An HTML page with status 500 still reaches the completion, as an envelope that is not valid and
// has nil data.
TEST_F(QXUserCenterTest, ATransportFailureReachesTheCompletionAsAnEnvelope) {
    server().setNextReply("userInfo/info", SampleReply::htmlPage(500, "<html>down</html>"));
    std::shared_ptr<QXHttpObject> envelope;
    QXUserCenter_ViewModel::sharedViewModel()->requestGetUserInfoWithUserId(
        "10001", [&](const std::shared_ptr<QXHttpObject>& reply) { envelope = reply; });
    ASSERT_TRUE(runUntil([&] { return envelope != nullptr; }));
    EXPECT_FALSE(envelope->isValid());
    EXPECT_TRUE(envelope->data.isNil());
    // Without a completion nothing is called.
    QXUserCenter_ViewModel::sharedViewModel()->requestGetUserInfoWithUserId("10001", nullptr);
    // The second request is counted on the server even though no completion exists to report it.
    ASSERT_TRUE(runUntil([&] { return requestCount("userInfo/info") == 2; }));
}

}  // namespace
