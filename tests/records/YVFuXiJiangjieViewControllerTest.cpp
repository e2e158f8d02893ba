// The single exam-point lesson page against the sample server, logged in as
// the demo user: fetched or handed over (17 against 14 points), the note
// block above the lesson (59, or the note's height + 59) with the lesson
// moved when a reload changes it, a refused lesson, the favourite (added
// with the server's words and a reload, cancelled at once, never sent twice
// while one is out, or through the folder chooser), the note editor, the
// error report, the share and the practice run.
#include <gtest/gtest.h>

#include "core/TextFields.h"
#include "core/QXSystemConfig.h"
#include "core/ScreenFactory.h"
#include "core/YVFolderChoice.h"
#include "core/YVLessonPage.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/services/ShareService.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusHUD.h"
#include "practice/drill/YVXingCeLianXiDetailViewController.h"
#include "records/YVCollectViewController.h"
#include "records/YVFuXiJiangjieViewController.h"
#include "records/YVNotesViewController.h"
#include "shell/YVKongView.h"
#include "tests/support/HeldReplies.h"
#include "tests/records/RecordScreenTest.h"
#include "tests/support/Patience.h"
#include "tests/support/ScriptAnswer.h"

namespace qd::test {
namespace {

using Page = YVFuXiJiangjieViewController;
using Kind = ui::StatusHUD::Kind;

// 主旨概括's first lesson; a score report's exam point names its category.
constexpr const char* kLessonId = "10211";
// The category id a score report opens the page with; fetched with reqType "4" it yields lesson
// kLessonId, which is why the page's later requests carry kLessonId rather than this id.
constexpr const char* kCategoryId = "1021";

// Builds the page the two ways other screens open it, and reads favourites straight from the
// sample server's state instead of through the page.
class LessonPageTest : public RecordScreenTest {
protected:
    // The page as a score report opens it, pushed; waits for the lesson
    // (or the refusal) when `settled`.
    std::shared_ptr<Page> openByPair(const std::string& reqId, const std::string& reqType = "4",
                                     const std::string& title = "主旨概括") {
        // Each setter runs before the push, so the page's first load already has the id, request
        // type and title; driver.step(1) only lets the push happen and the request start, so
        // callers that need the reply wait for it themselves, as openLesson does.
        auto page = screens::instantiate<Page>("Main", "YVFuXiJiangjieViewController");
        EXPECT_TRUE(page);
        // The EXPECT above records the failure, and the null return lets the caller's ASSERT_TRUE
        // stop the test instead of crashing on a null page.
        if (!page) return nullptr;
        page->setResolveId(reqId);
        page->setReqType(reqType);
        page->setTitleName(title);
        navigation()->pushViewController(page, false);
        driver.step(1);
        return page;
    }
    std::shared_ptr<Page> openLesson() {
        auto page = openByPair(kCategoryId);
        if (page) {
            // Waiting on detail alone is not enough: the reply can be parsed before the web view
            // has measured its content, so the wait also needs no request in flight and the layout
            // lessonLaidOut checks.
            EXPECT_TRUE(runUntil([&] { return page->detail && networkIdle() && lessonLaidOut(*page); }));
        }
        return page;
    }
    // The page as the favourites open it: the lesson handed over.
    std::shared_ptr<Page> openHandedOver(const fnd::Value& lesson) {
        auto page = screens::instantiate<Page>("Main", "YVFuXiJiangjieViewController");
        EXPECT_TRUE(page);
        if (!page) return nullptr;
        // Request type "1" with the detail set before the push: the page then shows the handed
        // lesson and does not fetch it, as the first test checks through the request count.
        page->setResolveId(lesson["id"].stringValue());
        page->setReqType("1");
        page->setTitleName(lesson["name"].stringValue());
        page->setDetail(YVKaoDianJiangjie::withDict(lesson));
        navigation()->pushViewController(page, false);
        EXPECT_TRUE(runUntil([&] { return lessonLaidOut(*page); }));
        return page;
    }
    fnd::Value lessonFromServer(const std::string& id = kLessonId) {
        // A direct post with the lesson's own id and reqType "3", bypassing any page; requestCount
        // counts it like the page's own requests, so callers take their baseline count after
        // calling this.
        return post("resolve/get", fnd::Dictionary{{"reqId", id}, {"reqType", "3"}})->reply["data"];
    }

