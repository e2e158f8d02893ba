// Requests of the question screens whose answer is dropped because the
// login session ended while it was out (the screen kept under the login
// that 重新登录 opens, another login stored meanwhile): each wait the request
// owned ends, nothing is said or shown in its place, nothing more is sent in
// its name, and what another screen shows meanwhile is left alone. Shown
// again under the next login, the practice screen reads what it had not.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/ServerRequest.h"
#include "platform/ui/StatusHUD.h"
#include "practice/timed/YVSavedProgress.h"
#include "questions/records/YVRemember.h"
#include "tests/questions/toolbar/ToolbarTest.h"
#include "tests/support/HeldReplies.h"

namespace {

using qd::test::SampleReply;
using HudKind = ui::StatusHUD::Kind;

// What the screen on top says while the dropped answer lands.
constexpr const char* kCoverStatus = "登录中...";

class EndedSessionWaitsTest : public qd::test::ToolbarTest {
protected:
    // The practice screen of 实词辨析 pushed, its start not waited for.
    std::shared_ptr<YVXingCeLianXiDetailViewController> pushPractice(bool wrongBook = false, long count = 0) {
        auto screen = std::make_shared<YVXingCeLianXiDetailViewController>();
        screen->setCategoryIds(fnd::Value::array({"1011"}));
        screen->setCategoryId("1011");
        screen->setCategoryName("实词辨析");
        screen->setQuestionCount(count);
        screen->setIsFromCuoTiBen(wrongBook);
        show(screen);
        return screen;
    }

    // Holds the path's next reply, runs `send` (which sends it), covers the
    // screens as the login that 重新登录 opens does and logs in anew, then
    // lets the reply go: its answer is an ended session's. Unless the
    // request owns a status of its own, the cover says something of its
    // own meanwhile.
    void endTheSessionWhileOut(const std::string& path, const std::function<void()>& send, bool ownsAStatus) {
        qd::test::holdNextReplies(server(), path, {SampleReply::slow(0)});
        const std::size_t before = requestCount(path);
        send();
        ASSERT_TRUE(serverReaches([&] { return requestCount(path) == before + 1; })) << path << " never went";
        cover = std::make_shared<ui::ViewController>();
        navigation->pushViewController(cover, false);
        driver.step(1);
        logIn();
        if (!ownsAStatus) ui::StatusHUD::showWithStatus(kCoverStatus, ui::StatusHUD::MaskType::None);
        const auto sentBefore = sentSoFar();
        ASSERT_EQ(qd::test::releaseHeld(server(), path), 1);
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        driver.step(0.5);
        EXPECT_EQ(sentSoFar(), sentBefore) << "sent on in the name of the dropped answer";
    }

    // The requests of the question screens the server has received so far, by path.
    std::map<std::string, std::size_t> sentSoFar() {
        std::map<std::string, std::size_t> counts;
        for (const char* path :
             {"ph/getPracticeIndex", "do/latestNo", "category/questionCount", "question/practice", "question/getWrong",
              "ph/updatePracticeIndex", "do/practice", "wrong/remove", "question/getOne", "remember/addOrCancelReme"})
            counts[path] = requestCount(path);
        return counts;
    }

    static bool showsNoFailure(const YVXingCeLianXiDetailViewController& screen) {
        return screen.failureView()->isHidden() && screen.emptyLabel()->text().empty();
    }

