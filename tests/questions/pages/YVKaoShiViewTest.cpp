// The timed page: every tap handed at once to its answer sink (here the
// saved-paper store, and a sink that records what it is given), the
// single-choice move on after 0.2 s, the choice restored from the sink (and
// added to, not replaced), the caption and the counter.
#include "questions/pages/YVKaoShiView.h"

#include <gtest/gtest.h>

#include "core/YVPlistFileManager.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Window.h"
#include "questions/pages/YVSavedAnswers.h"
#include "questions/pages/YVSavedPaperSink.h"
#include "tests/questions/pages/QuestionPageFixture.h"

namespace {

using qd::test::QuestionPageTest;
using S = YVOptionState;

// The screen behind the page: counts the requests to move on.
class CountingHost : public YVKaoShiViewDelegate {
public:
    // The page calls this each time a single choice asks to move on to the next question.
    void next() override { ++nexts; }
    int nexts = 0;
};

class YVKaoShiViewTest : public QuestionPageTest {
protected:
    // Delegate, scroll view, sink, caption and pause are all set before setValueForYVKaoShiView.
    // That call already asks the sink for the kept choice and sets the rows' touch state. The
    // numbers 20 and 3 make the count and the question number, so the header reads "3/20".
    std::shared_ptr<YVKaoShiView> fill(const YVXingCeDetailPtr& question, std::string caption = {},
                                       bool paused = false) {
        auto page = std::make_shared<YVKaoShiView>(ui::Rect{0, 0, 320, 5000});
        scroll->addSubview(page);
        page->delegate = host;
        page->scrollView = scroll;
        page->answerSink = sink;
        page->cateGoryName = std::move(caption);
        page->isPause = paused;
        page->setValueForYVKaoShiView(question, 20, 3);
        return page;
    }

    static void tap(const YVKaoShiView& page, std::size_t option) {
        // The row's action is fired directly, without hit testing; at() throws for an option the
        // page doesn't have.
        page.optionRows().at(option)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    }

    // The saved entry of the fixture's question under the page's subject.
    static fnd::Value saved() { return YVSavedAnswers::entryFor(fnd::Value(88), fnd::Value(7001)); }

    std::shared_ptr<ui::ScrollView> scroll = scrollView();
    std::shared_ptr<CountingHost> host = std::make_shared<CountingHost>();
    // The store is keyed by the text "88", while saved() looks up the number 88; both find one
    // entry because ids match by integer value.
    std::shared_ptr<AnswerSink> sink = YVSavedPaperSink::forSubject(fnd::Value("88"));
};

// A sink that keeps every pick it is given and one kept choice.
class RecordingSink : public AnswerSink {
public:
    // The call is logged even though the method is const, which is why asked is mutable.
    fnd::Value keptChoice(const fnd::Value& questionId, long long index) const override {
        asked.emplace_back(questionId, index);
        return kept;
    }
    void record(const AnswerPick& pick) override { picks.push_back(pick); }