    // The web view sits under the note block, as high as its content.
    static bool lessonLaidOut(Page& page) {
        auto web = page.webView.lock();
        // contentHeight() > 0 keeps an unloaded web view from passing, since a zero-height frame
        // would otherwise equal a zero content height.
        return web && web->contentHeight() > 0 && web->frame().height() == web->contentHeight() &&
               web->frame().minY() == page.bijiHeight;
    }
    static double fontSizeShown(Page& page) {
        // The computed size is text such as "17px"; atof reads the leading number, so "17px" gives
        // 17.
        const auto size = scriptAnswer(*page.webView.lock(), "getComputedStyle(document.body).fontSize");
        // A missing script answer gives 0, so a size comparison fails instead of dereferencing
        // nothing.
        return size ? std::atof(size->c_str()) : 0;
    }
    fnd::Value favouriteOf(const std::string& lessonId) {
        // User 10001 is the demo user the tests are logged in as; the record sits under "lesson:"
        // plus the lesson id and is nil when the lesson is not filed.
        return server().state()["handlers"]["studyrecords"]["users"]["10001"]["favourites"]["lesson:" + lessonId];
    }
};

TEST_F(LessonPageTest, AFetchedLessonIsSetLargerThanAHandedOne) {
    auto fetched = openLesson();
    ASSERT_TRUE(fetched);
    // Exactly one request, carrying the pair as the opener gave it: category id with type "4", not
    // the lesson id.
    EXPECT_EQ(requestCount("resolve/get"), 1u);
    EXPECT_EQ(lastRequest("resolve/get")["data"],
              fnd::Value(fnd::Dictionary{{"reqId", kCategoryId}, {"reqType", "4"}}));
    EXPECT_EQ(fetched->navigationItem()->title, "主旨概括") << "the opener's title";
    EXPECT_EQ(fontSizeShown(*fetched), 17);
    EXPECT_TRUE(fetched->practiseItem->enabled);
    // Popped first so the handed-over page below is the top screen on its own.
    navigation()->popViewControllerAnimated(false);

    const fnd::Value lesson = lessonFromServer();
    // Taken after lessonFromServer because that direct post is counted too; the handed-over page
    // must add nothing to it.
    const std::size_t asked = requestCount("resolve/get");
    auto handed = openHandedOver(lesson);
    ASSERT_TRUE(handed);
    EXPECT_EQ(requestCount("resolve/get"), asked) << "a lesson handed over is not asked for";
    EXPECT_EQ(fontSizeShown(*handed), 14);
    EXPECT_EQ(handed->navigationItem()->title, "主旨概括");
    EXPECT_TRUE(handed->practiseItem->enabled);
}

TEST_F(LessonPageTest, TheNoteBlockIsTheNotesHeightAndFiftyNineAboveTheLesson) {
    struct Case {
        const char* name;
        const char* note;
        bool lit;
    };
    const Case cases[] = {
        {"no note", "", false},
        {"one line", "先找转折，再看总结句", true},
        {"several lines",
         "先找转折词（但是、然而、其实），转折之后往往是作者的重点；再看尾句是否总结全文；"
         "最后排除只讲分论点、偷换主体和无中生有的选项。",
         true},
    };
    // Filled by the "one line" case so the "several lines" case, which comes after it in the
    // array, can compare against it; reordering the cases would compare against 0.
    double oneLine = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fnd::Value lesson = lessonFromServer();
        // The empty-note case leaves the lesson exactly as the server gave it; the other cases
        // attach a note record as the server shapes one, an id plus its text.
        if (*c.note) lesson.mutableDictionary().set("note", fnd::Dictionary{{"id", "7"}, {"note", c.note}});
        auto page = openHandedOver(lesson);
        ASSERT_TRUE(page);
        // The block's fixed part is 59 points, so the note's own height is what lies above that:
        // with no note, bijiHeight 59 gives 0.
        const double noteHeight = page->bijiHeight - 59;
        if (!c.lit) EXPECT_EQ(page->bijiHeight, 59);
        else EXPECT_GT(noteHeight, 10);
        if (std::string(c.name) == "one line") oneLine = noteHeight;
        if (std::string(c.name) == "several lines") {
            // More than twice one line shows the label wraps and is measured over the whole text
            // rather than cut to one line.
            EXPECT_GT(noteHeight, 2 * oneLine) << "the whole note is measured";
        }
        // The note block spans the 320-point width from the very top, at its full height.
        EXPECT_EQ(page->bijiView.lock()->frame(), (ui::Rect{0, 0, 320, page->bijiHeight}));
        EXPECT_EQ(page->bijiLabel.lock()->text(), c.note);
        // The hint shows exactly when there is no note.
        EXPECT_EQ(page->bijiHint.lock()->isHidden(), c.lit);
        auto web = page->webView.lock();
        EXPECT_EQ(web->frame().minY(), page->bijiHeight);
        // The scroll area is the web content plus the note block, so the whole lesson can be
        // scrolled to below the note.
        EXPECT_EQ(page->bgScrollView.lock()->contentSize().height, web->contentHeight() + page->bijiHeight);
        EXPECT_EQ(page->bottomView->isNoteLit(), c.lit);
        navigation()->popViewControllerAnimated(false);
        // The pop is let finish before the next case pushes its own page.
        driver.step(1);
    }
}

TEST_F(LessonPageTest, ARefusedLessonShowsTheEmptyViewWithTheBarItemOff) {
    // There is no lesson for "99", so the server refuses it.
    auto page = openByPair("99");
    ASSERT_TRUE(page);
    // A refusal leaves detail null, so the wait is on the empty view appearing instead of on
    // detail.
    ASSERT_TRUE(runUntil([&] { return page->kongView != nullptr && networkIdle(); }));
    EXPECT_EQ(page->kongView->label.lock()->text(), "内容为空");
    EXPECT_EQ(page->kongView->superview(), page->view());
    EXPECT_FALSE(page->practiseItem->enabled);
    EXPECT_EQ(page->detail, nullptr);
    // Nothing to act on: the empty view covers the bar, which would do nothing anyway.
    EXPECT_FALSE(driver.tapIdentifier("barFavourite"));
    // The bar's handler and the practice action are called directly, past the cover, to show they
    // do nothing without a lesson: no screen pushed and no favourite request.
    page->bottomView->bottomClick(page->bottomView->buttonWithTag(YVRecordBar::kFavouriteTag));
    page->jiangjie(nullptr);
    driver.step(1);
    EXPECT_EQ(top(), page);
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 0u);
}

