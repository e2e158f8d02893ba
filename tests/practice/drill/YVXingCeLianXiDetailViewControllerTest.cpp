// The practice screen against the sample server: where a run starts (the
// saved position, "do/latestNo", the count, clamping, a slow saved
// position), paging by ten with the fetch five ahead, the modes, the pages
// shown for open and answered questions, and the position saved on leaving.
#include "practice/drill/YVXingCeLianXiDetailViewController.h"

#include <gtest/gtest.h>

#include "records/YVKaoDianJiangJieDetailViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/Window.h"
#include "practice/drill/YVPracticeKeptAnswers.h"
#include "questions/pages/YVDaTiNoAnswerView.h"
#include "questions/pages/YVXuanXiangView.h"
#include "questions/records/YVXingCeDetail.h"
#include "tests/support/ServerAccessTest.h"

namespace {

using qd::test::SampleReply;

// 数量关系: 52 questions in the sample bank, six pages of ten.
constexpr const char* kCategory = "20";
constexpr long kCount = 52;

SampleReply savedPosition(long long index) { return SampleReply::withBody(fnd::Dictionary{{"data", index}}); }
SampleReply accepted() { return SampleReply::withBody(fnd::Dictionary{}); }

class YVXingCeLianXiDetailViewControllerTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        errorRoad->handBack = true;  // refusals come back to the caller, as the error-code handler does
        navigation = std::make_shared<ui::NavigationController>();
        navigation->setViewControllers({std::make_shared<ui::ViewController>()}, false);
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }

    void logIn() {
        auto login = post("up5/user/login", fnd::Dictionary{{"uName", "13800138000"}, {"password", "123456"}});
        ASSERT_TRUE(login->succeeded);
        const fnd::Value& token = login->reply["data"]["userToken"];
        fnd::UserDefaults::standard().setObject(fnd::json::write(token).value_or(""), "UserLoginTokenKey");
    }

    using Setup = std::function<void(YVXingCeLianXiDetailViewController&)>;
    std::shared_ptr<YVXingCeLianXiDetailViewController> open(long count = kCount, const Setup& setup = {}) {
        auto screen = std::make_shared<YVXingCeLianXiDetailViewController>();
        screen->setCategoryIds(fnd::Value::array({kCategory}));
        screen->setCategoryId(kCategory);
        screen->setCategoryName("数量关系");
        screen->setQuestionCount(count);
        if (setup) setup(*screen);
        navigation->pushViewController(screen, false);
        advance(1);
        return screen;
    }

    // Waits until the page load that starts the run has answered.
    bool started(const YVXingCeLianXiDetailViewController& screen) {
        return waitFor([&] { return screen.slots.isLoaded(screen.currentIndexRow); });
    }

    std::size_t requestsOf(const char* path) { return server().requests(path).count(); }
    fnd::Value pageAsked(std::size_t i, const char* path = "question/practice") {
        return server().requests(path).at(i)["data"]["page"];
    }

    template <class Page>
    std::shared_ptr<Page> pageShown(YVXingCeLianXiDetailViewController& screen, long index) {
        auto scroll = screen.pager()->scrollViewOfPage(index);
        if (!scroll) return nullptr;
        for (const auto& view : scroll->subviews())
            if (auto page = std::dynamic_pointer_cast<Page>(view)) return page;
        return nullptr;
    }

    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(YVXingCeLianXiDetailViewControllerTest, TheRunStartsAtTheSavedPositionOnlyWhenThereIsAnEarlierRun) {
    struct Case {
        const char* name;
        std::optional<SampleReply> saved;   // nothing: the server's own (-1, nobody logged in)
        std::optional<SampleReply> latest;  // nothing: the server's own (no earlier answers: refused)
        long given;                         // the opener's count (0: asked)
        long start, page;
    } cases[] = {
        {"nothing saved", std::nullopt, accepted(), kCount, 0, 1},
        {"saved and practised before", savedPosition(23), accepted(), kCount, 23, 3},
        {"saved but never practised", savedPosition(23), std::nullopt, kCount, 0, 1},
        {"saved position unreachable", ServerAccessTest::serverDown(), accepted(), kCount, 0, 1},
        {"no count from the opener", savedPosition(23), accepted(), 0, 23, 3},
        {"the category shrank below the position", savedPosition(60), accepted(), kCount, kCount - 1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().reset();
        if (c.saved) server().setNextReply("ph/getPracticeIndex", *c.saved);
        if (c.latest) server().setNextReply("do/latestNo", *c.latest);
        auto screen = open(c.given);
        ASSERT_TRUE(started(*screen));
        EXPECT_EQ(screen->questionCount, kCount);
        EXPECT_EQ(screen->slots.count(), kCount);
        EXPECT_EQ(screen->currentIndexRow, c.start);
        ASSERT_EQ(requestsOf("question/practice"), 1u);
        EXPECT_EQ(pageAsked(0), fnd::Value(c.page));
        EXPECT_EQ(server().requests("question/practice").at(0)["data"]["size"], fnd::Value("10"));
        EXPECT_EQ(requestsOf("category/questionCount"), c.given == 0 ? 1u : 0u);
        drainMainQueue();
        EXPECT_EQ(screen->pager()->currentPage(), c.start);
        EXPECT_FALSE(ui::StatusHUD::isVisible());
        navigation->popViewControllerAnimated(false);
        advance(1);
    }
}

// The saved position answers slowly; "do/latestNo" would answer at once.
// Asked together, its reply would be read before the position it keeps: it
// must be asked only once the saved position has answered.
TEST_F(YVXingCeLianXiDetailViewControllerTest, TheLatestNumberWaitsForTheSavedPosition) {
    SampleReply slow = savedPosition(17);
    slow.delay = 0.5;
    server().setNextReply("ph/getPracticeIndex", slow);
    server().setNextReply("do/latestNo", accepted());
    auto screen = open();
    ASSERT_TRUE(started(*screen));
    EXPECT_EQ(screen->currentIndexRow, 17);
    EXPECT_EQ(pageAsked(0), fnd::Value(2));
    fnd::Value saved = server().requests("ph/getPracticeIndex").at(0);
    fnd::Value latest = server().requests("do/latestNo").at(0);
    EXPECT_GE(latest["receivedAt"].doubleValue(), saved["answeredAt"].doubleValue())
        << "the latest number was asked while the saved position was on its way";
}

// Without a count the saved position was never shown, so leaving keeps it.
TEST_F(YVXingCeLianXiDetailViewControllerTest, ACategoryWithoutQuestionsOrWithoutACountShowsANoteAndNoPages) {
    struct Case {
        const char* name;
        SampleReply count;
        const char* note;
        std::size_t positionsSaved;
    } cases[] = {
        {"empty",
         SampleReply::withBody(fnd::Dictionary{{"data", fnd::Value::array({fnd::Dictionary{{"questionCount", 0}}})}}),
         "这个考点还没有题目", 1},
        {"refused", SampleReply::withBody(fnd::Dictionary{{"respCode", "2002"}, {"respDesc", "参数错误"}}),
         "题目加载失败", 0},
        {"unreachable", ServerAccessTest::serverDown(), "题目加载失败", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().reset();
        server().setNextReply("category/questionCount", c.count);
        auto screen = open(0);
        ASSERT_TRUE(waitFor([&] { return !screen->emptyLabel()->isHidden(); }));
        EXPECT_EQ(screen->emptyLabel()->text(), c.note);
        EXPECT_EQ(screen->slots.count(), 0);
        EXPECT_EQ(screen->pager()->numberOfPages(), 0);
        EXPECT_EQ(requestsOf("question/practice"), 0u);
        EXPECT_FALSE(screen->questionOnScreen()) << "the question actions find nothing to act on";
        navigation->popViewControllerAnimated(false);
        advance(1);
        waitFor([&] { return requestsOf("ph/updatePracticeIndex") > 0; }, 1);
        EXPECT_EQ(requestsOf("ph/updatePracticeIndex"), c.positionsSaved);
    }
}

// A page of questions that does not come (a refusal, a server error, a body
// that is empty, cut or no reply, "data" of another kind or a huge text, a
// list without the question shown) says so where the question would be,
// with "重新加载", which asks for the page again and shows its questions.
TEST_F(YVXingCeLianXiDetailViewControllerTest, AFailedPageSaysWhyAndOffersToLoadItAgain) {
    auto raw = [](int status, std::string body) {
        SampleReply reply;
        reply.status = status;
        reply.raw = std::move(body);
        return reply;
    };
    auto data = [](fnd::Value value) { return SampleReply::withBody(fnd::Dictionary{{"data", std::move(value)}}); };
    std::string huge;
    for (int i = 0; i < 2 * 1024 * 1024 / 3; ++i) huge += "题";
    struct Case {
        const char* name;
        SampleReply reply;
        const char* shown;
    } cases[] = {
        {"refused", SampleReply::withBody(fnd::Dictionary{{"respCode", "2002"}, {"respDesc", "服务器繁忙"}}),
         "服务器繁忙"},
        {"refused without a text", SampleReply::withBody(fnd::Dictionary{{"respCode", "2002"}, {"respDesc", ""}}),
         "题目加载失败"},
        {"server error", ServerAccessTest::serverDown(), "题目加载失败"},
        {"empty body", raw(200, ""), "题目加载失败"},
        {"cut body", raw(200, R"({"respCode": "000", "data": [{"questionId": 20)"), "题目加载失败"},
        {"data of another kind", data(fnd::Dictionary{{"questionId", 2001}}), "题目加载失败"},
        {"huge text", data(huge), "题目加载失败"},
        {"no question", data(fnd::Value::array({})), "题目加载失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().reset();
        server().setNextReply("question/practice", c.reply);
        auto screen = open();
        ASSERT_TRUE(waitFor([&] { return !screen->failureView()->isHidden(); }));
        EXPECT_EQ(screen->emptyLabel()->text(), c.shown);
        EXPECT_FALSE(screen->failureView()->retryButton()->isHidden());
        EXPECT_FALSE(screen->slots.isLoaded(0));
        advance(1);
        EXPECT_FALSE(ui::StatusHUD::isVisible()) << "no loading text left up";

        ASSERT_TRUE(ui::Driver().tapIdentifier(YVLoadFailureView::kRetryIdentifier));
        advance(0.5);
        ASSERT_TRUE(started(*screen));
        drainMainQueue();
        EXPECT_TRUE(screen->failureView()->isHidden());
        EXPECT_EQ(requestsOf("question/practice"), 2u);
        EXPECT_EQ(pageAsked(1), fnd::Value(1));
        EXPECT_TRUE(pageShown<YVXuanXiangView>(*screen, 0));
        navigation->popViewControllerAnimated(false);
        advance(1);
    }
}

// Without a count there is nothing to page through: "重新加载" starts the run again.
TEST_F(YVXingCeLianXiDetailViewControllerTest, AFailedCountOffersToStartAgain) {
    server().setNextReply("category/questionCount", ServerAccessTest::serverDown());
    auto screen = open(0);
    ASSERT_TRUE(waitFor([&] { return !screen->failureView()->isHidden(); }));
    EXPECT_EQ(screen->emptyLabel()->text(), "题目加载失败");
    ASSERT_TRUE(ui::Driver().tapIdentifier(YVLoadFailureView::kRetryIdentifier));
    advance(0.5);
    ASSERT_TRUE(started(*screen));
    EXPECT_EQ(screen->slots.count(), kCount);
    EXPECT_EQ(requestsOf("category/questionCount"), 2u);
    EXPECT_TRUE(screen->failureView()->isHidden());
}

TEST_F(YVXingCeLianXiDetailViewControllerTest, SettlingLoadsAPageInFullOrFetchesTheOneFiveAheadOnce) {
    auto screen = open();
    ASSERT_TRUE(started(*screen));
    auto& pager = *screen->pager();
    advance(30);
    double startedAt = screen->runClock->startDate().since1970;
    EXPECT_EQ(screen->runClock->elapsed(), 30);

    // Slot 5: slot 10 is not loaded, so page 2 comes ahead, quietly.
    screen->questionPager_didSettleOnPage(pager, 5);
    EXPECT_EQ(screen->currentIndexRow, 5);
    EXPECT_FALSE(ui::StatusHUD::isVisible());
    ASSERT_TRUE(waitFor([&] { return screen->slots.isLoaded(19); }));
    EXPECT_EQ(pageAsked(1), fnd::Value(2));
    EXPECT_EQ(screen->runClock->startDate().since1970, startedAt) << "a page ahead restarts no clock";
    // Slot 7: slot 12 is loaded now; nothing is asked.
    screen->questionPager_didSettleOnPage(pager, 7);
    drainMainQueue();
    EXPECT_EQ(requestsOf("question/practice"), 2u);

    // Slot 33 is not loaded: its page in full, behind the loading box, and the clock starts again.
    screen->questionPager_didSettleOnPage(pager, 33);
    EXPECT_EQ(screen->currentPage, 4);
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "加载中");
    ASSERT_TRUE(waitFor([&] { return screen->slots.isLoaded(33); }));
    EXPECT_EQ(pageAsked(2), fnd::Value(4));
    EXPECT_FALSE(ui::StatusHUD::isVisible());
    EXPECT_EQ(screen->runClock->elapsed(), 0);
    EXPECT_FALSE(screen->slots.isLoaded(40));

    // The last page: a reply longer than the slots left fills only those.
    fnd::Array ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(fnd::Dictionary{{"questionId", std::to_string(9000 + i)}, {"funcType", "2"}});
    server().setNextReply("question/practice", SampleReply::withBody(fnd::Dictionary{{"data", ten}}));
    screen->jumpToSlot(50, false);
    ASSERT_TRUE(waitFor([&] { return screen->slots.isLoaded(51); }));
    EXPECT_EQ(screen->slots.count(), kCount);
    EXPECT_EQ(screen->slots.recordAt(51)->questionId, fnd::Value("9001"));
    EXPECT_EQ(pager.currentPage(), 50);
}

TEST_F(YVXingCeLianXiDetailViewControllerTest, AnAnsweredQuestionComesBackReadOnlyAndItsAnswerGoesToTheRun) {
    logIn();
    auto screen = open();
    ASSERT_TRUE(started(*screen));
    drainMainQueue();
    auto page = pageShown<YVXuanXiangView>(*screen, 0);
    ASSERT_TRUE(page);
    page->optionRows().at(1)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    // Kept the instant the tap is handled: a kill before the page marks the pick loses nothing.
    fnd::Value kept = YVPracticeKeptAnswers::recordsOf(kCategory);
    ASSERT_EQ(kept.count(), 1u);
    EXPECT_EQ(kept.at(0)["userChoice"], fnd::Value("1"));
    advance(0.3);
    ASSERT_EQ(screen->datiArray().count(), 1u);
    EXPECT_EQ(screen->datiArray().at(0)["userChoice"], fnd::Value("1"));
    EXPECT_EQ(screen->slots.recordAt(0)->userChoice, fnd::Value("1"));

    screen->jumpToSlot(3, false);
    screen->jumpToSlot(0, false);
    EXPECT_TRUE(pageShown<YVDaTiNoAnswerView>(*screen, 0));
    EXPECT_FALSE(pageShown<YVXuanXiangView>(*screen, 0));
}

// "讲解" in the navigation bar opens the lessons of the question's category;
// a screen opened from a lesson has none (the lessons are one screen back).
TEST_F(YVXingCeLianXiDetailViewControllerTest, TheLessonsButtonOpensTheLessonsOfTheQuestionsCategory) {
    auto screen = open();
    ASSERT_TRUE(started(*screen));
    ASSERT_TRUE(screen->seeBtn);
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), screen->seeBtn);
    EXPECT_EQ(screen->seeBtn->title, "讲解");
    screen->seeBtn->perform();
    advance(1);
    auto lessons = std::dynamic_pointer_cast<YVKaoDianJiangJieDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(lessons);
    fnd::Value expected = fnd::Value::array({screen->slots.recordAt(0)->categoryIds.at(0)});
    EXPECT_EQ(lessons->categoryIds, expected);

    auto fromLesson = open(kCount, [](YVXingCeLianXiDetailViewController& s) { s.setIsFromJiangjie(true); });
    EXPECT_FALSE(fromLesson->seeBtn);
    EXPECT_FALSE(fromLesson->navigationItem()->rightBarButtonItem());
}

