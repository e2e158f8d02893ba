// The exam-point lesson of an analysed question against the sample server:
// the category's first lesson on the one kept screen (never pushed twice),
// its title, its bar (note, favourite, share, error report as a lesson of
// the mock module), and the lesson fetched again after a note or favourite
// so that a second favourite tap cancels and the editor shows the note.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/QXSystemConfig.h"
#include "mocks/QXMocksAnalyzeDetailMediator.h"
#include "mocks/bars/QXAnalysisShortCuts.h"
#include "questions/toolbar/YVButtonBar.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextView.h"
#include "records/YVCollectViewController.h"
#include "records/YVNotesViewController.h"
#include "tests/mocks/MockServerTest.h"
#include "tests/mocks/page/FacadeRecorder.h"

namespace qd::test {
namespace {

using Mediator = QXMocksAnalyzeDetailMediator;
using Screen = QXMocksAnalyzeDetailViewController;
// 言语理解与表达-片段阅读-主旨概括: three lessons, the first 10211.
constexpr long long kMainIdea = 1021;
constexpr long long kFirstLesson = 10211;
// The longer wait is used only for the web page to finish loading.
constexpr double kPageTimeout = 30;

class QXMocksAnalyzeDetailMediatorTest : public MockServerTest {
protected:
    // Stops early on a fatal setup failure, so logIn never runs against a server that did not
    // start. Choosing a folder is turned off so a favourite tap goes straight to remember/add; the
    // favourite test turns it on for the chooser.
    void SetUp() override {
        MockServerTest::SetUp();
        if (HasFatalFailure()) return;
        logIn();
        defaults().setObject("0", "ISEnableChooseCollectField");
    }