TEST_F(LessonPageTest, AFavouriteIsAddedWithAReloadAndCancelledAtOnce) {
    auto page = openLesson();
    ASSERT_TRUE(page);
    tapBar("barFavourite");
    EXPECT_EQ(ui::StatusHUD::currentKind(), Kind::Success);
    EXPECT_EQ(status(), "已收藏到“默认收藏夹”");
    EXPECT_EQ(
        lastRequest("remember/addOrCancelReme")["data"],
        fnd::Value(fnd::Dictionary{{"typ", "1"}, {"resolveId", kLessonId}, {"moduleId", "5"}, {"favoriteId", ""}}));
    // After an add, the page reads the lesson again; this is the second resolve/get after the
    // opening one.
    ASSERT_TRUE(runUntil([&] { return requestCount("resolve/get") == 2 && networkIdle(); }));
    EXPECT_TRUE(page->bottomView->isFavouriteLit());
    // The server's record id is kept because the cancel has to send it back.
    const fnd::Value filed = favouriteOf(kLessonId);
    ASSERT_FALSE(filed.isNil());

    tapBar("barFavourite");
    EXPECT_EQ(
        lastRequest("remember/addOrCancelReme")["data"],
        fnd::Value(fnd::Dictionary{{"typ", "1"}, {"questionId", kLessonId}, {"moduleId", "5"}, {"id", filed["id"]}}));
    EXPECT_FALSE(page->bottomView->isFavouriteLit());
    EXPECT_EQ(requestCount("resolve/get"), 2u) << "a cancel does not read the lesson again";
    EXPECT_TRUE(favouriteOf(kLessonId).isNil());
    // A cancel leaves no status shown.
    EXPECT_FALSE(ui::StatusHUD::isVisible());
}