TEST_F(YVXingCeLianXiDetailViewControllerTest, TheWrongQuestionBookOpensAtItsFirstQuestionAndKeepsNoAnswers) {
    logIn();
    server().setNextReply(
        "question/getWrong",
        SampleReply::withBody(fnd::Dictionary{
            {"data", fnd::Value::array({fnd::Dictionary{{"questionId", "2001"}, {"funcType", "2"}}})}}));
    auto screen = open(1, [](YVXingCeLianXiDetailViewController& s) { s.setIsFromCuoTiBen(true); });
    ASSERT_TRUE(started(*screen));
    EXPECT_EQ(requestsOf("question/getWrong"), 1u);
    EXPECT_EQ(pageAsked(0, "question/getWrong"), fnd::Value(1));
    EXPECT_EQ(requestsOf("question/practice"), 0u);
    EXPECT_EQ(requestsOf("do/latestNo"), 0u);
    EXPECT_TRUE(screen->isFromCuoTiBen());
    EXPECT_FALSE(screen->run());
    EXPECT_EQ(screen->currentIndexRow, 0);

    // Leaving pops at once; nothing was answered to send, and the book's slot is
    // no position in the category's practice, so none is saved.
    screen->back();
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    drainMainQueue();
    EXPECT_EQ(requestsOf("do/practice"), 0u);
    EXPECT_EQ(requestsOf("ph/updatePracticeIndex"), 0u);
    EXPECT_EQ(requestsOf("ph/getPracticeIndex"), 0u);
}

