// The lesson list against the sample server's courses: the tabs of the
// groups that have lessons (or one header line), switching groups, the
// three taps (a room, "播放地址不存在", "该课程未开始"), allow 0 refused with
// the system alert, one room request at a time, the stack replaced when a
// course web page opened the list, and requests out as the login session
// changes under a login over the list.
#include <gtest/gtest.h>

#include "home/QXWebViewController.h"
#include "live/QXLiveSegmentSliderView.h"
#include "live/QXLiveSegmentView.h"
#include "live/QXLiveViewController.h"
#include "live/QXLive_LessonListViewController.h"
#include "live/QXLive_MyCourseListViewController.h"
#include "platform/ui/Label.h"
#include "tests/live/LiveScreenTest.h"
#include "tests/live/LiveSessionTest.h"
#include "tests/support/FailedReplies.h"

namespace {

using qd::test::SampleReply;

// The lessonTitle of each lesson of the chosen tab, in the order the table shows them.
std::vector<std::string> titles(const std::shared_ptr<QXLive_LessonListViewController>& screen) {
    std::vector<std::string> shown;
    for (const auto& lesson : screen->currentArray) shown.push_back(lesson->lessonTitle);
    return shown;
}
// Each lesson is its own section, so the lesson at index i is row 0 of section i. Only the first
// lesson with that title is selected. When no lesson has the title, the test is failed without
// stopping it.
void tapLesson(const std::shared_ptr<QXLive_LessonListViewController>& screen, const std::string& title) {
    for (std::size_t i = 0; i < screen->currentArray.size(); ++i) {
        if (screen->currentArray[i]->lessonTitle != title) continue;
        screen->tableView_didSelectRowAtIndexPath(screen->tableView(), ui::IndexPath::forRow(0, static_cast<long>(i)));
        return;
    }
    ADD_FAILURE() << "no lesson " << title;
}
// The lesson list of a course, as the course page opens it.
std::shared_ptr<QXLive_LessonListViewController> lessonList(const std::string& courseId) {
    // _init comes before the course id is set. The screen is only built here; callers push it,
    // which makes it fetch its lessons.
    auto screen = std::make_shared<QXLive_LessonListViewController>();
    screen->_init();
    screen->setCourseId(courseId);
    screen->setTitle("行测数量关系系统精讲班");
    return screen;
}

class LessonListTest : public qd::test::LiveScreenTest {
protected:
    // The lessons are fetched once the screen is pushed. The screen is returned only after every
    // request has been answered.
    std::shared_ptr<QXLive_LessonListViewController> showLessons(const std::string& courseId) {
        auto screen = lessonList(courseId);
        push(screen);
        EXPECT_TRUE(settled());
        return screen;
    }
    // headSegView is held weakly, so this yields nullptr once the strip is gone. It also yields
    // nullptr when the strip holds no QXLiveSegmentView; otherwise the first one found is used.
    static std::shared_ptr<QXLiveSegmentView> tabs(const std::shared_ptr<QXLive_LessonListViewController>& screen) {
        auto strip = screen->headSegView.lock();
        if (!strip) return nullptr;
        for (const auto& view : strip->subviews())
            if (auto bar = std::dynamic_pointer_cast<QXLiveSegmentView>(view)) return bar;
        return nullptr;
    }
};

// Sample course "301" has live, recorded and not-started lessons. That gives three tabs with tab
// 0, "直播中", chosen first.
TEST_F(LessonListTest, ThreeGroupsMakeThreeTabsAndTheFirstIsShown) {
    logIn();
    auto screen = showLessons("301");
    auto bar = tabs(screen);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->titleArray, (std::vector<std::string>{"直播中", "回放", "未开始"}));
    EXPECT_EQ(screen->tabSelectType, 0);
    EXPECT_EQ(titles(screen).front(), "第3讲 工程问题的三种解法");
    EXPECT_EQ(screen->tableView()->numberOfSections(), 3);
    // Each lesson a 70-point card, 1 point below the one before's 10: under the 8-point table header.
    auto table = screen->tableView();
    const auto top = [&](long lesson) { return table->rectForRowAtIndexPath(ui::IndexPath::forRow(0, lesson)).minY(); };
    EXPECT_DOUBLE_EQ(top(0), 8 + 1);
    EXPECT_DOUBLE_EQ(top(1) - top(0), 70 + 10 + 1);
    EXPECT_DOUBLE_EQ(top(2) - top(1), 70 + 10 + 1);
    // Each tab's slider is a third of the 320-point width, about 106.7 points.
    EXPECT_EQ(bar->m_slider->frame().width(), 320.0 / 3);