// A refusal shows the page's favourite was stale: the lesson is read again,
// and its star ends as the server holds it.
TEST_F(LessonPageTest, ARefusedFavouriteShowsTheServersWordAndReadsTheLessonAgain) {
    struct Case {
        const char* name;
        // The page's stale belief, written into its detail before the tap.
        const char* rememberId;  // what the page believes; "" not a favourite
        bool filedElsewhere;     // the server already holds the lesson as a favourite
        const char* text;
    };
    const Case cases[] = {
        {"cancel of a favourite gone", "999", false, "收藏不存在"},
        {"add of a lesson filed elsewhere", "", true, "该题已收藏"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For the add case the server already holds the lesson as a favourite before the page
        // opens, so the page's add is refused.
        if (c.filedElsewhere)
            post("remember/addOrCancelReme",
                 fnd::Dictionary{{"typ", "1"}, {"resolveId", kLessonId}, {"moduleId", "5"}, {"favoriteId", ""}});
        auto page = openLesson();
        ASSERT_TRUE(page);
        page->detail->remember->id1 = fnd::Value(c.rememberId);
        // createUI rebuilds the bar from the overwritten detail, so the tap acts on the stale
        // belief.
        page->createUI();
        const std::size_t reads = requestCount("resolve/get");
        tapBar("barFavourite");
        EXPECT_EQ(ui::StatusHUD::currentKind(), Kind::Error);
        EXPECT_EQ(status(), c.text);
        // Exactly one more read follows the refusal.
        EXPECT_EQ(requestCount("resolve/get"), reads + 1);
        EXPECT_EQ(page->bottomView->isFavouriteLit(), c.filedElsewhere);
        // textOrEmpty turns a missing record into "", the same text the detail gives when the
        // lesson is not a favourite.
        EXPECT_EQ(page->detail->rememberIdText(), textfields::textOrEmpty(favouriteOf(kLessonId)["id"]));
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(LessonPageTest, ASecondTapWhileAFavouriteIsOutSendsNothing) {
    auto page = openLesson();
    ASSERT_TRUE(page);
    // The add's reply is held, so the request stays out while the second tap happens.
    qd::test::holdNextReplies(server(), "remember/addOrCancelReme", {SampleReply::slow(0)});
    ASSERT_TRUE(driver.tapIdentifier("barFavourite"));
    // Waits until the server has the add, so the second tap is certainly made while it is out.
    ASSERT_TRUE(serverReaches([&] { return requestCount("remember/addOrCancelReme") == 1; }));
    // The driver still lands the tap; what is checked is that no second request follows.
    ASSERT_TRUE(driver.tapIdentifier("barFavourite"));
    // Exactly one reply was held, so only one add was ever sent.
    ASSERT_EQ(qd::test::releaseHeld(server(), "remember/addOrCancelReme"), 1);
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 1u);
    EXPECT_TRUE(page->bottomView->isFavouriteLit());
    // Once the page shows the favourite, the button cancels it.
    tapBar("barFavourite");
    // The total is two: the held add and this cancel.
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 2u);
    EXPECT_FALSE(page->bottomView->isFavouriteLit());
}

// While an added favourite's lesson is read again the button is free: a tap
// cancels it at once, and the add's reading, let go after the cancel was
// answered, changes nothing (taken, it would light the star of a favourite
// that is gone, and the next tap would cancel it again: "收藏不存在").
TEST_F(LessonPageTest, AnAddsReadingThatLandsAfterTheCancelLeavesTheStarOut) {
    auto page = openLesson();
    ASSERT_TRUE(page);
    const std::size_t reads = requestCount("resolve/get");
    // This time the lesson read that follows the add is held, not the add itself.
    qd::test::holdNextReplies(server(), "resolve/get", {SampleReply::slow(0)});
    ASSERT_TRUE(driver.tapIdentifier("barFavourite"));
    // The add has been answered and its read is at the server.
    ASSERT_TRUE(serverReaches([&] { return requestCount("resolve/get") == reads + 1; }));
    // The star lights from the add's reply, before the read returns.
    ASSERT_TRUE(runUntil([&] { return page->bottomView->isFavouriteLit(); }));
    ASSERT_TRUE(driver.tapIdentifier("barFavourite"));
    // With the cancel answered, the held read is the only request still out.
    ASSERT_TRUE(runUntil([&] { return !page->bottomView->isFavouriteLit() && ServerRequest::inFlight() == 1; }))
        << "cancelled while the add's reading is out";

    // The held read is let go only now, after the cancel's reply.
    ASSERT_EQ(qd::test::releaseHeld(server(), "resolve/get"), 1);
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    EXPECT_FALSE(page->bottomView->isFavouriteLit());
    EXPECT_TRUE(favouriteOf(kLessonId).isNil());
    tapBar("barFavourite");
    // Three requests in all: the first add, the cancel, and this new add.
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 3u);
    EXPECT_TRUE(page->bottomView->isFavouriteLit()) << "filed anew";
}