// The wrong-question book as "question/getWrong" gives 2001, 2002 and 2003.
fnd::Value wrongBookPage() {
    fnd::Array wrong;
    for (const char* id : {"2001", "2002", "2003"})
        wrong.push_back(fnd::Dictionary{{"questionId", id}, {"funcType", "2"}});
    return fnd::Value(fnd::Dictionary{{"data", wrong}});
}

TEST_F(YVXingCeLianXiDetailViewControllerTest, AQuestionLeavingTheWrongQuestionBookLeavesThePagesToo) {
    logIn();
    server().setNextReply("question/getWrong", SampleReply::withBody(wrongBookPage()));
    auto screen = open(3, [](YVXingCeLianXiDetailViewController& s) { s.setIsFromCuoTiBen(true); });
    ASSERT_TRUE(started(*screen));
    auto before = pageShown<YVXuanXiangView>(*screen, 0);
    ASSERT_TRUE(before);
    ASSERT_EQ(before->detail->questionId.integerValue(), 2001);

    // The toolbar's removal of the question shown: the slots that remain, in order.
    screen->replaceQuestionSlots({screen->slots.recordAt(1), screen->slots.recordAt(2)});
    screen->pager()->table()->layoutIfNeeded();
    advance(1);

    EXPECT_EQ(screen->pager()->table()->numberOfRowsInSection(0), 2);
    auto after = pageShown<YVXuanXiangView>(*screen, 0);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->detail->questionId.integerValue(), 2002)
        << "the removed question stays on screen while the toolbar acts on the next one";
}

