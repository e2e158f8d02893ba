// The user's own comments against the sample server: only comments on
// videos become rows; the footer follows the entries received, not the rows
// kept; a page asked before a reload is dropped; a row opens its video, the
// comment button its thread; a comment liked already says so.
#include <gtest/gtest.h>

#include "tests/video/VideoDetailTestSupport.h"
#include "platform/media/MoviePlayerController.h"
#include "video/QXVideo_DetailCommentViewController.h"
#include "video/QXVideo_MyCommentViewCell.h"
#include "video/QXVideo_MyCommentViewController.h"

namespace {

// Each test runs logged in as the demo user, with the screen pushed onto the shared navigation
// controller; `mine` holds the controller under test.
class QXVideo_MyCommentViewControllerTest : public qd::test::VideoDetailTest {
protected:
    void SetUp() override {
        VideoDetailTest::SetUp();
        // After a fatal failure in the base set-up, the login is not attempted on a half-built
        // fixture.
        if (HasFatalFailure()) return;
        logInAsDemoUser();
    }
    void TearDown() override {
        // The controller is released before the base tear-down runs.
        mine.reset();
        VideoDetailTest::TearDown();
    }
    void open() {
        mine = QXVideo_MyCommentViewController::newThis<QXVideo_MyCommentViewController>();
        ASSERT_TRUE(mine);
        navigation->pushViewController(mine, false);
        // Half a second of simulated time lets the first page be requested and answered before the
        // list is checked.
        advance(0.5);
        ASSERT_TRUE(settled());
    }
    bool settled() { return listSettled(*mine->list); }
    // A page of `replies` replies then `comments` comments, as the server would send it.
    static qd::test::SampleReply page(int replies, int comments, double delay = 0) {
        // Ids count up from 800000. The first `replies` entries get type "2" and the rest type
        // "1". `count` is the total as a string. For example, page(15, 5) gives ids 800000–800019,
        // and of these only 800015–800019 are comments.
        fnd::Array list;
        for (int i = 0; i < replies + comments; ++i) {
            list.push_back(fnd::Dictionary{{"commentId", std::to_string(800000 + i)},
                                           {"type", i < replies ? "2" : "1"},
                                           {"content", "第" + std::to_string(i) + "条"}});
        }
        auto reply = qd::test::SampleReply::withBody(fnd::Dictionary{
            {"respCode", "000"},
            {"respDesc", "ok"},
            {"data", fnd::Dictionary{{"commentList", list}, {"count", std::to_string(replies + comments)}}}});
        // A nonzero delay holds the answer back, so a test can act while the page is still in
        // flight.
        reply.delay = delay;
        return reply;
    }

    std::shared_ptr<QXVideo_MyCommentViewController> mine;
};

// Three pages are fed in turn: the first by opening the screen, the other two through the footer
// refresh.
TEST_F(QXVideo_MyCommentViewControllerTest, OnlyCommentsOnVideosBecomeRowsAndTheFooterFollowsTheEntriesReceived) {
    struct Case {
        const char* name;
        int replies;
        int comments;
        std::size_t rows;  // in all, after this page
        bool footer;
    } cases[] = {
        {"a full page heavy with replies", 15, 5, 5, true},
        {"a full page of comments", 0, 20, 25, true},
        {"a last page", 2, 1, 26, false},
    };
    // Only the first case's page is queued before opening, since opening makes the first request.
    server().setNextReply("up5/show/comment/list/user", page(cases[0].replies, cases[0].comments));
    open();
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            server().setNextReply("up5/show/comment/list/user", page(c.replies, c.comments));
            mine->refresFooterRereshing();
            ASSERT_TRUE(settled());
        }
        first = false;
        // Rows keep only type "1" entries. 15 replies and 5 comments give 5 rows, 20 more comments
        // bring the total to 25, and 2 replies and 1 comment bring it to 26.
        EXPECT_EQ(mine->models().size(), c.rows);
        // The footer depends on the entries received. The first page keeps only 5 rows but had 20
        // entries, so it still offers more. The last page's 3 entries end it.
        EXPECT_EQ(footerOffered(*mine->list), c.footer);
        for (const auto& row : mine->models()) EXPECT_EQ(row->type, fnd::Value("1"));
    }
}