TEST_F(LessonPageTest, WithFolderChoiceOnTheFavouriteGoesThroughTheChooser) {
    // With this default set to "1", the favourite button opens the folder chooser instead of
    // filing straight into the default folder.
    defaults().setObject(fnd::Value("1"), YVFolderChoice::kSwitchKey);
    auto page = openLesson();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver.tapIdentifier("barFavourite"));
    driver.step(1);
    auto chooser = std::dynamic_pointer_cast<YVCollectViewController>(top());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->typ, "1");
    EXPECT_EQ(chooser->questionId, kLessonId);
    EXPECT_EQ(chooser->moduleId, "5");
    // The chooser gets the page itself, and nothing is filed until a folder is picked.
    EXPECT_EQ(chooser->fuxiJiangjieVC, page);
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 0u);
}

TEST_F(LessonPageTest, ASavedNoteReloadsThePageAndMovesTheLessonDown) {
    auto page = openLesson();
    ASSERT_TRUE(page);
    const double lessonTop = page->webView.lock()->frame().minY();
    // With no note, only the block's fixed 59 points lie above the lesson.
    EXPECT_EQ(lessonTop, 59);
    auto editor = editorFromBar("barNote");
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->isCorr);
    EXPECT_EQ(editor->moduleId, "5");
    EXPECT_EQ(editor->questionId, kLessonId);
    EXPECT_EQ(editor->type, "1");
    // The note editor is not a correction and holds the page, which is read again once the note is
    // saved.
    EXPECT_EQ(editor->fuxiJiangjieVC, page);

    ASSERT_TRUE(driver.tapIdentifier("noteText"));
    ASSERT_TRUE(driver.typeText("先找转折，再看总结句"));
    ASSERT_TRUE(driver.tapIdentifier("noteSubmit"));
    // Saving returns to the page and reads the lesson again, giving the second resolve/get.
    ASSERT_TRUE(runUntil([&] { return top() == page && requestCount("resolve/get") == 2 && networkIdle(); }));
    EXPECT_EQ(page->bijiLabel.lock()->text(), "先找转折，再看总结句");
    EXPECT_TRUE(page->bottomView->isNoteLit());
    // The lesson was not loaded again, yet it moved with the taller note block.
    auto web = page->webView.lock();
    EXPECT_GT(page->bijiHeight, 59);
    EXPECT_EQ(web->frame().minY(), page->bijiHeight);
    EXPECT_EQ(page->bgScrollView.lock()->contentSize().height, web->contentHeight() + page->bijiHeight);
    // Still 17, the fetched lesson's size: the lesson shown is the same one, only moved.
    EXPECT_EQ(fontSizeShown(*page), 17);
}