// A page asked for before a removal renumbered the slots holds the old
// numbering: filled in, it would bring the removed question back.
TEST_F(YVXingCeLianXiDetailViewControllerTest, APageAskedForBeforeARemovalIsDroppedWhenItArrives) {
    logIn();
    server().setNextReply("question/getWrong", SampleReply::withBody(wrongBookPage()));
    auto screen = open(3, [](YVXingCeLianXiDetailViewController& s) { s.setIsFromCuoTiBen(true); });
    ASSERT_TRUE(started(*screen));
    SampleReply late = SampleReply::withBody(wrongBookPage());
    late.delay = 0.5;
    server().setNextReply("question/getWrong", late);
    screen->reloadQuestionList();
    ASSERT_TRUE(waitFor([&] { return requestsOf("question/getWrong") == 2; }));
    screen->replaceQuestionSlots({screen->slots.recordAt(1), screen->slots.recordAt(2)});
    ASSERT_TRUE(waitFor([&] { return !ui::StatusHUD::isVisible(); }));
    drainMainQueue();

    ASSERT_EQ(screen->slots.count(), 2);
    EXPECT_EQ(screen->slots.recordAt(0)->questionId.integerValue(), 2002);
    EXPECT_EQ(screen->slots.recordAt(1)->questionId.integerValue(), 2003);
}

