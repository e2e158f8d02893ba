// The answer cards of "Main" presented over a timed screen: tiles marked from
// the saved-paper store, the jump to a question, the hand-in asked of the
// screen once it is on top again, and the paper card's parts (folding, their
// counts, ranges the server got wrong, an empty paper).
#include <gtest/gtest.h>

#include "platform/render/Snapshot.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "questions/pages/YVSavedAnswers.h"
#include "practice/timed/YVDaTiKaViewController.h"
#include "practice/timed/YVDaTiKa_ceshiViewController.h"
#include "tests/support/TestEnvironment.h"

namespace {

// The timed screen beneath a card: records what the card asks of it.
class TimedScreen : public ui::ViewController, public YVAnswerCardHost {
public:
    // Rows arrive zero-based: tapping tile 7 records row 6.
    void scrollViewToRow(long row) override { rows.push_back(row); }
    // Tells whether the card was still presented over this screen when hand-in was asked, so a
    // case can check the card closed first.
    void readyJiaojuan() override { handIns.push_back(presentedViewController() == nullptr ? "on top" : "covered"); }
    std::vector<long> rows;
    std::vector<std::string> handIns;
};

// Each case starts with a TimedScreen as the root of a navigation stack in a key window; cards are
// presented modally over that screen.
class AnswerCardTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        screen = std::make_shared<TimedScreen>();
        navigation = ui::NavigationController::withRootViewController(screen);
        window = std::make_shared<ui::Window>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        driver.settle();
    }

    // Question n, counting from 1, gets id 9000+n, so tile n stands for id 9000+n. For example,
    // answer(…, 9012) marks tile 12.
    static std::vector<YVXingCeDetailPtr> questions(int count) {
        std::vector<YVXingCeDetailPtr> list;
        for (int i = 1; i <= count; ++i)
            list.push_back(YVXingCeDetail::withDict(fnd::Value(fnd::Dictionary{{"questionId", 9000 + i}})));
        return list;
    }

    // Saves one answer for questionId under subject in the saved-paper store, which the cards read
    // when they build or rebuild their tiles.
    static void answer(const fnd::Value& subject, long long questionId) {
        YVSavedAnswers::write(subject,
                              fnd::Value(fnd::Dictionary{
                                  {"questionId", questionId}, {"userChoice", "0"}, {"isRight", 1}, {"doTime", 3}}));
    }

    // Takes the scene's navigation controller from "Main" and uses its first controller as the
    // card. handOver fills the card before the whole navigation is presented over the screen.
    // Returns null, after a failed expectation, if either cast fails.
    template <class Card>
    std::shared_ptr<Card> present(const std::string& navigationScene, const std::function<void(Card&)>& handOver) {
        auto cardNavigation = std::dynamic_pointer_cast<ui::NavigationController>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(navigationScene));
        EXPECT_TRUE(cardNavigation);
        if (!cardNavigation) return nullptr;
        auto card = std::dynamic_pointer_cast<Card>(cardNavigation->viewControllers().front());
        EXPECT_TRUE(card);
        if (!card) return nullptr;
        handOver(*card);
        screen->presentViewController(cardNavigation, true);
        driver.settle();
        return card;
    }

    // The subject is the string "77"; the first case saves answers under both the number and the
    // string.
    std::shared_ptr<YVDaTiKa_ceshiViewController> presentTestCard(int count) {
        return present<YVDaTiKa_ceshiViewController>("YVDaTiKa_ceshiNavigation", [&](auto& card) {
            card.setData(questions(count));
            card.setSubjectId(fnd::Value("77"));
            card.setXingceVC(screen);
        });
    }

    // The paper card gets subject 501 and its parts as an array of dictionaries built by part().
    std::shared_ptr<YVDaTiKaViewController> presentPaperCard(int count, fnd::Value parts) {
        return present<YVDaTiKaViewController>("YVDaTiKaNavigation", [&](auto& card) {
            card.setData(questions(count));
            card.setSubjectId(fnd::Value(501));
            card.setCateGoryArray(parts);
            card.setKaoshiDetail(screen);
        });
    }

    // begin and end are 1-based question numbers, both inclusive; the header text uses partName
    // and categoryName.
    static fnd::Value part(long begin, long end, const char* name, const char* category) {
        return fnd::Value(
            fnd::Dictionary{{"beginNo", begin}, {"endNo", end}, {"partName", name}, {"categoryName", category}});
    }

    // Looks up "tile" plus the 1-based question number. The result is null when no such tile is on
    // screen, e.g. inside a folded part or past the last question.
    std::shared_ptr<YVAnswerTile> tile(long number) {
        return std::dynamic_pointer_cast<YVAnswerTile>(
            driver.viewWithAccessibilityIdentifier("tile" + std::to_string(number)));
    }

    void snapshot(const std::string& name) {
        // Writes a PNG of the screen only when QD_RENDER_SNAPSHOTS names a folder; otherwise it
        // does nothing.
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS"))
            render::Snapshot::writeScreen(std::filesystem::path(folder) / (name + ".png"));
    }

    std::shared_ptr<TimedScreen> screen;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_F(AnswerCardTest, TheTestCardMarksTheSavedAnswersOfItsSubjectOnly) {
    // Subject ids match across types: 77 and "77" both count for the card's "77", while 78 does
    // not.
    answer(fnd::Value(77), 9002);
    answer(fnd::Value("77"), 9012);
    answer(fnd::Value(78), 9003);  // another unfinished test
    auto card = presentTestCard(12);
    ASSERT_TRUE(card);
    snapshot("answer-card-test");
    EXPECT_EQ(card->title, "答题卡");
    ASSERT_EQ(card->tiles().size(), 12u);
    // The numbers fit 64-point tiles, five to a row: index 6 is row 1, column 1, so it sits at
    // (64, 64).
    EXPECT_EQ(card->tiles()[6]->frame(), (ui::Rect{64, 64, 64, 64}));
    std::vector<long> answered;
    for (const auto& t : card->tiles())
        if (t->img->image() == ui::Image::imageNamed(YVAnswerTile::imageName(YVAnswerTile::State::Answered)))
            answered.push_back(t->tag);
    // Tags are the 1-based question numbers, so ids 9002 and 9012 give tags 2 and 12.
    EXPECT_EQ(answered, (std::vector<long>{2, 12}));
    // 12 tiles at five per row make three rows: 3 × 64 = 192.
    EXPECT_EQ(card->bgScrollView.lock()->contentSize().height, 192);
    EXPECT_TRUE(driver.viewWithAccessibilityIdentifier("cardBack"));
}