    fnd::Value kept;
    mutable std::vector<std::pair<fnd::Value, long long>> asked;
    std::vector<AnswerPick> picks;
};

// The page knows no store: each pick reaches the sink when the tap is
// handled, before any timer runs, and a rebuilt page asks the sink only.
TEST_F(YVKaoShiViewTest, EveryPickReachesTheSinkAtOnceAndTheKeptChoiceComesFromIt) {
    auto recording = std::make_shared<RecordingSink>();
    recording->kept = fnd::Value("1");
    sink = recording;
    auto page = fill(question("SRORO", "3"));
    // Number 3 of 20 is asked for as index 2, so places count from zero.
    EXPECT_EQ(recording->asked, (std::vector<std::pair<fnd::Value, long long>>{{fnd::Value("7001"), 2}}))
        << "asked by the question's id and its place (number 3 of 20)";
    EXPECT_EQ(states(*page), (std::vector<S>{S::NotChosen, S::Chosen, S::NotChosen, S::NotChosen}));

    // Two seconds on the page become the pick's doTime.
    advance(2);
    // In "SRORO" the options are R O R O, so 0 and 2 are the right ones. Tapping 0 adds to the
    // kept "1", giving "1|0", which is wrong because it holds option 1.
    tap(*page, 0);
    ASSERT_EQ(recording->picks.size(), 1u) << "recorded when the tap is handled";
    // Tapping option 1 again takes it out, leaving "0", which holds only a right option.
    tap(*page, 1);
    ASSERT_EQ(recording->picks.size(), 2u);
    const AnswerPick& last = recording->picks.back();
    EXPECT_EQ(last.questionId, fnd::Value("7001"));
    EXPECT_EQ(last.index, 2);
    EXPECT_EQ(last.userChoice, "0");
    EXPECT_TRUE(last.isRight);
    EXPECT_EQ(last.doTime, 2);
    EXPECT_EQ(recording->picks.front().userChoice, "1|0");
    EXPECT_FALSE(recording->picks.front().isRight);
    EXPECT_FALSE(YVSavedAnswers::hasItems(fnd::Value(88))) << "nothing written behind the sink's back";
}

TEST_F(YVKaoShiViewTest, APageWithoutASinkMarksPicksAndKeepsNothing) {
    // With no sink the page still marks the pick on screen; only recording is skipped.
    sink.reset();
    auto page = fill(question("SORO", "3"));
    tap(*page, 1);
    EXPECT_EQ(states(*page), (std::vector<S>{S::NotChosen, S::Chosen, S::NotChosen}));
    EXPECT_FALSE(YVSavedAnswers::hasItems(fnd::Value(88)));
}

// The saved choice is the options' positions among the option parts, in tap
// order, whatever parts stand before them.
TEST_F(YVKaoShiViewTest, EveryTapIsSavedAtOnceAsPositionsAmongTheOptions) {
    // Case fields: kinds is the fixture's part letters, taps the option indices tapped in order,
    // userChoice and isRight the saved entry, marked the row states afterwards. funcType "2"
    // behaves as single choice; "1", "3" and an empty type take several options.
    struct Case {
        const char* name;
        const char* kinds;
        const char* funcType;
        std::vector<std::size_t> taps;
        const char* userChoice;
        long long isRight;
        std::vector<S> marked;
    } cases[] = {
        {"single, right", "SORO", "2", {1}, "1", 1, {S::NotChosen, S::Chosen, S::NotChosen}},
        {"single, a later pick replaces", "SORO", "2", {0, 2}, "2", 0, {S::NotChosen, S::NotChosen, S::Chosen}},
        {"material text and stem: A is 0",
         "MSOROO",
         "2",
         {0},
         "0",
         0,
         {S::Chosen, S::NotChosen, S::NotChosen, S::NotChosen}},
        {"material, two stems", "MSSOROO", "2", {1}, "1", 1, {S::NotChosen, S::Chosen, S::NotChosen, S::NotChosen}},
        {"multiple, tap order kept",
         "SRORO",
         "3",
         {2, 0},
         "2|0",
         1,
         {S::Chosen, S::NotChosen, S::Chosen, S::NotChosen}},
        {"multiple, one wrong", "SRORO", "1", {0, 1}, "0|1", 0, {S::Chosen, S::Chosen, S::NotChosen, S::NotChosen}},
        {"multiple, chosen and taken back",
         "SRORO",
         "3",
         {0, 0},
         "",
         1,
         {S::NotChosen, S::NotChosen, S::NotChosen, S::NotChosen}},
        {"no type reads as multiple", "SORO", "", {0, 1}, "0|1", 0, {S::Chosen, S::Chosen, S::NotChosen}},
    };
    // Worked: in "MSOROO" the options start at the third part, yet tapping the first option saves
    // "0", not its part index.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store for subject 88, so the single-entry check below
        // sees only this case's writes.
        YVPlistFileManager::removeKaoshiPlistofSubjectId(fnd::Value(88));
        auto page = fill(question(c.kinds, c.funcType));
        for (std::size_t option : c.taps) tap(*page, option);
        fnd::Value entry = saved();
        ASSERT_TRUE(entry.isDictionary());
        EXPECT_EQ(entry["userChoice"], fnd::Value(c.userChoice));
        EXPECT_EQ(entry["isRight"], fnd::Value(c.isRight));
        EXPECT_EQ(entry["questionId"], fnd::Value("7001"));
        EXPECT_TRUE(entry["doTime"].isInteger());
        // An entry holds exactly userChoice, isRight, questionId and doTime.
        EXPECT_EQ(entry.count(), 4u);
        EXPECT_EQ(states(*page), c.marked);
        // One entry per question, however often it was answered.
        EXPECT_EQ(YVSavedAnswers::itemsOf(fnd::Value("88")).size(), 1u);
    }
}