    // Looked up by name on each call. The cast yields null if the registered mediator is of
    // another type.
    static std::shared_ptr<Mediator> mediator() {
        return std::dynamic_pointer_cast<Mediator>(
            WQClient::getInstance()->retrieveMediator("QXMocksAnalyzeDetailMediator"));
    }
    // The category id is the notification's whole body.
    static void open(long long categoryId) {
        WQClient::getInstance()->sendNotification(kMocksAnalyzeEnterIntoDetailVcNotification, fnd::Value(categoryId));
    }
    // A tap on the bar's key at the place, from 0, once the screen is on show again.
    void tapBar(long button) {
        ASSERT_TRUE(runUntil([&] { return screen()->shortCuts()->isOnScreen(); }));
        screen()->shortCutView()->buttonAt(button)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    }
    std::shared_ptr<Screen> screen() const { return mediator()->detailScreen(); }
    // Counts the kept screen in the stack. 1 means an open refilled or returned to it instead of
    // pushing it again.
    long screensInStack() const {
        const auto& stack = navigation()->viewControllers();
        return static_cast<long>(std::count(stack.begin(), stack.end(), screen()));
    }
    bool shownSelected(long button) const { return screen()->shortCutView()->isLitAt(button); }
    // Opens the category's lesson and waits for it on top.
    void openAndShow(long long categoryId) {
        // Requiring a new lessons request keeps a screen left on top by an earlier open from
        // satisfying the wait at once.
        const auto before = requestCount(Mediator::kLessonsPath);
        open(categoryId);
        ASSERT_TRUE(runUntil([&] {
            return requestCount(Mediator::kLessonsPath) > before && networkIdle() && screen() && top() == screen();
        }));
        driver.step(1);
    }
    // The predicate assigns the cast each time, so the last match is returned. EXPECT rather than
    // ASSERT means a timeout returns null, which callers then assert on.
    template <class T>
    std::shared_ptr<T> waitForTop() {
        std::shared_ptr<T> found;
        EXPECT_TRUE(runUntil([&] { return (found = std::dynamic_pointer_cast<T>(top())) != nullptr; }));
        driver.step(1);
        return found;
    }
    void backToLesson() {
        ASSERT_TRUE(runUntil([&] { return top() == screen(); }));
        driver.step(1);
    }
    // Writes lesson-<name>.png only when QD_RENDER_SNAPSHOTS names a folder. Otherwise it only
    // steps the driver.
    void snapshot(const std::string& name) {
        driver.step(1);
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS"))
            render::Snapshot::writeScreen(std::filesystem::path(folder) / ("lesson-" + name + ".png"));
    }
};

// Covers the first open, a refill of the screen already on top with category 3041's first lesson
// 30411, and a return to the screen from beneath a pushed one. The stack then holds the first
// screen and the lesson, 2 in all.
TEST_F(QXMocksAnalyzeDetailMediatorTest, ShowsTheCategorysFirstLessonOnTheOneKeptScreen) {
    openAndShow(kMainIdea);
    ASSERT_TRUE(screen()->dataModel);
    EXPECT_EQ(screen()->dataModel->id, kFirstLesson) << "the first of three lessons";
    EXPECT_EQ(lastRequest(Mediator::kLessonsPath)["data"]["categoryIds"].at(0).integerValue(), kMainIdea);
    EXPECT_EQ(navigation()->navigationBar()->topItem()->title, "主旨概括题的解题方法");
    EXPECT_FALSE(shownSelected(Mediator::kNoteButton));
    EXPECT_FALSE(shownSelected(Mediator::kFavouriteButton));
    // The page loads in the web view; the spinner turns while it does.
    ASSERT_TRUE(runUntil([&] { return !screen()->webView()->isLoading() && screen()->webView()->contentHeight() > 0; },
                         kPageTimeout));
    // The engine says it has finished a moment before the screen hears it.
    EXPECT_TRUE(runUntil([&] { return !screen()->activity()->isAnimating(); })) << "the spinner stops";
    EXPECT_TRUE(screen()->activity()->isHidden());
    snapshot("main-idea");

    // Opened again where it stands: refilled, not pushed again.
    openAndShow(3041);
    EXPECT_EQ(screensInStack(), 1);
    EXPECT_EQ(screen()->dataModel->id, 30411);
    EXPECT_EQ(screen()->navigationItem()->title, "翻译推理：充分条件与必要条件");

    // Under another screen: gone back to.
    navigation()->pushViewController(std::make_shared<QXUViewController>(), false);
    driver.step(1);
    openAndShow(kMainIdea);
    EXPECT_EQ(screensInStack(), 1);
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);
}

// The reply's first entry has a name but no title, so the name becomes the title. The second
// entry, titled 第二篇, is not shown.
TEST_F(QXMocksAnalyzeDetailMediatorTest, ALessonWithoutTitleIsTitledWithItsName) {
    server().setNextReply(
        Mediator::kLessonsPath,
        SampleReply::withBody(fnd::Dictionary{{"respCode", "000"},
                                              {"data", fnd::Array{fnd::Dictionary{{"id", 77},
                                                                                  {"name", "数量关系-数学运算"},
                                                                                  {"content", "<p>讲解</p>"},
                                                                                  {"categoryId", 201}},
                                                                  fnd::Dictionary{{"id", 78}, {"title", "第二篇"}}}}}));
    openAndShow(201);
    EXPECT_EQ(screen()->dataModel->id, 77);
    EXPECT_EQ(screen()->navigationItem()->title, "数量关系-数学运算");
}

// An empty list and a server that does not answer both end in the same toast, with the first
// screen still on top.
TEST_F(QXMocksAnalyzeDetailMediatorTest, NoLessonGivesTheToastAndNoScreen) {
    for (const auto& reply :
         {SampleReply::withBody(fnd::Dictionary{{"respCode", "000"}, {"data", fnd::Array{}}}), serverDown()}) {
        server().setNextReply(Mediator::kLessonsPath, reply);
        open(kMainIdea);
        EXPECT_TRUE(runUntil([&] { return shows(Mediator::kFetchFailed); }));
        EXPECT_EQ(top(), firstScreen());
        driver.step(2);
    }
}

// The add sends itemType "1", module 8 and the lesson id, then fetches the lessons again, hence 2
// lesson requests. The refetched favourite flag is what makes the next tap a cancel. The chooser's
// filing is likewise cancelled by one tap, giving the second cancel request.
TEST_F(QXMocksAnalyzeDetailMediatorTest, TheFavouriteTurnsTheButtonAndASecondTapCancelsIt) {
    openAndShow(kMainIdea);
    tapBar(Mediator::kFavouriteButton);
    ASSERT_TRUE(runUntil([&] { return shownSelected(Mediator::kFavouriteButton) && networkIdle(); }));
    const auto added = lastRequest("remember/add")["data"];
    EXPECT_EQ(added["itemType"].stringValue(), "1");
    EXPECT_EQ(added["itemId"].integerValue(), kFirstLesson);
    EXPECT_EQ(added["moduleId"].integerValue(), 8);
    EXPECT_TRUE(screen()->dataModel->isFavourite()) << "the lesson fetched again";
    EXPECT_EQ(requestCount(Mediator::kLessonsPath), 2u);

    tapBar(Mediator::kFavouriteButton);
    ASSERT_TRUE(runUntil([&] { return !shownSelected(Mediator::kFavouriteButton) && networkIdle(); }));
    EXPECT_EQ(requestCount("remember/cancel"), 1u);
    EXPECT_EQ(lastRequest("remember/cancel")["data"]["itemId"].integerValue(), kFirstLesson);
    EXPECT_FALSE(screen()->dataModel->isFavourite());

    // Through the folder chooser, as a lesson of the mock module; its filing turns the button.
    defaults().setObject("1", "ISEnableChooseCollectField");
    tapBar(Mediator::kFavouriteButton);
    auto chooser = waitForTop<YVCollectViewController>();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(std::make_tuple(chooser->typ, chooser->moduleId, chooser->questionId),
              std::make_tuple(std::string("1"), std::string("8"), std::to_string(kFirstLesson)));
    chooser->bottom_ok();
    backToLesson();
    ASSERT_TRUE(runUntil([&] { return shownSelected(Mediator::kFavouriteButton) && networkIdle(); }));
    // Filed by the chooser, cancelled by the button.
    tapBar(Mediator::kFavouriteButton);
    ASSERT_TRUE(runUntil([&] { return !shownSelected(Mediator::kFavouriteButton) && networkIdle(); }));
    EXPECT_EQ(requestCount("remember/cancel"), 2u);
}

// The first editor opens empty for the lesson. After the submit the lesson is fetched again, so
// the second editor carries the note's text and a nonzero note id. Key 3 opens the same editor as
// a correction for the mock module.
TEST_F(QXMocksAnalyzeDetailMediatorTest, TheNoteEditorShowsTheNoteJustWritten) {
    openAndShow(kMainIdea);
    tapBar(Mediator::kNoteButton);
    auto editor = waitForTop<YVNotesViewController>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(std::make_tuple(editor->isCorr, editor->type, editor->moduleId, editor->questionId, editor->noteString),
              std::make_tuple(false, std::string("1"), std::string("8"), std::to_string(kFirstLesson), std::string()));
    editor->textView.lock()->setText("转折之后是重点");
    editor->submit();
    backToLesson();
    ASSERT_TRUE(runUntil([&] { return shownSelected(Mediator::kNoteButton) && networkIdle(); }));
    snapshot("noted");

    tapBar(Mediator::kNoteButton);
    auto again = waitForTop<YVNotesViewController>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->noteString, "转折之后是重点");
    EXPECT_NE(fnd::Value(again->noteID).integerValue(), 0);
    navigation()->popViewControllerAnimated(false);
    driver.step(1);