    std::shared_ptr<ui::ViewController> cover;
};

TEST_F(EndedSessionWaitsTest, AnAnswerDroppedWithItsSessionEndsItsWaitAndShowsNothing) {
    std::shared_ptr<YVXingCeLianXiDetailViewController> practice;
    std::shared_ptr<YVTimedDetailViewController> timed;
    const struct {
        const char* name;
        const char* path;
        // Opens what sends the request and sends it.
        std::function<void()> send;
        // The request put up a status of its own, to be taken down.
        bool ownsAStatus;
        // What the row's own wait and state are once the answer landed.
        std::function<void()> ended;
        // Shown again under the next login (nothing: nothing more to see).
        std::function<void()> shownAgain;
    } rows[] = {
        {"the practice's saved position", "ph/getPracticeIndex", [&] { practice = pushPractice(); }, false,
         [&] {
             EXPECT_TRUE(showsNoFailure(*practice));
             EXPECT_EQ(practice->slots.count(), 0);
         },
         [&] { EXPECT_TRUE(runUntil([&] { return practice->slots.isLoaded(practice->currentIndexRow); })); }},
        {"the practice's latest number", "do/latestNo", [&] { practice = pushPractice(); }, false,
         [&] { EXPECT_TRUE(showsNoFailure(*practice)); },
         [&] { EXPECT_TRUE(runUntil([&] { return practice->slots.isLoaded(practice->currentIndexRow); })); }},
        {"the practice's count", "category/questionCount", [&] { practice = pushPractice(); }, false,
         [&] {
             EXPECT_TRUE(showsNoFailure(*practice)) << practice->emptyLabel()->text();
             EXPECT_EQ(practice->slots.count(), 0);
         },
         [&] { EXPECT_TRUE(runUntil([&] { return practice->slots.isLoaded(practice->currentIndexRow); })); }},
        {"the practice's page", "question/practice", [&] { practice = pushPractice(); }, false,
         [&] {
             EXPECT_TRUE(showsNoFailure(*practice)) << practice->emptyLabel()->text();
             EXPECT_FALSE(practice->slots.isLoaded(practice->currentIndexRow));
         },
         [&] { EXPECT_TRUE(runUntil([&] { return practice->slots.isLoaded(practice->currentIndexRow); })); }},
        {"the position saved on leaving", "ph/updatePracticeIndex",
         [&] {
             practice = openPractice();
             navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
             driver.step(1);
         },
         false, [] {}, nullptr},
        {"the practice's answers posted on leaving", "do/practice",
         [&] {
             practice = openPractice();
             auto question = practice->slots.recordAt(0);
             practice->lianxiPlistFileWrite(fnd::Dictionary{{"categoryId", "1011"},
                                                            {"questionId", question->questionId},
                                                            {"userChoice", "0"},
                                                            {"isRight", 1},
                                                            {"doTime", 3}});
             practice->back();
         },
         false,
         [&] {
             EXPECT_FALSE(practice->run()->isLeaving()) << "the back button was left asking nothing";
             EXPECT_FALSE(practice->run()->isPosting());
             EXPECT_EQ(practice->run()->datiArray().count(), 1u) << "the answer is kept pending";
             EXPECT_EQ(navigation->viewControllers().size(), 3u) << "the screen was left";
         },
         nullptr},
        {"a removal from the wrong-question book", "wrong/remove",
         [&] {
             answerWrongly(2);
             practice = openPractice(true, 2);
             ASSERT_TRUE(driver.tap(practice->toolbar()->buttonFor("delete")));
         },
         false, [&] { EXPECT_EQ(practice->slots.count(), 2) << "removed without an answer"; }, nullptr},
        {"a timed test's question read again", "question/getOne",
         [&] {
             timed = openTimedTest();
             timed->loadOneQuestion(timed->data.front()->questionId.stringValue());
         },
         false, [] {}, nullptr},
        {"a paper's favourite under its 加载中...", "remember/addOrCancelReme",
         [&] {
             fnd::UserDefaults::standard().setObject("0", "ISEnableChooseCollectField");
             timed = openPaper();
             timed->actions()->favourite();
             EXPECT_EQ(status(), "加载中...");
         },
         true,
         [&] {
             EXPECT_FALSE(timed->actions()->favouriteInFlight());
             EXPECT_FALSE(YVQuestionActions::isFavourite(*timed->questionOnScreen()));
         },
         nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        endTheSessionWhileOut(row.path, row.send, row.ownsAStatus);
        if (HasFatalFailure()) return;
        if (row.ownsAStatus) {
            EXPECT_EQ(statusKind(), HudKind::None) << "its wait was left up: " << status();
        } else {
            EXPECT_EQ(statusKind(), HudKind::Status) << "another screen's status was taken down";
            EXPECT_EQ(status(), kCoverStatus);
        }
        EXPECT_FALSE(driver.hasAlert());
        EXPECT_EQ(top(), cover) << "it went somewhere";
        row.ended();
        ui::StatusHUD::dismiss();
        navigation->popViewControllerAnimated(false);
        driver.step(1);
        if (row.shownAgain) row.shownAgain();
        if (timed) YVSavedProgress(timed->subjectId).clear();
        ASSERT_TRUE(runUntil(networkIdle));
        practice.reset();
        timed.reset();
    }
}

}  // namespace
