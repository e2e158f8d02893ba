// The newer system-message screens against the sample server: the rows'
// texts, the empty state, where a message leads, a message read while a
// reading of the list was on its way, a reading out as the session
// changes, and the live-lesson notice for each lesson state with what its
// enter button does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/YVMessageDetailViewController.h"
#include "home/QXSystemMessageViewCell.h"
#include "home/QXSystemMsgDetailViewController.h"
#include "home/QXSystemMsgMainViewController.h"
#include "live/QXLiveViewController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Storyboard.h"
#include "shell/YVKongView.h"
#include "tests/home/messages/MessageScreenTest.h"
#include "tests/support/FailedReplies.h"
#include "tests/support/HeldReplies.h"

namespace {

using qd::test::SampleReply;

class SystemMessageScreensTest : public qd::test::MessageScreenTest {
protected:
    template <class T>
    std::shared_ptr<T> pushNewer(const std::string& scene, const std::function<void(T&)>& give = nullptr) {
        auto screen = std::dynamic_pointer_cast<T>(
            ui::Storyboard::storyboardWithName("QXSystemMsgMain")->instantiateViewControllerWithIdentifier(scene));
        EXPECT_TRUE(screen) << scene;
        if (!screen) return nullptr;
        if (give) give(*screen);
        navigation()->pushViewController(screen, false);
        driver.step(1);
        EXPECT_TRUE(settled());
        return screen;
    }
    std::shared_ptr<QXSystemMsgMainViewController> openList() {
        return pushNewer<QXSystemMsgMainViewController>("QXSystemMsgMainViewController");
    }
    static long sections(const QXSystemMsgMainViewController& screen) {
        return screen.tableView.lock()->numberOfSections();
    }
    void tapSection(const QXSystemMsgMainViewController& screen, long section) {
        auto table = screen.tableView.lock();
        table->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, section), ui::TableViewScrollPosition::Middle, false);
        table->layoutIfNeeded();
        auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, section));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver.tap(cell));
        ASSERT_TRUE(settled());
        driver.step(0.5);
    }
    // The section of the message with the id.
    static long sectionOf(const QXSystemMsgMainViewController& screen, long long id) {
        for (std::size_t i = 0; i < screen.messages().size(); ++i) {
            if (screen.messages()[i]["id"].integerValue() == id) return static_cast<long>(i);
        }
        return -1;
    }
};

TEST_F(SystemMessageScreensTest, RowsShowTitleDateAndDot) {
    auto list = openList();
    ASSERT_TRUE(list);
    auto cell = std::dynamic_pointer_cast<QXSystemMessageViewCell>(
        list->tableView.lock()->dequeueReusableCellWithIdentifier(QXSystemMessageViewCell::kIdentifier));
    ASSERT_TRUE(cell);
    struct Case {
        fnd::Value message;
        std::string title;
        std::string day;
        bool dotHidden;
    };
    // Noon UTC of 14 and 15 December 2025: the same day in the zones the tests run in.
    const std::vector<Case> cases = {
        {fnd::Dictionary{
             {"title", "【直播提醒】申论大作文冲刺课今晚19:30开讲"}, {"createTime", 1765713600000LL}, {"isRead", 0}},
         "[直播提醒] 申论大作文冲刺课今晚19:30开讲", "2025-12-14", false},
        {fnd::Dictionary{{"title", "【一】【二】"}, {"createTime", 1765720800000LL}, {"isRead", 1}}, "[一] [二] ",
         "2025-12-14", true},
        {fnd::Dictionary{{"title", "没有括号"}, {"createTime", fnd::Value::null()}, {"isRead", "1"}}, "没有括号", "",
         true},
        {fnd::Dictionary{{"title", fnd::Value::null()}, {"createTime", 1765800000000LL}}, "", "2025-12-15", false},
    };
    for (const Case& c : cases) {
        cell->setDictModel(c.message);
        EXPECT_EQ(cell->_mpTitleLabel.lock()->text(), c.title);
        EXPECT_EQ(cell->_mpTimeLabel.lock()->text(), c.day);
        EXPECT_EQ(cell->_mpUnreadIcon.lock()->isHidden(), c.dotHidden) << c.title;
    }
    EXPECT_EQ(sections(*list), 10);
}

