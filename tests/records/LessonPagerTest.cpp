// The exam-point lesson pager against the sample server and the real web
// engine: the lessons of the categories once, the title, the empty and
// failed loads, the pages (note box over the lesson sized to its content),
// swiping, the bar's note, favourite, share and error report, reading one
// lesson again, and the way into a practice run.
#include "records/YVKaoDianJiangJieDetailViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "core/QXSystemConfig.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ShareService.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "practice/drill/YVXingCeLianXiDetailViewController.h"
#include "records/YVCollectViewController.h"
#include "records/YVKaoDianJiangJieView.h"
#include "records/YVKaoDianJiangjie.h"
#include "records/YVLessonList.h"
#include "records/YVNotesViewController.h"
#include "tests/questions/toolbar/ToolbarTest.h"
#include "tests/support/HeldReplies.h"
#include "tests/support/Patience.h"

namespace {

using qd::test::SampleReply;
using Pager = YVKaoDianJiangJieDetailViewController;

// 主旨概括: a leaf with several lessons.
const fnd::Value kMainIdea = fnd::Value::array({1021});
constexpr const char* kFirstLesson = "10211";
constexpr const char* kNoteText = "先找转折，再看总结句";

// What an opener sets on the pager.
struct Opening {
    fnd::Value ids = kMainIdea;
    std::string title = "主旨概括";
    std::string moduleId = "5";
    bool fromPractice = false;
};

SampleReply refusal(const char* code, const char* text) {
    return SampleReply::withBody(fnd::Dictionary{{"respCode", code}, {"respDesc", text}});
}

class LessonPagerTest : public qd::test::ToolbarTest {
protected:
    void TearDown() override {
        fnd::UserDefaults::standard().setObject(fnd::Value(), "ISEnableChooseCollectField");
        ui::StatusHUD::dismiss();
        ToolbarTest::TearDown();
    }

    // The pager as an opener sets it up, its view loaded (the list asked
    // for), not shown yet: no reply can have been handled.
    std::shared_ptr<Pager> made(const Opening& opening) {
        auto pager = scene<Pager>("YVKaoDianJiangJieDetailViewController");
        EXPECT_TRUE(pager);
        if (!pager) return nullptr;
        pager->setCategoryIds(opening.ids);
        pager->setTitleName(opening.title);
        pager->setModuleId(opening.moduleId);
        pager->setIsfromLianxi(opening.fromPractice);
        (void)pager->view();
        return pager;
    }

    // The pager as an opener sets it up, shown; nothing waited for.
    std::shared_ptr<Pager> openWithoutWaiting(const Opening& opening) {
        auto pager = made(opening);
        if (pager) show(pager);
        return pager;
    }

    // The pager with its lessons arrived and the first page's lesson laid out.
    std::shared_ptr<Pager> open(const Opening& opening = Opening()) {
        auto pager = openWithoutWaiting(opening);
        if (!pager) return nullptr;
        EXPECT_TRUE(runUntil([&] { return !pager->data.empty(); }));
        EXPECT_TRUE(pageLoaded(*pager, 0));
        return pager;
    }

    std::shared_ptr<YVKaoDianJiangJieView> page(Pager& pager, long index) {
        auto scroll = pager.pager()->scrollViewOfPage(index);
        if (!scroll || scroll->subviews().empty()) return nullptr;
        return std::dynamic_pointer_cast<YVKaoDianJiangJieView>(scroll->subviews().front());
    }

    // Waits until the page's lesson has loaded and been measured.
    bool pageLoaded(Pager& pager, long index) {
        return runUntil(
            [&] {
                auto shown = page(pager, index);
                auto web = shown ? shown->webView.lock() : nullptr;
                return web && web->contentHeight() > 0 && web->frame().height() == web->contentHeight();
            },
            30);
    }

    static bool practiseEnabled(Pager& pager) {
        auto item = pager.navigationItem()->rightBarButtonItem();
        return item && item->enabled && pager.lianxiControl()->isEnabled();
    }

    void tapBar(Pager& pager, long tag) {
        ASSERT_TRUE(driver.tap(pager.bottomView()->buttonWithTag(tag)));
        driver.step(0.1);
    }

    void swipe(ui::Point from, ui::Point to) {
        ASSERT_TRUE(driver.drag(from, to, 10, 0.1));
        driver.step(2);
    }