TEST_F(YVKaoShiViewTest, ASingleChoiceMovesOnAfterAFifthOfASecondAndDisablesThePickedRow) {
    auto page = fill(question("SOROO", "2"));
    tap(*page, 1);
    EXPECT_TRUE(saved().isDictionary());  // saved before the move
    // Nothing moves on before 0.2 s; the hundredth of a second after it brings the move.
    advance(0.19);
    EXPECT_EQ(host->nexts, 0);
    advance(0.01);
    EXPECT_EQ(host->nexts, 1);
    EXPECT_FALSE(page->optionRows()[1]->userInteractionEnabled);
    EXPECT_TRUE(page->optionRows()[2]->userInteractionEnabled);

    // Each pick asks for its own move, and the first row stays disabled.
    tap(*page, 2);
    tap(*page, 0);
    advance(0.2);
    EXPECT_EQ(host->nexts, 3);
    EXPECT_FALSE(page->optionRows()[1]->userInteractionEnabled);
    EXPECT_EQ(saved()["userChoice"], fnd::Value("0"));
}

TEST_F(YVKaoShiViewTest, AMultipleChoiceNeverMovesOn) {
    auto page = fill(question("SRORO", "3"));
    tap(*page, 0);
    tap(*page, 1);
    advance(1);
    EXPECT_EQ(host->nexts, 0);
    for (const auto& row : page->optionRows()) EXPECT_TRUE(row->userInteractionEnabled);
}

TEST_F(YVKaoShiViewTest, APickMadeAsThePageGoesAwayMovesNothing) {
    auto page = fill(question("SORO", "2"));
    tap(*page, 0);
    // The page is removed and released before its 0.2 s move fires. The move must not reach the
    // host, yet the pick was already saved when the tap was handled.
    page->removeFromSuperview();
    page.reset();
    advance(1);
    EXPECT_EQ(host->nexts, 0);
    EXPECT_EQ(saved()["userChoice"], fnd::Value("0"));
}

// A rebuilt page (the screen lays a row out again, or restores an attempt)
// starts from the saved choice, so a tap adds to it instead of dropping it.
TEST_F(YVKaoShiViewTest, ARebuiltPageStartsFromTheSavedChoice) {
    // In "MSRORO" the options are R O R O; taps on 3 then 0 save "3|0".
    auto first = fill(question("MSRORO", "3"));
    tap(*first, 3);
    tap(*first, 0);
    first->removeFromSuperview();

    auto again = fill(question("MSRORO", "3"));
    // The rebuilt page marks options 0 and 3 from the store. A tap on 2 appends to give "3|0|2",
    // and a tap on 3 takes it out, leaving "0|2".
    EXPECT_EQ(states(*again), (std::vector<S>{S::Chosen, S::NotChosen, S::NotChosen, S::Chosen}));
    tap(*again, 2);
    EXPECT_EQ(saved()["userChoice"], fnd::Value("3|0|2"));
    tap(*again, 3);
    EXPECT_EQ(saved()["userChoice"], fnd::Value("0|2"));
}