TEST_F(SystemMessageScreensTest, EmptyListShowsTheEmptyStateAndIgnoresTaps) {
    server().setNextReply("sysmsg/listMsg", SampleReply::withBody(fnd::Value(fnd::Dictionary{{"data", fnd::Array{}}})));
    auto list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(sections(*list), 1);
    auto empty = list->view()->viewWithTag(QXSystemMsgMainViewController::kEmptyViewTag);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isHidden());
    EXPECT_TRUE(showsText("系统消息为空"));
    list->tableView_didSelectRowAtIndexPath(list->tableView.lock(), ui::IndexPath::forRow(0, 0));
    driver.step(0.5);
    EXPECT_EQ(top(), list) << "the empty row stands for no message";

    list->refreshHeader();
    ASSERT_TRUE(settled());
    driver.step(0.5);
    EXPECT_EQ(sections(*list), 10);
    EXPECT_TRUE(empty->isHidden()) << "messages hide the empty state";
}

TEST_F(SystemMessageScreensTest, ANoticeOpensTheNoticeOtherTypesTheOlderDetail) {
    auto list = openList();
    ASSERT_TRUE(list);
    const long notice = sectionOf(*list, 31);
    ASSERT_GE(notice, 0);
    tapSection(*list, notice);
    auto noticeScreen = std::dynamic_pointer_cast<QXSystemMsgDetailViewController>(top());
    ASSERT_TRUE(noticeScreen);
    EXPECT_EQ(noticeScreen->messageId, 31u);
    EXPECT_EQ(sent("sysmsg/editRead").back()["id"], fnd::Value(31));
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(settled());
    driver.step(0.5);

    const long correction = sectionOf(*list, 8);
    ASSERT_GE(correction, 0);
    tapSection(*list, correction);
    auto detail = std::dynamic_pointer_cast<YVMessageDetailViewController>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dic["id"], fnd::Value(8));
    EXPECT_EQ(sent("sysmsg/editRead").size(), 2u);
}

// A reading of the list pulled before a message was opened, landing after
// its read mark was answered, would bring the message's dot back: back on
// the list, the reading that follows goes though that one is on its way,
// and the late one is dropped.
TEST_F(SystemMessageScreensTest, AReadingSentBeforeAMessageWasReadLeavesItRead) {
    auto list = openList();
    ASSERT_TRUE(list);
    auto isRead = [&] {
        const long at = sectionOf(*list, 8);
        return at >= 0 && list->messages()[static_cast<std::size_t>(at)]["isRead"].integerValue() == 1;
    };
    ASSERT_FALSE(isRead());
    const std::size_t asked = requestCount("sysmsg/listMsg");
    qd::test::holdNextReplies(server(), "sysmsg/listMsg", {SampleReply::slow(0)});
    list->paging().header()->beginRefreshing();
    ASSERT_TRUE(serverReaches([&] { return requestCount("sysmsg/listMsg") == asked + 1; }));

    auto table = list->tableView.lock();
    const long section = sectionOf(*list, 8);
    table->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, section), ui::TableViewScrollPosition::Middle, false);
    table->layoutIfNeeded();
    ASSERT_TRUE(driver.tap(table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, section))));
    // Opened and marked read; only the pulled reading is still out.
    ASSERT_TRUE(runUntil([&] {
        return std::dynamic_pointer_cast<YVMessageDetailViewController>(top()) && ServerRequest::inFlight() == 1;
    }));
    ASSERT_EQ(sent("sysmsg/editRead").size(), 1u);
    navigation()->popViewControllerAnimated(false);
    ASSERT_EQ(top(), list);

    ASSERT_EQ(qd::test::releaseHeld(server(), "sysmsg/listMsg"), 1);
    ASSERT_TRUE(runUntil([&] { return networkIdle() && !list->paging().header()->isRefreshing(); }));
    EXPECT_TRUE(isRead()) << "the reading sent before the mark is dropped";
}