    // The engine's frame has the web view's height and ink in its first
    // lines, where every lesson has its heading.
    static bool headingPainted(const web::WebView& web) {
        auto frame = web.currentFrame();
        const double scale = ui::Screen::mainScreen().scale();
        if (!frame || frame->pixelHeight() != static_cast<int>(web.bounds().height() * scale)) return false;
        const auto& pixels = frame->pixels();
        const auto rows = static_cast<std::ptrdiff_t>(100 * scale);
        const auto top = pixels.begin() + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(pixels.size()),
                                                                   std::ptrdiff_t{frame->pixelWidth()} * rows);
        return std::any_of(pixels.begin(), top, [&](std::uint32_t pixel) { return pixel != pixels.front(); });
    }

    // Sends a favourite and waits until its reply is handled.
    void favouriteAndWait(Pager& pager) {
        tapBar(pager, YVRecordBar::kFavouriteTag);
        ASSERT_TRUE(runUntil([&] { return !pager.actions().favouriteInFlight() && networkIdle(); }));
    }
};

// ---- the rules kept apart from the screen ----------------------------------------------

TEST(LessonListRules, AFlickMovesOneLessonAndHoldsAtTheEnds) {
    struct Case {
        long current, count;
        double travel;
        long expected;
    } cases[] = {
        {0, 3, -40, 1}, {1, 3, -40, 2}, {2, 3, -40, 2},  // on to the next, never past the last
        {2, 3, 40, 1},  {0, 3, 40, 0},                   // back, never below the first
        {1, 3, 0, 1},                                    // no travel, no move
        {0, 1, -40, 0}, {0, 0, -40, 0},                  // one lesson, none
    };
    for (const auto& c : cases) {
        EXPECT_EQ(YVLessonList::flickTarget(c.current, c.count, c.travel), c.expected)
            << c.current << " of " << c.count << " by " << c.travel;
    }
}

TEST(LessonListRules, ALessonIsFoundByTheIntegerValueOfItsId) {
    const auto lessons = YVLessonList::lessonsOf(fnd::Value::array(
        {fnd::Dictionary{{"id", "10211"}}, fnd::Dictionary{{"id", 10212}}, fnd::Dictionary{{"id", "10212"}}}));
    EXPECT_EQ(YVLessonList::indexOfLesson(lessons, fnd::Value("10212")), 1);
    EXPECT_EQ(YVLessonList::indexOfLesson(lessons, fnd::Value(10211)), 0);
    EXPECT_EQ(YVLessonList::indexOfLesson(lessons, fnd::Value("20121")), -1);
    EXPECT_TRUE(YVLessonList::lessonsOf(fnd::Value("not a list")).empty());
}

// ---- loading ----------------------------------------------------------------------------

