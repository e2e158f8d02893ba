// The exam hall over the sample server's own papers, as a candidate meets
// it: the quiz's first question answered, the figure question with its
// picture options and a stem picture zoomed, the full paper's multiple
// choice. With QD_RENDER_SNAPSHOTS=<folder> the screens are left there to
// look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "mocks/hall/QXOnlineMockExamCell.h"
#include "mocks/hall/QXOnlineMockHallViewController.h"
#include "platform/render/Snapshot.h"
#include "tests/mocks/MockServerTest.h"

namespace qd::test {
namespace {

constexpr long long kQuiz = 41019;       // 随堂小测·行测五大模块速练（5分钟）: ten questions
constexpr long long kFullPaper = 41018;  // 2027国考行测全真模考（第二期）: 135 questions

class ExamHallWalkThroughTest : public MockServerTest {
protected:
    void SetUp() override {
        MockServerTest::SetUp();
        // A fatal failure in the base setup ends SetUp here, so no login or exam lengths are
        // attempted without a server.
        if (HasFatalFailure()) return;
        logIn();
        // Both papers get their exam length before any test enters either, so each test can start
        // with either paper.
        giveExamLength(kQuiz, 300);
        giveExamLength(kFullPaper, 7200);
        hall = std::make_shared<QXOnlineMockHallViewController>();
    }

    // Asks the proxy for the paper and runs the loop until the callback has stored it. It then
    // gives the controller its title and paper and pushes it animated. The one-second step lets
    // the push finish before a test looks at the pages.
    void enter(long long subject, const std::string& title) {
        QXOnlineMockExaminationDatasModelPtr paper;
        bool done = false;
        mocksHall()->requestDataArrayModelWithSubjectId(subject, [&](const QXOnlineMockExaminationDatasModelPtr& got) {
            paper = got;
            done = true;
        });
        ASSERT_TRUE(runUntil([&] { return done; }));
        // An empty reply fails the test here rather than pushing a hall with no paper.
        ASSERT_TRUE(paper);
        hall->title = title;
        hall->setMHolderModel(paper);
        navigation()->pushViewController(hall, true);
        driver.step(1);
    }
    // The member `hall` hides the base's static hall(), so the proxy is reached through the
    // qualified name under another one.
    static std::shared_ptr<QXMocksExamHallProxy> mocksHall() { return MockServerTest::hall(); }

    // Each page is 320 points along the pager's offset, so the offset divided by 320 gives the
    // question index: 2240 gives 7, the eighth question. The division truncates, so an offset
    // between pages picks the earlier one. Returns null while that cell is not loaded.
    std::shared_ptr<QXBaseExamView> pageOnScreen() {
        auto table = hall->tableView();
        auto cell = hall->cellForQuestion(static_cast<long>(table->contentOffset().y / 320));
        return cell ? cell->scrollView() : nullptr;
    }
    // A right-to-left drag of 220 points in 5 steps of 0.01 seconds makes a quick flick. The
    // one-second step lets its glide settle on the next page.
    void swipeForward() {
        driver.drag({280, 300}, {60, 300}, 5, 0.01);
        driver.step(1);
    }
    void snapshot(const std::string& name) {
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS"))
            render::Snapshot::writeScreen(std::filesystem::path(folder) / ("hall-" + name + ".png"));
    }
    // True once the options have switched from text to pictures and all four picture datas are
    // there. False if runUntil gives up first.
    bool picturesArrived(const QXBaseExamView& page) {
        return runUntil([&] {
            auto options = page.optionsView();
            return options && !options->isPureTextContent && options->imageVDataArray.size() == 4;
        });
    }

    // The controller under test, made anew by each SetUp.
    std::shared_ptr<QXOnlineMockHallViewController> hall;
};

TEST_F(ExamHallWalkThroughTest, TheQuizReadsLikeAnExamPaperAndItsFigureZooms) {
    enter(kQuiz, "随堂小测·行测五大模块速练（5分钟）");
    auto first = pageOnScreen();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->mViewModel->mQuestionString.starts_with("1/10 [单选题]"));
    EXPECT_FALSE(first->headerLabel()->text().empty()) << "the part's header";
    ASSERT_TRUE(driver.tapIdentifier("examOption.1"));
    EXPECT_EQ(first->getResultAnswers(), "1");
    driver.step(0.5);
    snapshot("single-choice");

    // Six pages on from the first question is question 7, the figure question the next check
    // expects.
    for (int i = 0; i < 6; ++i) swipeForward();
    auto figure = pageOnScreen();
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->mViewModel->mQuestionString.starts_with("7/10 [单选题]"));
    ASSERT_TRUE(picturesArrived(*figure));
    // The snapshot and the zoom tap both need the first stem picture drawn, not just its slot laid
    // out.
    ASSERT_TRUE(runUntil([&] {
        auto pictures = figure->picturesView();
        auto slot = pictures ? std::dynamic_pointer_cast<ui::ImageView>(pictures->subviews().at(0)) : nullptr;
        return slot && slot->image();
    }));
    driver.step(0.5);
    snapshot("figure");
    ASSERT_TRUE(driver.tapIdentifier("examOption.2"));
    EXPECT_EQ(figure->getResultAnswers(), "2");

    // The tap lands on the picture itself (its slot's empty rest opens nothing).
    ASSERT_TRUE(driver.tap(figure->picturesView()->subviews().at(0)));
    // The zoomed picture is found by its accessibility identifier. A tap on it takes it away
    // again, as the last check shows.
    auto zoom = driver.viewOnScreenWithAccessibilityIdentifier("QXExamScaleImageView");
    ASSERT_TRUE(zoom);
    driver.step(0.5);
    snapshot("zoom");
    ASSERT_TRUE(driver.tap(zoom));
    EXPECT_FALSE(driver.viewOnScreenWithAccessibilityIdentifier("QXExamScaleImageView"));
}

TEST_F(ExamHallWalkThroughTest, TheFullPapersMultipleChoiceTakesTwoOptions) {
    enter(kFullPaper, "2027国考行测全真模考（第二期）");
    // Question indexes start at 0, so 13 is the page headed "14/135".
    hall->scrollToQuestion(13, true);
    driver.step(1);
    auto page = pageOnScreen();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->mViewModel->mQuestionString.starts_with("14/135 [多选题]"));
    ASSERT_TRUE(driver.tapIdentifier("examOption.0"));
    ASSERT_TRUE(driver.tapIdentifier("examOption.2"));
    // Both picks stand in the answer, joined by "|".
    EXPECT_EQ(page->getResultAnswers(), "0|2");
    driver.step(0.5);
    snapshot("multiple-choice");

    // Index 120 is question 121. Here the picture row may have no subviews yet, so emptiness is
    // checked before at(0).
    hall->scrollToQuestion(120, true);
    driver.step(1);
    auto chart = pageOnScreen();
    ASSERT_TRUE(chart);
    ASSERT_TRUE(runUntil([&] {
        auto pictures = chart->picturesView();
        auto slot = pictures && !pictures->subviews().empty()
                        ? std::dynamic_pointer_cast<ui::ImageView>(pictures->subviews().at(0))
                        : nullptr;
        return slot && slot->image();
    }));
    driver.step(0.5);
    snapshot("chart");
}

}  // namespace
}  // namespace qd::test