// A first page that does not come says why in the list's place (the
// server's text, else "请求消息列表失败!"), never "系统消息为空";
// "重新加载" asks again. A refresh that fails with messages on show keeps them.
TEST_F(SystemMessageScreensTest, AFailedFirstPageSaysWhyAndTriesAgain) {
    const auto cases = qd::test::failedReplies("请求消息列表失败!", {fnd::Value("10"), fnd::Value(10)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server().setNextReply("sysmsg/listMsg", c.reply);
        auto list = openList();
        ASSERT_TRUE(list);
        auto note = std::dynamic_pointer_cast<YVKongView>(
            list->view()->viewWithTag(QXSystemMsgMainViewController::kEmptyViewTag));
        ASSERT_TRUE(note);
        EXPECT_FALSE(note->isHidden());
        EXPECT_EQ(note->label.lock()->text(), c.shown);
        EXPECT_FALSE(showsText("系统消息为空"));
        ASSERT_TRUE(showsText("重新加载"));
        ASSERT_TRUE(driver.tapText("重新加载"));
        ASSERT_TRUE(settled());
        driver.step(0.5);
        EXPECT_EQ(sections(*list), 10);
        EXPECT_TRUE(note->isHidden());

        server().setNextReply("sysmsg/listMsg", c.reply);
        list->refreshHeader();
        ASSERT_TRUE(settled());
        EXPECT_EQ(sections(*list), 10) << "the messages stay";
        EXPECT_TRUE(note->isHidden());
        EXPECT_TRUE(showsText(c.shown));
        navigation()->popViewControllerAnimated(false);
        driver.step(1.5);
    }
}

TEST_F(SystemMessageScreensTest, FooterAppendsPagesUntilNoMore) {
    auto list = openList();
    ASSERT_TRUE(list);
    for (long expected : {20, 23}) {
        list->refreshFooter();
        ASSERT_TRUE(settled());
        EXPECT_EQ(sections(*list), expected);
        EXPECT_TRUE(showsText("刷新成功!"));
    }
    list->refreshFooter();
    driver.step(0.2);
    EXPECT_TRUE(showsText("没有更多消息了!"));
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1, 2, 3}));
}

// Against a server that refuses every next page, the footer that loads by
// itself asks page 2 once: the rows stay, and a drag that shows the end
// again asks nothing; the candidate's pull of the footer asks once more.
TEST_F(SystemMessageScreensTest, ARefusedNextPageIsAskedOnceUntilTheFooterIsPulled) {
    auto list = openList();
    ASSERT_TRUE(list);
    server().setNextReplies("sysmsg/listMsg", qd::test::refusals(20));
    auto table = list->tableView.lock();
    // A short drag from just above the end of the cards, which shows the end.
    bool refusalShown = false;
    auto dragToTheEnd = [&](double distance) {
        const double end = table->contentSize().height - table->bounds().height();
        table->setContentOffset({0, end - 20});
        table->layoutIfNeeded();
        driver.dragAndRest({160, 450}, {160, 450 - distance}, 10, 0.016, 0.2);
        // The footer asks under the drag, and the refusal's toast is up for
        // little more than a second of the clock from its answer, which may
        // land under the drag too: the answer is waited for with the clock
        // standing still, then looked for.
        ASSERT_TRUE(waitFor(networkIdle));
        refusalShown = showsText("服务维护中请稍后");
        driver.step(1);
        ASSERT_TRUE(settled());
    };
    dragToTheEnd(60);
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1, 2}));
    EXPECT_TRUE(refusalShown);
    EXPECT_EQ(sections(*list), 10) << "the messages stay";
    driver.step(2);
    dragToTheEnd(60);
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1, 2})) << "the end shown again asks nothing";

    driver.step(2);
    dragToTheEnd(300);
    EXPECT_EQ(pagesAsked(), (std::vector<long long>{1, 2, 2})) << "the footer pulled and let go asks again";
    EXPECT_EQ(sections(*list), 10);
}