    // lessonTab2 is the third group, "未开始". The slider moves to x = 2 × 320/3, about 213.3.
    ASSERT_TRUE(driver.tapIdentifier("lessonTab2"));
    driver.step(1);
    EXPECT_EQ(screen->tabSelectType, 2);
    EXPECT_EQ(titles(screen).front(), "第4讲 行程问题与相对速度");
    EXPECT_DOUBLE_EQ(bar->m_slider->frame().minX(), 2 * 320.0 / 3);
    // A not-started lesson only says so in a HUD. Neither a room request nor a playback request
    // goes out.
    tapLesson(screen, "第4讲 行程问题与相对速度");
    EXPECT_TRUE(hudShows(screen->view(), "该课程未开始"));
    EXPECT_EQ(requestCount("api/liveCourse/enterRoom") + requestCount("liveLesson/playback"), 0u);

    // Coming back to the list fetches it again and selects the first tab.
    push(std::make_shared<ui::ViewController>());
    // Popping the blank screen makes the list appear again. That sends a second lessons request
    // and resets the chosen tab to 0.
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(settled());
    EXPECT_EQ(requestCount("livePersonal/lessons"), 2u);
    EXPECT_EQ(screen->tabSelectType, 0);
}

// Lessons that do not come say why in their place (the server's text, else
// "网络不给力啊!"); "重新加载" asks again; a failed refresh keeps the lessons.
TEST_F(LessonListTest, FailedLessonsSayWhyAndTryAgain) {
    // Each case is a failed or refused lessons reply, with "网络不给力啊!" as the text shown when the
    // server gives none.
    logIn();
    const auto cases = qd::test::failedReplies("网络不给力啊!", {fnd::Value("301")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server().setNextReply("livePersonal/lessons", c.reply);
        auto screen = showLessons("301");
        // With no lessons the model stays null. The reason and a "重新加载" button take the list's
        // place.
        EXPECT_FALSE(screen->model);
        EXPECT_TRUE(showsText(c.shown));
        ASSERT_TRUE(showsText("重新加载"));
        ASSERT_TRUE(driver.tapText("重新加载"));
        ASSERT_TRUE(settled());
        ASSERT_TRUE(screen->model);
        EXPECT_FALSE(screen->currentArray.empty());
        EXPECT_FALSE(showsText("重新加载"));

        // The shown model is kept so the test can check that the failed pull-to-refresh leaves the
        // very same object. The failure is then said in a HUD instead.
        auto shown = screen->model;
        server().setNextReply("livePersonal/lessons", c.reply);
        screen->list->header()->beginRefreshing();
        ASSERT_TRUE(settled());
        EXPECT_EQ(screen->model, shown) << "the lessons stay";
        EXPECT_TRUE(hudShows(screen->view(), c.shown));
        // The list is popped and three steps are run, so that the next case starts from a newly
        // pushed list.
        navigation->popViewControllerAnimated(false);
        driver.step(3);
    }
}

// Course "309" has only recordings. The slider is hidden, tab 1 is chosen, and a header line with
// two leading spaces names the group and its 3 lessons.
TEST_F(LessonListTest, OneGroupShowsAHeaderLineInsteadOfTabs) {
    logIn();
    auto screen = showLessons("309");
    auto bar = tabs(screen);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->m_slider->isHidden());
    EXPECT_EQ(screen->tabSelectType, 1);
    EXPECT_EQ(titles(screen).size(), 3u);
    EXPECT_TRUE(showsText("  回放（3节）"));
}