TEST_F(QXVideo_MyCommentViewControllerTest, APageAskedBeforeAReloadIsDropped) {
    open();
    ASSERT_EQ(mine->models().size(), 1u) << "the demo user's comment on 502; its reply under 503 is left out";
    // The next page is answered only after 1.5 s, so the reload notification posted right after
    // the footer request arrives while that page is in flight.
    server().setNextReply("up5/show/comment/list/user", page(0, 20, 1.5));
    mine->refresFooterRereshing();
    fnd::NotificationCenter::defaultCenter().post("QX_NEED_RELOAD_COMMENT");
    ASSERT_TRUE(settled());
    ASSERT_TRUE(waitFor(networkIdle));
    // Once every request is over, the list still holds only the reloaded first page and its page
    // counter is back at 0, so the late page was dropped.
    EXPECT_EQ(mine->models().size(), 1u);
    EXPECT_EQ(mine->list->currentPage(), 0u);
}

TEST_F(QXVideo_MyCommentViewControllerTest, ARowOpensItsVideoAndTheCommentButtonItsThread) {
    open();
    ASSERT_EQ(mine->models().size(), 1u);
    // Row 0's cell is built from the demo user's one comment as the sample server describes it.
    auto cell = std::dynamic_pointer_cast<QXVideo_MyCommentViewCell>(
        mine->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel.lock()->attributedText().string(), "小考 点评了视频[数量关系：速算与估算]");
    EXPECT_EQ(cell->reply1Label.lock()->text(), "(20人评论)");
    EXPECT_EQ(cell->star1Label.lock()->text(), "4.6");

    // The comment button pushes the thread screen for the same comment model and the video that
    // model carries.
    cell->commentButton.lock()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    auto thread = std::dynamic_pointer_cast<QXVideo_DetailCommentViewController>(navigation->topViewController());
    ASSERT_TRUE(thread);
    EXPECT_EQ(thread->commentModel, mine->models()[0]);
    EXPECT_EQ(thread->videoModel, mine->models()[0]->video);
    // The thread's own loading is allowed to finish before it is popped.
    ASSERT_TRUE(waitFor(networkIdle));
    (void)navigation->popViewControllerAnimated(false);
    advance(1);

    // Marking the comment as liked and refilling the cell makes the vote button answer locally
    // with a message.
    mine->models()[0]->voteStatus = true;
    cell->setData(mine->models()[0]);
    cell->voteButton.lock()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    ASSERT_FALSE(windowHUDs().empty());
    EXPECT_EQ(windowHUDs().back()->detailsLabelText(), "您已点赞");
    // The main queue is drained so that any vote request queued by the tap would be counted; none
    // is.
    drainMainQueue();
    EXPECT_EQ(requestCount("vote/add"), 0u);

    // Selecting the row pushes the video detail screen with the navigation bar hidden.
    mine->tableView_didSelectRowAtIndexPath(mine->tableView(), ui::IndexPath::forRow(0, 0));
    auto detail = std::dynamic_pointer_cast<QXVideo_DetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->fd_prefersNavigationBarHidden);
    EXPECT_EQ(detail->videoModel, mine->models()[0]->video);
    // The wait ends once the detail's model has loaded. Playback and the player's observation are
    // then stopped so neither outlives the test.
    ASSERT_TRUE(waitFor([&] { return networkIdle() && detail->model; }));
    detail->playerController->moviePlayer()->stop();
    detail->playerController->cancelObserver();
}

TEST_F(QXVideo_MyCommentViewControllerTest, TheTitleNamesTheAuthorInItsOwnStyle) {
    const ui::AttributedString title = QXVideo_MyCommentViewCell::titleText("小考", "数量关系");
    EXPECT_EQ(title.string(), "小考 点评了视频[数量关系]");
    // Index 0 falls in the two-character name and index 2 on the space that starts the rest, so
    // each checks one of the two styles.
    const ui::TextAttributes name = title.attributesAtIndex(0);
    const ui::TextAttributes rest = title.attributesAtIndex(2);
    EXPECT_EQ(name.font->pointSize, 13);
    EXPECT_EQ(*name.foregroundColor, ui::Color::rgba(0.141, 0.675, 0.78, 1));
    EXPECT_EQ(rest.font->pointSize, 11);
    EXPECT_EQ(*rest.foregroundColor, ui::Color::white(0.471));
}

}  // namespace