TEST_F(LessonPagerTest, TheLessonsAreAskedOnceAndOneLessonTitlesTheScreen) {
    // A reply of one lesson, as the server gives one (its category's first).
    auto one = post("resolve/get", fnd::Dictionary{{"reqId", kFirstLesson}, {"reqType", "3"}})->reply["data"];
    struct Case {
        const char* name;
        std::optional<fnd::Value> reply;  // the list's own reply when none
        std::string openerTitle;
        std::string title;
    } cases[] = {
        {"several lessons keep the opener's title", std::nullopt, "主旨概括", "主旨概括"},
        {"one lesson names the screen, even untitled", fnd::Value::array({one}), "", "主旨概括"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = requestCount("resolve/list");
        if (c.reply) {
            server().setNextReply("resolve/list",
                                  SampleReply::withBody(fnd::Dictionary{{"respCode", "000"}, {"data", *c.reply}}));
        }
        Opening opening;
        opening.title = c.openerTitle;
        auto pager = made(opening);
        ASSERT_TRUE(pager);
        EXPECT_FALSE(practiseEnabled(*pager)) << "nothing to practise before the reply";
        EXPECT_EQ(status(), "加载中...");
        show(pager);
        ASSERT_TRUE(runUntil([&] { return !pager->data.empty(); }));
        EXPECT_EQ(pager->navigationItem()->title, c.title);
        EXPECT_TRUE(practiseEnabled(*pager));
        EXPECT_EQ(status(), "");
        EXPECT_EQ(requestCount("resolve/list"), before + 1);
        EXPECT_EQ(lastRequestData("resolve/list"), fnd::Value(fnd::Dictionary{{"categoryIds", kMainIdea}}));
        EXPECT_EQ(pager->pager()->numberOfPages(), static_cast<long>(pager->data.size()));
        (void)navigation->popViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(LessonPagerTest, WithoutLessonsTheScreenSaysSoAndNothingActs) {
    struct Case {
        const char* name;
        fnd::Value ids;
        std::optional<SampleReply> reply;
        std::string status;  // what the progress view says afterwards
        bool empty;          // "内容为空" shows
        bool practiseOn;
    } cases[] = {
        {"no categories: nothing is asked", fnd::Value::array({}), std::nullopt, "", true, false},
        {"an empty list", kMainIdea,
         SampleReply::withBody(fnd::Dictionary{{"respCode", "000"}, {"data", fnd::Value::array({})}}), "", true, true},
        {"a refusal", kMainIdea, refusal("2002", "参数错误"), "参数错误", false, false},
        {"no reply", kMainIdea, serverDown(), "网络异常，请检查网络！", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::StatusHUD::dismiss();
        const std::size_t before = requestCount("resolve/list");
        if (c.reply) server().setNextReply("resolve/list", *c.reply);
        Opening opening;
        opening.ids = c.ids;
        auto pager = openWithoutWaiting(opening);
        ASSERT_TRUE(pager);
        // Looked at before the clock moves on: the push's step may already
        // have taken part of the error's one and a half seconds.
        ASSERT_TRUE(waitFor([&] { return networkIdle() && status() != "加载中..."; }));
        EXPECT_EQ(status(), c.status);
        driver.step(1);
        EXPECT_EQ(pager->kongView != nullptr, c.empty);
        if (c.empty) {
            EXPECT_EQ(pager->kongView->label.lock()->text(), "内容为空");
        }
        EXPECT_EQ(practiseEnabled(*pager), c.practiseOn);
        EXPECT_EQ(requestCount("resolve/list"), before + (c.ids.array().empty() ? 0 : 1));

        // Dragging the empty list, the bar and the practise control do nothing.
        ui::StatusHUD::dismiss();
        swipe({250, 200}, {60, 200});
        EXPECT_EQ(pager->currentIndex, 0);
        for (long tag : {1L, 2L, 3L, 4L}) tapBar(*pager, tag);
        pager->lianxi();
        driver.step(1);
        EXPECT_EQ(top(), pager);
        EXPECT_FALSE(pager->share() && pager->share()->isPickerOpen());
        EXPECT_EQ(requestCount("remember/addOrCancelReme"), 0u);
        (void)navigation->popViewControllerAnimated(false);
        driver.step(1);
    }
}

// ---- pages --------------------------------------------------------------------------------

TEST_F(LessonPagerTest, TheNoteBoxStandsAboveTheLessonAndBothScrollAsOnePage) {
    auto noted = post(
        "note/operateNote",
        fnd::Dictionary{{"note", kNoteText}, {"typ", "1"}, {"moduleId", "5"}, {"id", ""}, {"resolveId", kFirstLesson}});
    ASSERT_EQ(noted->reply["respCode"].integerValue(), 0);
    auto pager = open();
    ASSERT_TRUE(pager);
    ASSERT_GE(pager->data.size(), 2u);
    const std::string shown = std::string("   ") + kNoteText;
    const double noteHeight = YVKaoDianJiangJieView().sizeForString(shown, 16, 300).height;
    struct Case {
        const char* name;
        ui::Point from, to;  // the swipe that brings the page on screen
        long index;
        std::string note;
        double box;
    } cases[] = {
        {"no note: a 25-point strip", {250, 200}, {40, 200}, 1, "", 25},
        {"a note: its height and 80", {40, 200}, {250, 200}, 0, shown, noteHeight + 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        swipe(c.from, c.to);
        ASSERT_EQ(pager->currentIndex, c.index);
        ASSERT_TRUE(pageLoaded(*pager, c.index));
        auto shownPage = page(*pager, c.index);
        ASSERT_TRUE(shownPage);
        EXPECT_EQ(shownPage->bijiLabel.lock()->text(), c.note);
        EXPECT_EQ(shownPage->bijiLabel.lock()->font().fontName, "FZLanTingHei-L-GBK");
        EXPECT_FLOAT_EQ(shownPage->bijiHeight, static_cast<float>(c.box));
        EXPECT_EQ(shownPage->bijiView.lock()->frame(), (ui::Rect{0, 0, 320, shownPage->bijiHeight}));
        auto web = shownPage->webView.lock();
        EXPECT_EQ(web->frame().origin.y, shownPage->bijiHeight);
        EXPECT_GT(web->contentHeight(), 454) << "a whole lesson, longer than the screen";
        EXPECT_FALSE(web->scrollView()->isScrollEnabled()) << "the lesson scrolls with its note, not alone";
        EXPECT_EQ(shownPage->bgScrollView.lock()->contentSize(),
                  (ui::Size{320, web->contentHeight() + shownPage->bijiHeight}));
    }
}

TEST_F(LessonPagerTest, ThePageSaysItIsLoadingUntilTheLessonIsPaintedAtItsHeight) {
    auto pager = openWithoutWaiting(Opening());
    ASSERT_TRUE(pager);
    ASSERT_TRUE(waitFor([&] { return page(*pager, 0) != nullptr; }));
    auto shown = page(*pager, 0);
    auto loading = shown->loadingLabel.lock();
    auto web = shown->webView.lock();
    ASSERT_TRUE(loading && web);
    EXPECT_EQ(loading->text(), "讲解加载中...");
    EXPECT_EQ(loading->frame().origin.y, shown->bijiHeight + 40) << "under the note box";
    EXPECT_FALSE(loading->isHidden());
    // The engine paints on its own time; the page looks on the test's clock,
    // which stands still meanwhile: the text must still be there once painted.
    // The engine may paint the heading once at the first size, before the
    // page knows the content's height: only a frame at the content's height
    // counts.
    const auto paintedAtItsHeight = [&] {
        return web->contentHeight() > 0 && web->frame().height() == web->contentHeight() && web->hasDrawnAtItsSize() &&
               headingPainted(*web);
    };
    ASSERT_TRUE(waitFor([&] { return paintedAtItsHeight() || loading->isHidden(); }, 30));
    EXPECT_FALSE(loading->isHidden()) << "the text went before the lesson was painted";
    driver.step(0.1);
    EXPECT_TRUE(loading->isHidden()) << "the painted lesson is not kept under the text";
}

TEST_F(LessonPagerTest, ALinkInsideALessonOpensNothing) {
    // A lesson whose whole first lines are a link to a page the server has.
    const std::string target = server().url("resolve/list");
    fnd::Dictionary lesson{
        {"id", "10211"},
        {"name", "言语理解与表达-片段阅读-主旨概括"},
        {"categoryId", 1021},
        {"content", "<p><a href=\"" + target + "\" style=\"display:block;height:300px\">参见真题解析</a></p>"}};
    server().setNextReply("resolve/list", SampleReply::withBody(fnd::Dictionary{
                                              {"respCode", "000"}, {"data", fnd::Value::array({lesson})}}));
    auto pager = open();
    ASSERT_TRUE(pager);
    auto web = page(*pager, 0)->webView.lock();
    const ui::Point onTheLink{100, 100};
    web->pointerDown(onTheLink);
    web->pointerUp(onTheLink);
    driver.step(1);
    EXPECT_FALSE(runUntil([&] { return web->currentURL() != "about:blank"; }, 2)) << web->currentURL();
    EXPECT_EQ(requestCount("resolve/list"), 1u) << "the link's page was never asked for";
}

// ---- swiping ----------------------------------------------------------------------------

TEST_F(LessonPagerTest, ASwipeShowsTheNextOrLastLessonAndHoldsAtTheEnds) {
    // The second lesson is a favourite, so the footer tells the pages apart.
    auto added = post("remember/addOrCancelReme",
                      fnd::Dictionary{{"typ", "1"}, {"resolveId", "10212"}, {"moduleId", "5"}, {"favoriteId", ""}});
    ASSERT_EQ(added->reply["respCode"].integerValue(), 0);
    auto pager = open();
    ASSERT_TRUE(pager);
    const long last = static_cast<long>(pager->data.size()) - 1;
    ASSERT_GE(last, 1);
    const ui::Point left{40, 200}, right{280, 200};
    struct Case {
        const char* name;
        ui::Point from, to;
        bool flick;  // a short quick move that glides on, else a slow drag
        long index;
    } cases[] = {
        {"back on the first stays", left, right, false, 0}, {"on to the second", right, left, false, 1},
        {"back to the first", left, right, false, 0},       {"a flick on", {250, 200}, {170, 200}, true, 1},
        {"a flick back", {170, 200}, {250, 200}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.flick) {
            ASSERT_TRUE(driver.drag(c.from, c.to, 4, 0.016));
            driver.step(2);
        } else {
            swipe(c.from, c.to);
        }
        EXPECT_EQ(pager->currentIndex, c.index);
        EXPECT_EQ(pager->pager()->currentPage(), c.index);
        EXPECT_EQ(pager->bottomView()->isFavouriteLit(), c.index == 1) << "the footer speaks of the lesson on screen";
    }
    pager->pager()->scrollToPage(last, false);
    swipe(right, left);
    EXPECT_EQ(pager->currentIndex, last) << "on past the last stays";
}

// ---- the bar ------------------------------------------------------------------------------

TEST_F(LessonPagerTest, AFavouriteIsAddedWithTheServersWordsAndCancelledWithoutAsking) {
    struct Case {
        const char* name;
        std::string moduleId;
    } cases[] = {{"from the tree", "5"}, {"from a test report", "6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Opening opening;
        opening.moduleId = c.moduleId;
        auto pager = open(opening);
        ASSERT_TRUE(pager);
        const std::string lessonId = pager->data[0]->id1.stringValue();
        ASSERT_FALSE(pager->bottomView()->isFavouriteLit());

        const std::size_t reads = requestCount("resolve/get");
        favouriteAndWait(*pager);
        EXPECT_EQ(lastRequestData("remember/addOrCancelReme"),
                  fnd::Value(fnd::Dictionary{
                      {"typ", "1"}, {"resolveId", lessonId}, {"moduleId", c.moduleId}, {"favoriteId", ""}}));
        EXPECT_EQ(statusKind(), ui::StatusHUD::Kind::Success);
        EXPECT_EQ(status(), "已收藏到“默认收藏夹”");
        ASSERT_TRUE(runUntil([&] { return pager->bottomView()->isFavouriteLit(); }));
        EXPECT_EQ(requestCount("resolve/get"), reads + 1);
        const fnd::Value rememberId = pager->data[0]->remember->id1;
        EXPECT_EQ(lastRequestData("resolve/get"),
                  fnd::Value(fnd::Dictionary{{"reqId", rememberId.stringValue()}, {"reqType", "1"}}));

        favouriteAndWait(*pager);
        EXPECT_EQ(
            lastRequestData("remember/addOrCancelReme"),
            fnd::Value(fnd::Dictionary{
                {"typ", "1"}, {"questionId", lessonId}, {"moduleId", c.moduleId}, {"id", rememberId.stringValue()}}));
        EXPECT_EQ(status(), "取消收藏！");
        EXPECT_FALSE(pager->bottomView()->isFavouriteLit());
        EXPECT_FALSE(pager->data[0]->remember->isFavourite());
        EXPECT_EQ(requestCount("resolve/get"), reads + 1) << "a cancel reads nothing again";
        (void)navigation->popViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(LessonPagerTest, AFavouriteInFlightIsNotSentAgain) {
    auto pager = open();
    ASSERT_TRUE(pager);
    // Held while both taps land, however slow the machine.
    server().setNextReply("remember/addOrCancelReme", SampleReply::slow(qd::test::patience()));
    tapBar(*pager, YVRecordBar::kFavouriteTag);
    tapBar(*pager, YVRecordBar::kFavouriteTag);
    ASSERT_TRUE(runUntil([&] { return pager->bottomView()->isFavouriteLit(); }));
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 1u);
    EXPECT_EQ(statusKind(), ui::StatusHUD::Kind::Success) << "not the server's refusal of a second add";
}

// Filed, the lesson is read again: a tap meanwhile cancels the favourite at
// once, as the filing's answer left it. The filing's reading, let go after
// the cancel was answered, holds what the server had before the cancel and
// changes nothing (taken, it would light the star of a favourite that is
// gone, and the next tap would cancel it again: "收藏不存在").
TEST_F(LessonPagerTest, AFilingsReadingThatLandsAfterTheCancelLeavesTheStarOut) {
    auto pager = open();
    ASSERT_TRUE(pager);
    const std::size_t reads = requestCount("resolve/get");
    qd::test::holdNextReplies(server(), "resolve/get", {SampleReply::slow(0)});
    tapBar(*pager, YVRecordBar::kFavouriteTag);
    ASSERT_TRUE(serverReaches([&] { return requestCount("resolve/get") == reads + 1; }));
    ASSERT_TRUE(runUntil([&] { return pager->bottomView()->isFavouriteLit(); }));
    tapBar(*pager, YVRecordBar::kFavouriteTag);
    ASSERT_TRUE(runUntil([&] { return !pager->bottomView()->isFavouriteLit() && ServerRequest::inFlight() == 1; }))
        << "cancelled while the filing's reading is out";

    ASSERT_EQ(qd::test::releaseHeld(server(), "resolve/get"), 1);
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    EXPECT_FALSE(pager->bottomView()->isFavouriteLit());
    tapBar(*pager, YVRecordBar::kFavouriteTag);
    ASSERT_TRUE(runUntil([&] { return pager->bottomView()->isFavouriteLit() && networkIdle(); }));
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 3u) << "filed, cancelled, filed anew";
    EXPECT_NE(status(), "收藏不存在");
}

// A refusal may show the star stale (the lesson filed elsewhere): the lesson
// is read again and the star ends as the server has it. Without a reply
// nothing is read, and the next tap reads the lesson before it acts.
TEST_F(LessonPagerTest, RefusedFavouritesShowTheServersWordsAndTheStarEndsAsTheServerHasIt) {
    auto pager = open();
    ASSERT_TRUE(pager);
    const std::string lessonId = pager->data[0]->id1.stringValue();
    {
        SCOPED_TRACE("no reply");
        const std::size_t reads = requestCount("resolve/get");
        server().setNextReply("remember/addOrCancelReme", serverDown());
        favouriteAndWait(*pager);
        EXPECT_EQ(status(), "");
        EXPECT_FALSE(pager->bottomView()->isFavouriteLit());
        EXPECT_EQ(requestCount("resolve/get"), reads);
    }
    {
        SCOPED_TRACE("filed elsewhere, then refused");
        post("remember/addOrCancelReme",
             fnd::Dictionary{{"typ", "1"}, {"resolveId", lessonId}, {"moduleId", "5"}, {"favoriteId", ""}});
        ui::StatusHUD::dismiss();
        // The answer did not say: this tap reads the lesson first, and cancels what the server holds.
        const std::size_t sent = requestCount("remember/addOrCancelReme");
        favouriteAndWait(*pager);
        EXPECT_EQ(requestCount("remember/addOrCancelReme"), sent + 1);
        EXPECT_FALSE(lastRequestData("remember/addOrCancelReme")["id"].isNil()) << "a cancel, not a second add";
        EXPECT_FALSE(pager->bottomView()->isFavouriteLit());
    }
    {
        SCOPED_TRACE("refused as filed already");
        post("remember/addOrCancelReme",
             fnd::Dictionary{{"typ", "1"}, {"resolveId", lessonId}, {"moduleId", "5"}, {"favoriteId", ""}});
        ui::StatusHUD::dismiss();
        const std::size_t reads = requestCount("resolve/get");
        favouriteAndWait(*pager);
        EXPECT_EQ(status(), "该题已收藏");
        EXPECT_EQ(requestCount("resolve/get"), reads + 1) << "read again";
        EXPECT_TRUE(pager->bottomView()->isFavouriteLit()) << "as the server has it";
    }
}

// The add's answer names the new favourite: when the reading after it fails,
// the star is lit all the same and the next tap cancels that favourite.
TEST_F(LessonPagerTest, TheFavouritesAnswerDecidesTheStarWhenTheReadingFails) {
    auto pager = open();
    ASSERT_TRUE(pager);
    const std::string lessonId = pager->data[0]->id1.stringValue();
    server().setNextReply("resolve/get", serverDown());
    favouriteAndWait(*pager);
    EXPECT_TRUE(pager->bottomView()->isFavouriteLit());
    const fnd::Value filed = studyRecords()["favourites"]["lesson:" + lessonId];
    ASSERT_FALSE(filed.isNil());

    favouriteAndWait(*pager);
    EXPECT_EQ(lastRequestData("remember/addOrCancelReme")["id"].stringValue(), filed["id"].stringValue());
    EXPECT_EQ(status(), "取消收藏！");
    EXPECT_FALSE(pager->bottomView()->isFavouriteLit());
}

TEST_F(LessonPagerTest, WithFolderChoiceOnTheChooserFilesTheLessonAndThePagerReadsItAgain) {
    fnd::UserDefaults::standard().setInteger(1, "ISEnableChooseCollectField");
    auto pager = open();
    ASSERT_TRUE(pager);
    tapBar(*pager, YVRecordBar::kFavouriteTag);
    driver.step(1);
    auto chooser = std::dynamic_pointer_cast<YVCollectViewController>(top());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->typ, "1");
    EXPECT_EQ(chooser->questionId, pager->data[0]->id1.stringValue());
    EXPECT_EQ(chooser->moduleId, "5");
    EXPECT_EQ(chooser->jiexiDetailVC, std::static_pointer_cast<YVOneLessonLoader>(pager));
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 0u);

    // The chooser's own filing, then the pager reads the lesson again ("3").
    chooser->jiexiDetailVC->loadOneQuestion(pager->data[0]->id1.stringValue(), "3");
    (void)navigation->popViewControllerAnimated(false);
    driver.step(1);
    auto filed = post(
        "remember/addOrCancelReme",
        fnd::Dictionary{
            {"typ", "1"}, {"resolveId", pager->data[0]->id1.stringValue()}, {"moduleId", "5"}, {"favoriteId", ""}});
    pager->loadOneQuestion(pager->data[0]->id1.stringValue(), "3");
    ASSERT_TRUE(runUntil([&] { return pager->bottomView()->isFavouriteLit(); }));

    // On a favourite the button cancels at once, chooser or not.
    favouriteAndWait(*pager);
    EXPECT_EQ(top(), pager);
    EXPECT_EQ(status(), "取消收藏！");
}

TEST_F(LessonPagerTest, TheEditorWritesANoteOrAnErrorReportOnTheLessonOnScreen) {
    Opening opening;
    opening.moduleId = "6";
    auto pager = open(opening);
    ASSERT_TRUE(pager);
    swipe({280, 200}, {40, 200});
    ASSERT_EQ(pager->currentIndex, 1);
    const std::string lessonId = pager->data[1]->id1.stringValue();
    struct Case {
        const char* name;
        long tag;
        bool isCorr;
        bool refreshesPager;
    } cases[] = {{"note", YVRecordBar::kNoteTag, false, true}, {"error report", 4, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tapBar(*pager, c.tag);
        driver.step(1);
        auto editor = std::dynamic_pointer_cast<YVNotesViewController>(top());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->isCorr, c.isCorr);
        EXPECT_EQ(editor->moduleId, "6");
        EXPECT_EQ(editor->questionId, lessonId);
        EXPECT_EQ(editor->type, "1");
        EXPECT_EQ(editor->jiexiDetailVC != nullptr, c.refreshesPager);
        (void)navigation->popViewControllerAnimated(false);
        driver.step(1);
    }

    // A note saved: the editor reads the lesson again, the box and the icon show it.
    tapBar(*pager, YVRecordBar::kNoteTag);
    driver.step(1);
    auto editor = std::dynamic_pointer_cast<YVNotesViewController>(top());
    ASSERT_TRUE(editor);
    editor->textView.lock()->setText(kNoteText);
    editor->submit();
    ASSERT_TRUE(runUntil([&] { return top() == pager && pager->bottomView()->isNoteLit(); }));
    EXPECT_EQ(lastRequestData("resolve/get"), fnd::Value(fnd::Dictionary{{"reqId", lessonId}, {"reqType", "3"}}));
    ASSERT_TRUE(pageLoaded(*pager, 1));
    EXPECT_EQ(page(*pager, 1)->bijiLabel.lock()->text(), std::string("   ") + kNoteText);
}

TEST_F(LessonPagerTest, ALessonReadAgainChangesOnlyItsOwnPage) {
    auto pager = open();
    ASSERT_TRUE(pager);
    // A note on a lesson of another category: its reply is for no lesson here.
    auto noted =
        post("note/operateNote",
             fnd::Dictionary{{"note", kNoteText}, {"typ", "1"}, {"moduleId", "5"}, {"id", ""}, {"resolveId", "20121"}});
    ASSERT_EQ(noted->reply["respCode"].integerValue(), 0);
    auto shown = page(*pager, 0);
    const std::size_t reads = requestCount("resolve/get");
    pager->loadOneQuestion("20121", "3");
    ASSERT_TRUE(runUntil([&] { return requestCount("resolve/get") == reads + 1 && networkIdle(); }));
    for (const auto& lesson : pager->data) EXPECT_FALSE(lesson->hasNote());
    EXPECT_FALSE(pager->bottomView()->isNoteLit());
    EXPECT_EQ(page(*pager, 0).get(), shown.get()) << "the page is not built again";

    // A refusal says so and changes nothing either.
    server().setNextReply("resolve/get", refusal("2015", "考点讲解不存在"));
    pager->loadOneQuestion("99999", "3");
    ASSERT_TRUE(runUntil([&] { return status() == "考点讲解不存在"; }));
    EXPECT_EQ(page(*pager, 0).get(), shown.get());
}

TEST_F(LessonPagerTest, SharingPostsTheLessonToThePlatformChosen) {
    auto pager = open();
    ASSERT_TRUE(pager);
    const auto& lesson = pager->data[0];
    const std::string link = QXSystemConfig::sharedQXSystemConfig()->HomeUrl() + "resolve/" + lesson->id1.stringValue();
    const std::string text =
        "QuorexDurel免费讲解行测考点，我觉得“" + lesson->name.stringValue() + "”讲解不错，你也去看看吧！";
    auto& service = services::ShareService::shared();
    struct Case {
        long type;
        const char* platform;
        int responseCode;
        std::string content;
        const char* result;
    } cases[] = {
        {1, "qq", 200, text, "分享成功！"},          {2, "wxsession", 5052, text, "分享取消！"},
        {3, "sina", 200, text + link, "分享成功！"}, {3, "sina", 5052, text + link, "分享失败！"},
        {4, "qzone", 500, text, "分享失败！"},       {5, "wxtimeline", 200, text, "分享成功！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform + std::string(" ") + std::to_string(c.responseCode));
        service.reset();
        ui::StatusHUD::dismiss();
        service.scriptPost(c.responseCode);
        tapBar(*pager, YVRecordBar::kShareTag);
        ASSERT_TRUE(pager->share()->isPickerOpen());
        pager->share()->shareWithType(c.type);
        driver.step(0.1);
        EXPECT_FALSE(pager->share()->isPickerOpen());
        auto posts = service.callsNamed("postSNS");
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].arguments["platform"].stringValue(), c.platform);
        EXPECT_EQ(posts[0].arguments["content"].stringValue(), c.content);
        if (c.type != 3) {
            EXPECT_EQ(service.linkData(c.platform).url, link);
            EXPECT_EQ(service.linkData(c.platform).title, "QuorexDurel");
        }
        EXPECT_EQ(status(), c.result);
    }
}

// ---- practise, offline ---------------------------------------------------------------------

TEST_F(LessonPagerTest, ThePractiseControlStartsARunOverTheLessonsCategory) {
    struct Case {
        const char* name;
        bool fromPractice;
    } cases[] = {{"from the tree", false}, {"from a practice run: hidden", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Opening opening;
        opening.fromPractice = c.fromPractice;
        auto pager = open(opening);
        ASSERT_TRUE(pager);
        EXPECT_EQ(pager->lianxiControl()->isHidden(), c.fromPractice);
        (void)navigation->popViewControllerAnimated(false);
        driver.step(1);
    }

    auto pager = open();
    ASSERT_TRUE(pager);
    // Offline, the bar only says so; the practise control still works.
    setNetwork(net::ReachabilityStatus::NotReachable);
    for (long tag : {1L, 2L, 3L, 4L}) {
        tapBar(*pager, tag);
        EXPECT_TRUE(driver.hasAlert()) << tag;
        EXPECT_EQ(driver.visibleTexts().size() > 0, true);
        ASSERT_TRUE(driver.tapAlertButton("请稍后再试"));
        driver.step(1);
    }
    EXPECT_EQ(top(), pager);
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 0u);
    EXPECT_FALSE(pager->share() && pager->share()->isPickerOpen());

    ASSERT_TRUE(driver.tap(pager->lianxiControl()));
    driver.step(1);
    auto practice = std::dynamic_pointer_cast<YVXingCeLianXiDetailViewController>(top());
    ASSERT_TRUE(practice);
    EXPECT_TRUE(practice->isFromJiangjie);
    EXPECT_EQ(practice->categoryId, pager->data[0]->categoryId.stringValue());
    EXPECT_EQ(practice->categoryIds, fnd::Value::array({pager->data[0]->categoryId}));
    EXPECT_EQ(practice->categoryName, pager->data[0]->name.stringValue());
    setNetwork(net::ReachabilityStatus::ReachableViaWiFi);
}

}  // namespace