// Saved while the reading after it fails: the note shows as it was sent.
TEST_F(LessonPageTest, ANoteSavedWhileTheReadingFailsShowsAsSent) {
    auto page = openLesson();
    ASSERT_TRUE(page);
    auto editor = editorFromBar("barNote");
    ASSERT_TRUE(editor);
    // The reading after the save gets a 503 error page instead of a lesson.
    server().setNextReply("resolve/get", SampleReply::htmlPage(503, "<html>down</html>"));
    editor->textView.lock()->setText("先找转折，再看总结句");
    editor->submit();
    ASSERT_TRUE(runUntil([&] { return top() == page && requestCount("resolve/get") == 2 && networkIdle(); }));
    EXPECT_EQ(page->bijiLabel.lock()->text(), "先找转折，再看总结句");
    EXPECT_TRUE(page->bottomView->isNoteLit());
    EXPECT_EQ(page->kongView, nullptr) << "the lesson shown stays";
}

// Opened from a favourite entry, whose record the page cancels: the lesson
// is read again by its own id afterwards (the entry is gone), so a note then
// shows on the lesson rather than "内容为空" over it.
TEST_F(LessonPageTest, OpenedFromAFavouriteItIsReadAgainByItsOwnIdOnceTheEntryIsCancelled) {
    auto filed = post("remember/addOrCancelReme",
                      fnd::Dictionary{{"typ", "1"}, {"resolveId", kLessonId}, {"moduleId", "5"}, {"favoriteId", ""}});
    // The favourite's record id, not the lesson id, becomes the page's resolveId, as a favourites
    // entry opens it.
    const std::string recordId = filed->reply["data"]["id"].stringValue();
    auto page = screens::instantiate<Page>("Main", "YVFuXiJiangjieViewController");
    ASSERT_TRUE(page);
    page->setResolveId(recordId);
    page->setReqType("1");
    page->setTitleName("主旨概括");
    // The handed detail comes from a direct read, so it shows the lesson as filed and the star is
    // lit.
    page->setDetail(YVKaoDianJiangjie::withDict(lessonFromServer()));
    navigation()->pushViewController(page, false);
    ASSERT_TRUE(runUntil([&] { return lessonLaidOut(*page); }));
    ASSERT_TRUE(page->bottomView->isFavouriteLit());
    tapBar("barFavourite");
    // The cancel removes the entry whose record id the page was opened with.
    ASSERT_FALSE(page->bottomView->isFavouriteLit());

    auto editor = editorFromBar("barNote");
    ASSERT_TRUE(editor);
    editor->textView.lock()->setText("先找转折，再看总结句");
    editor->submit();
    ASSERT_TRUE(runUntil([&] { return top() == page && requestCount("resolve/get") == 2 && networkIdle(); }));
    // The reading after the save asks by the lesson's own id with reqType "3", not by the
    // cancelled record id with "1".
    EXPECT_EQ(lastRequest("resolve/get")["data"], fnd::Value(fnd::Dictionary{{"reqId", kLessonId}, {"reqType", "3"}}));
    EXPECT_EQ(page->kongView, nullptr);
    EXPECT_EQ(page->bijiLabel.lock()->text(), "先找转折，再看总结句");
}

TEST_F(LessonPageTest, AnErrorReportGoesToTheEditorWithoutAWayBack) {
    auto page = openLesson();
    ASSERT_TRUE(page);
    auto editor = editorFromBar("barErrorReport");
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isCorr);
    EXPECT_EQ(editor->moduleId, "5");
    EXPECT_EQ(editor->questionId, kLessonId);
    EXPECT_EQ(editor->type, "1");
    // An error report is a correction and gets no page back, so the page is not read again after a
    // report.
    EXPECT_EQ(editor->fuxiJiangjieVC, nullptr);
}