// Three live lessons are tried in turn. The first is refused with the system alert, and the second
// has no address and says so in a HUD; both leave the list on top. For the third, two quick taps
// over a 0.5 s reply send one room request.
TEST_F(LessonListTest, LiveLessonsOpenTheirRoomUnlessRefusedOrWithoutAddress) {
    logIn();
    auto screen = showLessons("301");
    tapLesson(screen, "专项答疑：工程问题（VIP 学员专场）");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(driver.hasAlert());
    EXPECT_TRUE(showsText("当前不允许进入直播房间"));
    ASSERT_TRUE(driver.tapAlertButton("好的"));
    EXPECT_EQ(navigation->topViewController(), screen);

    tapLesson(screen, "考前冲刺：数量关系速算串讲");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(hudShows(screen->view(), "播放地址不存在"));
    EXPECT_EQ(navigation->topViewController(), screen);

    server().setNextReply("api/liveCourse/enterRoom", SampleReply::slow(0.5));
    const auto asked = requestCount("api/liveCourse/enterRoom");
    tapLesson(screen, "第3讲 工程问题的三种解法");
    tapLesson(screen, "第3讲 工程问题的三种解法");
    ASSERT_TRUE(settled());
    EXPECT_EQ(requestCount("api/liveCourse/enterRoom"), asked + 1) << "a second tap waits for the first request";
    auto room = std::dynamic_pointer_cast<QXLiveViewController>(navigation->topViewController());
    ASSERT_TRUE(room);
    // The live room is not HLS and carries lesson "30103". The stack is the root, the list and the
    // room: 3 screens.
    EXPECT_FALSE(room->_isHLS);
    ASSERT_TRUE(room->playModel && room->playModel->lesson);
    EXPECT_EQ(room->playModel->lesson->id, "30103");
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
}

// A refused room request shows the reply's "error" text in preference to its "respDesc".
TEST_F(LessonListTest, ARefusedRoomSaysTheServersTextAndAClosedListIsNotKeptForItsReply) {
    logIn();
    auto screen = showLessons("301");
    server().setNextReply("api/liveCourse/enterRoom",
                          SampleReply::withBody(fnd::Dictionary{
                              {"respCode", "500"}, {"error", "课程已下架"}, {"respDesc", "服务维护中请稍后"}}));
    tapLesson(screen, "第3讲 工程问题的三种解法");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(hudShows(screen->view(), "课程已下架")) << "the reply's error before its respDesc";
    EXPECT_EQ(navigation->topViewController(), screen);

    server().setNextReply("api/liveCourse/enterRoom", SampleReply::slow(0.5));
    tapLesson(screen, "第3讲 工程问题的三种解法");
    // The weak pointer shows whether anything besides the test still holds the popped list.
    std::weak_ptr<QXLive_LessonListViewController> gone = screen;
    navigation->popViewControllerAnimated(false);
    driver.step(1);
    const auto depth = navigation->viewControllers().size();
    // With the test's own reference dropped, the list must be freed even though its slow room
    // request is still out. After that reply, no screen is pushed.
    screen.reset();
    EXPECT_TRUE(gone.expired()) << "a room request out does not keep the closed list";
    ASSERT_TRUE(settled());
    EXPECT_EQ(navigation->viewControllers().size(), depth) << "no room opens for a closed list";
}

// Tab 1 holds the recordings. Tapping one asks its playback and opens the room in HLS mode, with
// chat logs and the chat view in playback mode.
TEST_F(LessonListTest, ARecordingOpensItsPlayback) {
    logIn();
    auto screen = showLessons("301");
    ASSERT_TRUE(driver.tapIdentifier("lessonTab1"));
    driver.step(1);
    tapLesson(screen, "第1讲 数字推理的基本规律");
    ASSERT_TRUE(settled());
    auto room = std::dynamic_pointer_cast<QXLiveViewController>(navigation->topViewController());
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->_isHLS);
    ASSERT_TRUE(room->playBackModel);
    EXPECT_FALSE(room->playBackModel->chatLogs.empty());
    EXPECT_TRUE(room->chatView->mIsPlayBackMode);
}

// A list flagged as opened from a web page rebuilds the stack as root, my courses, list. The web
// page's place goes to QXLive_MyCourseListViewController.
TEST_F(LessonListTest, OpenedFromACourseWebPageItPutsMyCoursesInThePagesPlace) {
    logIn();
    auto page = std::make_shared<QXWebViewController>();
    push(page);
    auto screen = std::make_shared<QXLive_LessonListViewController>();
    screen->_init();
    screen->setCourseId("301");
    screen->setIsFromWebView(true);
    push(screen);
    ASSERT_TRUE(settled());
    const auto& stack = navigation->viewControllers();
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<QXLive_MyCourseListViewController>(stack[1]));
    EXPECT_EQ(stack[2], screen);

    // A list not opened from a page leaves the stack as it is.
    auto plain = std::make_shared<QXLive_LessonListViewController>();
    plain->_init();
    plain->setCourseId("309");
    push(plain);
    ASSERT_TRUE(settled());
    EXPECT_EQ(navigation->viewControllers().size(), 4u);
}