// The screen's list asks and reads its pages as the service does: page
// numbers from 1 with "size" as the text "10", and an accepted reply
// without "data" an empty list, not a failure.
TEST_F(SystemMessageScreensTest, TheListAsksAndReadsItsPagesAsTheServiceDoes) {
    auto list = openList();
    ASSERT_TRUE(list);
    list->refreshFooter();
    ASSERT_TRUE(settled());
    auto requests = sent("sysmsg/listMsg");
    ASSERT_EQ(requests.size(), 2u);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i]["page"], fnd::Value(static_cast<long long>(i + 1)));
        EXPECT_EQ(requests[i]["size"], fnd::Value("10")) << "size goes as text";
    }

    server().setNextReply("sysmsg/listMsg", SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "000"}})));
    list->refreshHeader();
    ASSERT_TRUE(settled());
    driver.step(0.5);
    EXPECT_TRUE(list->messages().empty());
    EXPECT_FALSE(list->paging().failure());
    EXPECT_TRUE(showsText("系统消息为空"));
    EXPECT_FALSE(showsText("重新加载"));
}

TEST_F(SystemMessageScreensTest, NoticeShowsTheLessonStateAndEntersByIt) {
    struct Case {
        long long messageId;
        const char* picture;
        std::string remindPrefix;
        const char* path;  // what the enter button asks, nothing: the not-begun alert
    };
    const std::vector<Case> cases = {
        {32, "lesson_state_end", "该课节已结束", "liveLesson/playback"},
        {33, "lesson_state_wait", "距离直播开始还有:", nullptr},
        {31, "lesson_state_begin", "距离直播开始还有:", "api/liveCourse/enterRoom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        auto screen = pushNewer<QXSystemMsgDetailViewController>(
            "QXSystemMsgDetailViewController",
            [&](QXSystemMsgDetailViewController& s) { s.messageId = static_cast<std::uint64_t>(c.messageId); });
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->_mpTitleLabel.lock()->text(), "行测数量关系系统精讲班");
        EXPECT_EQ(screen->_mpClassTimeLabel.lock()->text(), "2026-12-01 - 2027-01-20 (24课时)");
        EXPECT_EQ(screen->_mpStatusImageView.lock()->image(), ui::Image::imageNamed(c.picture));
        EXPECT_EQ(screen->_mpRemindTimeLabel.lock()->text().rfind(c.remindPrefix, 0), 0u);
        EXPECT_EQ(screen->_mpTeacherIconView->array().size(), 2u);

        const std::size_t asked = c.path ? sent(c.path).size() : 0;
        ASSERT_TRUE(driver.tap(screen->_mpButton.lock()));
        ASSERT_TRUE(settled());
        driver.step(0.5);
        EXPECT_EQ(screen->_mpButton.lock()->alpha(), 1.0);
        if (c.path) {
            ASSERT_EQ(sent(c.path).size(), asked + 1);
            EXPECT_EQ(sent(c.path).back()["lessonId"], fnd::Value(screen->mLessonId));
            EXPECT_TRUE(std::dynamic_pointer_cast<QXLiveViewController>(top()));
            navigation()->popViewControllerAnimated(false);
            driver.step(0.5);
        } else {
            EXPECT_TRUE(driver.hasAlert());
            EXPECT_TRUE(showsText("抱歉！该课节还没有开始,请耐心等待!"));
            EXPECT_TRUE(driver.tapAlertButton("好"));
        }
        navigation()->popViewControllerAnimated(false);
        ASSERT_TRUE(settled());
        driver.step(0.5);
    }
}