TEST_F(LessonPageTest, OfflineTheBarOnlyShowsTheAlert) {
    auto page = openLesson();
    ASSERT_TRUE(page);
    net::ReachabilityManager::sharedManager()->setOverrideStatus(net::ReachabilityStatus::NotReachable);
    for (const char* button : {"barNote", "barFavourite", "barShare", "barErrorReport"}) {
        ASSERT_TRUE(driver.tapIdentifier(button)) << button;
        // Each alert is dismissed by its "请稍后再试" button before the next button is tapped.
        ASSERT_TRUE(driver.tapAlertButton("请稍后再试")) << button;
    }
    driver.step(1);
    EXPECT_EQ(top(), page);
    EXPECT_FALSE(page->share->isPickerOpen());
    // No screen pushed, no share picker open and no favourite sent.
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 0u);
}

TEST_F(LessonPageTest, TheShareCarriesTheLessonsNameAndLink) {
    auto page = openLesson();
    ASSERT_TRUE(page);
    // The share service's answer is set up front, so the post completes with success.
    services::ShareService::shared().scriptPost(services::kResponseSuccess);
    ASSERT_TRUE(driver.tapIdentifier("barShare"));
    ASSERT_TRUE(page->share->isPickerOpen());
    ASSERT_TRUE(driver.tapText("新浪微博"));
    driver.step(0.1);
    auto posts = services::ShareService::shared().callsNamed("postSNS");
    ASSERT_EQ(posts.size(), 1u);
    // The link is the configured home URL plus "resolve/" and the lesson id; the text quotes the
    // lesson's title and ends with the link.
    const std::string link = QXSystemConfig::sharedQXSystemConfig()->HomeUrl() + "resolve/" + kLessonId;
    EXPECT_EQ(posts[0].arguments["content"].stringValue(),
              "QuorexDurel免费讲解行测考点，我觉得“主旨概括”讲解不错，你也去看看吧！" + link);
    // The page itself presents the share.
    EXPECT_EQ(posts[0].arguments["presenter"].object(), page);
    EXPECT_EQ(status(), "分享成功！");
}

TEST_F(LessonPageTest, PractisingWaitsForTheLessonThenOpensItsCategory) {
    // The reply is delayed 2 seconds, so the practice item can be checked while the lesson is
    // still loading.
    server().setNextReply("resolve/get", SampleReply::slow(2));
    auto page = openByPair(kCategoryId);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->practiseItem->enabled);
    // Called directly because the item is disabled; nothing is pushed.
    page->jiangjie(nullptr);
    driver.step(1);
    EXPECT_EQ(top(), page) << "nothing while the lesson loads";
    ASSERT_TRUE(runUntil([&] { return page->detail && networkIdle(); }));
    ASSERT_TRUE(page->practiseItem->enabled);
    page->jiangjie(nullptr);
    driver.step(1);
    auto practice = std::dynamic_pointer_cast<YVXingCeLianXiDetailViewController>(top());
    ASSERT_TRUE(practice);
    EXPECT_TRUE(practice->isFromJiangjie);
    EXPECT_EQ(practice->categoryId, kCategoryId);
    // categoryId stays text while categoryIds holds the number 1021 in a one-element array.
    EXPECT_EQ(practice->categoryIds, fnd::Value(fnd::Array{fnd::Value(1021)}));
    EXPECT_EQ(practice->categoryName, "主旨概括");
}

TEST_F(LessonPageTest, ALinkInsideALessonOpensNothing) {
    auto page = openLesson();
    ASSERT_TRUE(page);
    auto web = page->webView.lock();
    // The script adds a link to another address and clicks it; the final 'ok' is the script's
    // value and shows it ran.
    ASSERT_EQ(
        scriptAnswer(*web,
                     "var a = document.createElement('a'); a.href = 'http://127.0.0.1:1/elsewhere'; a.id = 'away';"
                     "document.body.appendChild(a); a.click(); 'ok'"),
        "ok");
    driver.step(1);
    // The lesson was loaded as a string, so the URL still being about:blank shows the click opened
    // nothing.
    EXPECT_EQ(web->currentURL(), "about:blank");
    EXPECT_EQ(fontSizeShown(*page), 17) << "the lesson stays";
}

}  // namespace
}  // namespace qd::test