// The list kept under the login that 重新登录 opens, the account logging in
// again while a request of the list is out.
class LessonsSessionTest : public qd::test::LiveSessionTest {
protected:
    // The same as LessonListTest's helper, but under the session fixture. No login is done here;
    // the session fixture supplies the logged-in account.
    std::shared_ptr<QXLive_LessonListViewController> showLessons(const std::string& courseId) {
        auto screen = lessonList(courseId);
        push(screen);
        EXPECT_TRUE(settled());
        return screen;
    }
    // ASSERTs in this void helper end only the helper. A failed tap leaves the calling test
    // running unless it checks for a fatal failure.
    void chooseTab(const std::shared_ptr<QXLive_LessonListViewController>& screen, long tab) {
        ASSERT_TRUE(driver.tapIdentifier("lessonTab" + std::to_string(tab)));
        driver.step(1);
        ASSERT_EQ(screen->tabSelectType, tab);
    }
};

// A room or recording asked as the session changed ends its wait: no room
// of the last session opens, nothing is said, and the lesson asks again.
TEST_F(LessonsSessionTest, ARoomAskedAsTheSessionChangesOpensNothingAndTheLessonAsksAgain) {
    const struct {
        const char* path;
        long tab;
        const char* lesson;
    } rows[] = {
        {"api/liveCourse/enterRoom", 0, "第3讲 工程问题的三种解法"},
        {"liveLesson/playback", 1, "第1讲 数字推理的基本规律"},
    };
    auto screen = showLessons("301");
    ASSERT_TRUE(screen && screen->model);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        chooseTab(screen, row.tab);
        const std::size_t asked = requestCount(row.path);
        // The next reply on the path is held until release(). serverReaches waits for the request
        // itself to arrive, so roomRequestInFlight can be seen set.
        qd::test::holdNextReplies(server(), row.path, {SampleReply::slow(0)});
        tapLesson(screen, row.lesson);
        ASSERT_TRUE(serverReaches([&] { return requestCount(row.path) == asked + 1; }));
        ASSERT_TRUE(screen->roomRequestInFlight);

        // The login is put over the list before the held reply is released. So the answer arrives
        // for a session that has already ended.
        logInAgainOver();
        auto login = top();
        release({row.path});
        EXPECT_FALSE(screen->roomRequestInFlight) << "the ended session's request still waits";
        EXPECT_EQ(top(), login) << "no room of the last session";

        (void)navigation()->popViewControllerAnimated(false);
        ASSERT_TRUE(settled());
        ASSERT_EQ(top(), screen);
        EXPECT_FALSE(showsHudText(screen->view()));
        chooseTab(screen, row.tab);
        tapLesson(screen, row.lesson);
        ASSERT_TRUE(settled());
        EXPECT_EQ(requestCount(row.path), asked + 2);
        EXPECT_TRUE(std::dynamic_pointer_cast<QXLiveViewController>(top())) << "the new session's room opens";
        (void)navigation()->popViewControllerAnimated(false);
        ASSERT_TRUE(settled());
    }
}

// The lessons' reading of the last session, answered under the login, takes
// nothing and leaves the lessons with the tab chosen: when the new
// session's reading then fails, the recordings still show.
TEST_F(LessonsSessionTest, AnEndedSessionsReadingLeavesTheChosenTab) {
    // The refresh's lessons reply is held. Two requests in all: the first load and the refresh.
    auto screen = showLessons("301");
    ASSERT_TRUE(screen && screen->model);
    chooseTab(screen, 1);
    const auto recordings = titles(screen);
    qd::test::holdNextReplies(server(), "livePersonal/lessons", {SampleReply::slow(0)});
    screen->list->header()->beginRefreshing();
    ASSERT_TRUE(serverReaches([&] { return requestCount("livePersonal/lessons") == 2; }));

    logInAgainOver();
    // The last session's reply, released under the login, takes nothing. Tab 1 and its recordings
    // stay.
    release({"livePersonal/lessons"});
    EXPECT_EQ(screen->tabSelectType, 1);
    EXPECT_EQ(titles(screen), recordings);

    // Popping the login fetches the lessons a third time, and the server is down. The recordings
    // and tab 1 still show, and the load-failed text is shown as well.
    server().setNextReply("livePersonal/lessons", serverDown());
    (void)navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(settled());
    EXPECT_EQ(requestCount("livePersonal/lessons"), 3u);
    EXPECT_EQ(screen->tabSelectType, 1);
    EXPECT_EQ(titles(screen), recordings);
    EXPECT_TRUE(showsText(QXLive_LessonListViewController::kLoadFailed));
}

}  // namespace