TEST_F(AnswerCardTest, ATileMovesTheScreenToItsQuestionAndTheCardCloses) {
    auto card = presentTestCard(12);
    ASSERT_TRUE(card);
    ASSERT_TRUE(driver.tap(tile(7)));
    driver.settle();
    // Tile 7 asks for zero-based row 6, and the card dismisses itself.
    EXPECT_EQ(screen->rows, (std::vector<long>{6}));
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_FALSE(driver.viewWithAccessibilityIdentifier("cardBack"));
}

TEST_F(AnswerCardTest, TheHandInButtonClosesTheCardAndAsksTheScreenOnceItIsOnTop) {
    auto card = presentTestCard(3);
    ASSERT_TRUE(card);
    ASSERT_TRUE(driver.tapIdentifier("cardHandIn"));
    driver.settle();
    // "on top" proves the card was dismissed before readyJiaojuan reached the screen.
    EXPECT_EQ(screen->handIns, (std::vector<std::string>{"on top"}));
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_TRUE(screen->rows.empty());
}

TEST_F(AnswerCardTest, TheBackButtonOnlyClosesTheCard) {
    ASSERT_TRUE(presentTestCard(3));
    ASSERT_TRUE(driver.tapIdentifier("cardBack"));
    driver.settle();
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_TRUE(screen->rows.empty());
    EXPECT_TRUE(screen->handIns.empty());
}

// The store holds 9011, 9013 and 9002 under subject 501, and 9012 only under 502. Part one (1–10)
// therefore counts 9002, giving 1/10. Part two (11–20) counts 9011 and 9013, giving 2/10. Part
// three counts none, giving 0/1.
TEST_F(AnswerCardTest, ThePaperCardGroupsTheTilesByPartWithTheirAnsweredCounts) {
    answer(fnd::Value(501), 9011);
    answer(fnd::Value(501), 9013);
    answer(fnd::Value(501), 9002);
    answer(fnd::Value(502), 9012);
    auto card = presentPaperCard(
        21, fnd::Value::array({part(1, 10, "第一部分", "常识判断"), part(11, 20, "第二部分", "言语理解与表达"),
                               part(21, 21, "第三部分", "数量关系")}));
    ASSERT_TRUE(card);
    snapshot("answer-card-paper");
    auto table = card->table.lock();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(card->headerText(0), "第一部分 常识判断 (1/10)");
    EXPECT_EQ(card->headerText(1), "第二部分 言语理解与表达 (2/10)");
    EXPECT_EQ(card->headerText(2), "第三部分 数量关系 (0/1)");
    // Ten tiles at five per row make two rows of 64: 128.
    EXPECT_EQ(card->tableView_heightForRowAtIndexPath(table, ui::IndexPath(0, 1)), 128);
    auto eleven = tile(11);
    ASSERT_TRUE(eleven);
    EXPECT_EQ(eleven->img->image(), ui::Image::imageNamed("content_题号-已做.png"));
    EXPECT_EQ(tile(12)->img->image(), ui::Image::imageNamed("content_题号-未做.png"));
    // Tile 11 opens part two yet sits at (0, 0), so frames are laid out within each part's row,
    // not across the whole paper.
    EXPECT_EQ(eleven->frame(), (ui::Rect{0, 0, 64, 64}));

    ASSERT_TRUE(driver.tap(eleven));
    driver.settle();
    // Tile 11 asks for row 10, its zero-based position in the whole paper, not within its part.
    EXPECT_EQ(screen->rows, (std::vector<long>{10}));
    EXPECT_FALSE(screen->presentedViewController());
}