    // The error report: a lesson of the mock module, and the bar stays.
    tapBar(3);
    auto report = waitForTop<YVNotesViewController>();
    ASSERT_TRUE(report);
    EXPECT_EQ(std::make_tuple(report->isCorr, report->type, report->moduleId),
              std::make_tuple(true, std::string("1"), std::string("8")));
}

// Key 2 sends one share notification whose link is the home URL plus resolve/ and the lesson id,
// with the screen as the presenter. A reported load failure shows the toast and stops the spinner.
TEST_F(QXMocksAnalyzeDetailMediatorTest, TheShareSendsTheLessonsLinkAndAFailedPageSaysSo) {
    openAndShow(kMainIdea);
    auto recorder = FacadeRecorder::listening({kOnlineMockUMShareNotification});
    tapBar(2);
    ASSERT_EQ(recorder->sent.size(), 1u);
    const auto& body = recorder->sent[0].body;
    EXPECT_EQ(body["shareURL"].stringValue(),
              QXSystemConfig::sharedQXSystemConfig()->HomeUrl() + "resolve/" + std::to_string(kFirstLesson));
    EXPECT_EQ(body["shareTitle"].stringValue(), "QuorexDurel");
    EXPECT_EQ(body["shareContent"].stringValue(), "主旨概括");
    EXPECT_EQ(body["presentVC"].objectAs<Screen>(), screen());

    screen()->webView_didFailLoadWithError(*screen()->webView(), nullptr);
    EXPECT_TRUE(runUntil([&] { return shows(Screen::kLoadFailed); }));
    EXPECT_FALSE(screen()->activity()->isAnimating());
    driver.step(2);
}

}  // namespace
}  // namespace qd::test