TEST_F(YVXingCeLianXiDetailViewControllerTest, LeavingSavesThePositionShownAndAFailedSaveSaysSo) {
    logIn();
    server().setNextReply("do/latestNo", accepted());
    auto screen = open(kCount, [](YVXingCeLianXiDetailViewController& s) { s.setIsFromJiangjie(true); });
    ASSERT_TRUE(started(*screen));
    screen->jumpToSlot(13, false);
    ASSERT_TRUE(waitFor([&] { return screen->slots.isLoaded(13); }));
    screen->back();
    ASSERT_TRUE(waitFor([&] { return requestsOf("ph/updatePracticeIndex") == 1; }));
    fnd::Value saved = server().requests("ph/updatePracticeIndex").at(0)["data"];
    EXPECT_EQ(saved["categoryId"], fnd::Value(kCategory));
    EXPECT_EQ(saved["index"], fnd::Value(13));
    EXPECT_FALSE(screen->runClock->isRunning());

    // The next visit starts there.
    server().setNextReply("do/latestNo", accepted());
    auto again = open();
    ASSERT_TRUE(started(*again));
    EXPECT_EQ(again->currentIndexRow, 13);

    server().setNextReply("ph/updatePracticeIndex", ServerAccessTest::serverDown());
    again->back();
    ASSERT_TRUE(waitFor([] { return ui::StatusHUD::currentStatus() == "上传失败！"; }));
}