// Folding drops the part's row and its tiles. Unfolding reads the store again, so an answer saved
// while folded shows on reopen.
TEST_F(AnswerCardTest, APartFoldsAndUnfoldsWithFreshMarks) {
    auto card = presentPaperCard(
        10, fnd::Value::array({part(1, 5, "第一部分", "常识判断"), part(6, 10, "第二部分", "判断推理")}));
    ASSERT_TRUE(card);
    auto table = card->table.lock();
    // "part1" is the header of the first part, section 0.
    ASSERT_TRUE(driver.tapIdentifier("part1"));
    driver.settle();
    EXPECT_FALSE(card->isOpen(0));
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(tile(3));
    answer(fnd::Value(501), 9003);
    ASSERT_TRUE(driver.tapIdentifier("part1"));
    driver.settle();
    EXPECT_TRUE(card->isOpen(0));
    ASSERT_TRUE(tile(3));
    EXPECT_EQ(tile(3)->img->image(), ui::Image::imageNamed("content_题号-已做.png"));
}

// What a server may send wrong never reaches past the questions there are.
TEST_F(AnswerCardTest, ThePaperCardClampsPartsAndCopesWithManyPartsAndAnEmptyPaper) {
    // 120 one-question parts give one section each, every section holding one row.
    fnd::Array many;
    for (long i = 1; i <= 120; ++i) many.push_back(part(i, i, "部分", "题"));
    auto card = presentPaperCard(120, fnd::Value(many));
    ASSERT_TRUE(card);
    auto table = card->table.lock();
    EXPECT_EQ(table->numberOfSections(), 120);
    EXPECT_EQ(table->numberOfRowsInSection(119), 1);
    ASSERT_TRUE(driver.tapIdentifier("part1"));
    driver.settle();
    EXPECT_FALSE(card->isOpen(0));
    // back dismisses the card; settle lets it finish so the next card is presented over the screen
    // again.
    card->back();
    driver.settle();

    // With 8 questions, part 6–15 keeps only 6–8, giving 0/3. Part 30–40 lies wholly beyond,
    // giving 0/0, and no tile exists past 8.
    auto outside = presentPaperCard(
        8, fnd::Value::array({part(6, 15, "第一部分", "资料分析"), part(30, 40, "第二部分", "资料分析")}));
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->headerText(0), "第一部分 资料分析 (0/3)");
    EXPECT_EQ(outside->headerText(1), "第二部分 资料分析 (0/0)");
    EXPECT_TRUE(tile(8));
    EXPECT_FALSE(tile(9));
    outside->back();
    driver.settle();

    // With no questions, the part counts 0/0 and its row is 0 high.
    auto empty = presentPaperCard(0, fnd::Value::array({part(1, 10, "第一部分", "常识判断")}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->headerText(0), "第一部分 常识判断 (0/0)");
    EXPECT_EQ(empty->tableView_heightForRowAtIndexPath(empty->table.lock(), ui::IndexPath(0, 0)), 0);
    empty->back();
    driver.settle();
    auto emptyTest = presentTestCard(0);
    ASSERT_TRUE(emptyTest);
    EXPECT_TRUE(emptyTest->tiles().empty());
}

TEST_F(AnswerCardTest, TheCardIsAnAnalyticsPageWhileShown) {
    auto& analytics = services::AnalyticsService::shared();
    ASSERT_TRUE(presentTestCard(3));
    // The card is an open analytics page named "Exam_Card" only while presented; closing it with
    // back removes the page.
    EXPECT_EQ(analytics.openPages().count("Exam_Card"), 1u);
    ASSERT_TRUE(driver.tapIdentifier("cardBack"));
    driver.settle();
    EXPECT_EQ(analytics.openPages().count("Exam_Card"), 0u);
}

}  // namespace