// A screen kept under the login that 重新登录 opens, its reading out as the
// candidate logs in again: the ended session's answer ends the wait and
// shows nothing (no failure with "重新加载", no toast, the rows or the
// notice as they were), and once the login gives way the screen reads for
// the new session: the list as on every appearance, the notice by itself.
TEST_F(SystemMessageScreensTest, AReadingOutAsTheSessionChangesShowsNothingAndTheNewSessionReadsAgain) {
    struct Row {
        const char* name;
        const char* path;
        std::function<std::shared_ptr<ui::ViewController>()> make;
        // What the screen shows once a reading was taken.
        std::function<bool(const std::shared_ptr<ui::ViewController>&)> read;
    };
    auto storyboard = ui::Storyboard::storyboardWithName("QXSystemMsgMain");
    const Row rows[] = {
        {"the messages", "sysmsg/listMsg",
         [&] { return storyboard->instantiateViewControllerWithIdentifier("QXSystemMsgMainViewController"); },
         [](const std::shared_ptr<ui::ViewController>& screen) {
             return std::dynamic_pointer_cast<QXSystemMsgMainViewController>(screen)->messages().size() == 10;
         }},
        {"a live-lesson notice", "livePersonal/liveNotice",
         [&] {
             auto notice = std::dynamic_pointer_cast<QXSystemMsgDetailViewController>(
                 storyboard->instantiateViewControllerWithIdentifier("QXSystemMsgDetailViewController"));
             notice->messageId = 31;
             return std::static_pointer_cast<ui::ViewController>(notice);
         },
         [](const std::shared_ptr<ui::ViewController>& screen) {
             return std::dynamic_pointer_cast<QXSystemMsgDetailViewController>(screen)->_mpTitleLabel.lock()->text() ==
                    "行测数量关系系统精讲班";
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::size_t asked = requestCount(row.path);
        qd::test::holdNextReplies(server(), row.path, {SampleReply::slow(0)});
        auto screen = row.make();
        ASSERT_TRUE(screen);
        navigation()->pushViewController(screen, false);
        ASSERT_TRUE(serverReaches([&] { return requestCount(row.path) == asked + 1; }));

        // 重新登录 over the screen, and the account logs in again.
        ASSERT_TRUE(pushLoginScreen());
        logIn();
        ASSERT_EQ(qd::test::releaseHeld(server(), row.path), 1);
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        driver.step(1);
        EXPECT_FALSE(row.read(screen)) << "the ended session's answer took nothing";
        EXPECT_EQ(requestCount(row.path), asked + 1) << "nothing is read while the login covers the screen";

        // No failure stands in the list's place, and no toast went up.
        auto note = std::dynamic_pointer_cast<YVKongView>(
            screen->view()->viewWithTag(QXSystemMsgMainViewController::kEmptyViewTag));
        EXPECT_FALSE(note && !note->isHidden() && note->showsFailure());
        for (const char* toast :
             {QXSystemMessageProxy::kRefreshed, QXSystemMessageProxy::kFailed, QXSystemMessageMeditaor::kNetworkWeak})
            EXPECT_FALSE(showsText(toast)) << toast;

        navigation()->popViewControllerAnimated(false);
        ASSERT_EQ(top(), screen);
        ASSERT_TRUE(runUntil([&] { return requestCount(row.path) == asked + 2 && networkIdle(); }))
            << "the new session reads the screen again";
        EXPECT_TRUE(row.read(screen));
        EXPECT_FALSE(showsText("重新加载"));
        if (auto list = std::dynamic_pointer_cast<QXSystemMsgMainViewController>(screen)) {
            EXPECT_FALSE(list->paging().header()->isRefreshing());
        }
        navigation()->popViewControllerAnimated(false);
        ASSERT_TRUE(settled());
        driver.step(1.5);
    }
}

TEST(SystemMsgDetailTexts, RemainingTimeAndDays) {
    const std::vector<std::pair<std::int64_t, std::string>> times = {
        {3725, "01:02:00"}, {-5, "00:00:00"}, {59, "00:00:00"}, {0, "00:00:00"}, {360000, "100:00:00"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(QXSystemMsgDetailViewController::remainingText(seconds), text);
    const std::vector<std::pair<std::string, std::string>> days = {{"2026-12-01 19:00:00", "2026-12-01"},
                                                                   {"2026-12-01 19:00:00.000", "2026-12-01"},
                                                                   {"2026-12-01 19:00", "2026-12-01 19:00"},
                                                                   {"", ""}};
    for (const auto& [time, day] : days) EXPECT_EQ(QXSystemMsgDetailViewController::dayOf(time), day);
    EXPECT_FALSE(QXSystemMsgDetailViewController::statusImageName(2));
}

}  // namespace