TEST_F(YVKaoShiViewTest, TheSavedChoiceIsFoundByTheIntegerValueOfItsIdsAndOnlyUnderItsSubject) {
    struct Case {
        const char* name;
        fnd::Value subject;
        fnd::Value question;
        const char* userChoice;
        std::vector<S> marked;
    } cases[] = {
        {"number ids", fnd::Value(88), fnd::Value(7001), "2", {S::NotChosen, S::NotChosen, S::Chosen}},
        {"text ids", fnd::Value("88"), fnd::Value("7001"), "1|0", {S::Chosen, S::Chosen, S::NotChosen}},
        {"another subject", fnd::Value(89), fnd::Value(7001), "2", {S::NotChosen, S::NotChosen, S::NotChosen}},
        {"another question", fnd::Value(88), fnd::Value(7002), "2", {S::NotChosen, S::NotChosen, S::NotChosen}},
        {"no such option", fnd::Value(88), fnd::Value(7001), "7|x", {S::NotChosen, S::NotChosen, S::NotChosen}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every subject is cleared, so the entry written under 89 in one case can't be seen by a
        // later case.
        YVPlistFileManager::removeAllUnfinishedPapers();
        // A bare entry with only questionId and userChoice is enough to restore marks. "7|x" names
        // no option of the three, so nothing is marked.
        YVSavedAnswers::write(c.subject,
                              fnd::Value(fnd::Dictionary{{"questionId", c.question}, {"userChoice", c.userChoice}}));
        auto page = fill(question("SORO", "3"));
        EXPECT_EQ(states(*page), c.marked);
    }
}

TEST_F(YVKaoShiViewTest, TheCaptionPushesTheHeaderDownAndTheScrollViewHoldsThePage) {
    auto plain = fill(question("SORO", "2"));
    // Both pages go into the same scroll view; the content size checked below comes from the
    // captioned one, which was filled last.
    auto captioned = fill(question("SORO", "2"), "言语理解与表达");
    // The caption line adds 23 points above the header, and the first option row starts right at
    // the header's height.
    EXPECT_EQ(captioned->timuHeight, plain->timuHeight + 23);
    EXPECT_EQ(onPage(*captioned->optionRows()[0], captioned).minY(), captioned->timuHeight);
    EXPECT_EQ(texts(*captioned).front(), "言语理解与表达");
    EXPECT_EQ(scroll->contentSize().height, captioned->timuHeight + captioned->xuanxiangHeight);
    // The header shows the number as given and the count.
    auto header = texts(*plain).front();
    EXPECT_EQ(header.rfind("3/20 [单选题]", 0), 0u) << header;
}

TEST_F(YVKaoShiViewTest, StemPicturesTakeSlotsAcrossTheScreenWithoutTheMaterialInFront) {
    // Material text, two stem pictures (not cached: they keep their slots), options.
    fnd::Array parts;
    // Each part's functionType 0, 1 and 2 and contentType 1 and 2 set where it goes: material
    // text, two stem pictures by URL, one option.
    parts.push_back(fnd::Dictionary{{"id", 1}, {"functionType", 0}, {"contentType", 1}, {"content", "<p>材料一</p>"}});
    for (int id : {2, 3})
        parts.push_back(fnd::Dictionary{
            {"id", id}, {"functionType", 1}, {"contentType", 2}, {"content", "http://127.0.0.1:9/t.png"}});
    parts.push_back(fnd::Dictionary{{"id", 4}, {"functionType", 2}, {"contentType", 1}, {"content", "甲"}});
    auto page = fill(YVXingCeDetail::withDict(
        fnd::Value(fnd::Dictionary{{"questionId", "7001"}, {"funcType", "2"}, {"questionTitleAnswers", parts}})));
    ASSERT_EQ(page->pictures().size(), 2u);
    auto header = texts(*page).front();
    // The header here stands before a stem picture, so the material text is left out of it.
    EXPECT_EQ(header.find("材料一"), std::string::npos) << header;
    double top = onPage(*page->pictures()[0], page).minY();
    EXPECT_EQ(onPage(*page->pictures()[0], page), (ui::Rect{10, top, 300, 120}));
    EXPECT_EQ(onPage(*page->pictures()[1], page), (ui::Rect{10, top + 130, 320, 120}));
    // Each picture slot takes 120 points plus a 10-point gap, so two slots add 2 × 130 = 260 to
    // the header.
    EXPECT_EQ(page->timuHeight, top + 2 * 130);
}

TEST_F(YVKaoShiViewTest, APausedPageTakesNoTaps) {
    auto page = fill(question("SORO", "2"), {}, true);
    for (const auto& row : page->optionRows()) EXPECT_FALSE(row->userInteractionEnabled);
}

TEST_F(YVKaoShiViewTest, TheCounterGivesTheTimeOnTheQuestionAndStopsWhenThePageGoesAway) {
    auto page = fill(question("SRORO", "3"));
    advance(4);
    tap(*page, 0);
    // doTime counts whole seconds on the question: four seconds gives 4.
    EXPECT_EQ(saved()["doTime"], fnd::Value(4));

    ASSERT_TRUE(page->counter->isRunning());
    page->removeFromSuperview();
    // Leaving the window stops the counter, so the two seconds that follow don't count: miao stays
    // 4.
    EXPECT_FALSE(page->counter->isRunning());
    advance(2);
    EXPECT_EQ(page->miao(), 4);
}

TEST_F(YVKaoShiViewTest, AHeaderPictureOpensTheViewerAndThePageTakesItBack) {
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    scroll->setFrame({0, 64, 320, 504});
    window->addSubview(scroll);
    auto page = fill(question("MSTORO", "3"), "资料分析");
    ASSERT_EQ(page->pictures().size(), 1u);
    // Option 1 is picked first, so that the optional snapshot shows a chosen row.
    tap(*page, 1);
    if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS"))
        render::Snapshot::writeScreen(std::filesystem::path(folder) / "timed-page.png");
    ui::Driver driver;
    ASSERT_TRUE(driver.tap(page->pictures()[0]));
    auto viewers = driver.viewsOfClass<YVDianJiView>();
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::View>(viewers[0]->delegate.lock()), page);
    // Calling the page's own delegate method takes the viewer out of the window.
    page->remove(viewers[0]);
    EXPECT_TRUE(driver.viewsOfClass<YVDianJiView>().empty());
}

}  // namespace