// Leaving before the start is known keeps the saved position as it was.
TEST_F(YVXingCeLianXiDetailViewControllerTest, LeavingWhileTheStartIsAskedSavesNothing) {
    SampleReply slow = savedPosition(30);
    slow.delay = 1;
    server().setNextReply("ph/getPracticeIndex", slow);
    auto screen = open();
    screen->back();
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    waitFor([] { return false; }, 1.5);
    EXPECT_EQ(requestsOf("ph/updatePracticeIndex"), 0u);
}

TEST_F(YVXingCeLianXiDetailViewControllerTest, OneQuestionReadAgainTakesItsNoteAndFavourite) {
    auto screen = open();
    ASSERT_TRUE(started(*screen));
    fnd::Value id = screen->slots.recordAt(2)->questionId;
    fnd::Dictionary fresh{{"questionId", id},
                          {"note", fnd::Dictionary{{"id", "77"}, {"note", "注意“截至”与“截止”"}}},
                          {"remember", fnd::Dictionary{{"id", "5"}}}};
    server().setNextReply("question/getOne", SampleReply::withBody(fnd::Dictionary{{"data", fresh}}));
    screen->loadOneQuestion(id.stringValue());
    ASSERT_TRUE(waitFor([&] { return !screen->slots.recordAt(2)->note1->note.isNil(); }));
    EXPECT_EQ(screen->slots.recordAt(2)->note1->note, fnd::Value("注意“截至”与“截止”"));
    EXPECT_EQ(screen->slots.recordAt(2)->remember->id1.integerValue(), 5);
    EXPECT_TRUE(screen->slots.recordAt(3)->note1->note.isNil());
}

}  // namespace
