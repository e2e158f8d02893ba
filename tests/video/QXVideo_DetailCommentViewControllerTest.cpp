// A comment's thread against the sample server: the footer rule, a pull
// that replaces; the menu of own and others' replies (by id, and with
// nobody signed in); a delete that removes exactly its row, also after a
// reload came meanwhile, and a page read before it that lands after; the
// report reasons sent as their text and "其他" opening the form.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/HeldReplies.h"
#include "tests/video/VideoDetailTestSupport.h"
#include "video/QXVideo_DetailCommentViewController.h"
#include "video/QXVideo_DetailSubmitCommentViewController.h"
#include "video/QXVideo_ReportViewController.h"

namespace {

// 501's first comment, another account's, with twelve replies by others.
constexpr const char* kHeadComment = "600001";

// Fixture that signs in as the demo user before each case. open() shows the thread of kHeadComment
// on video 501, and the other helpers read or drive that thread.
class QXVideo_DetailCommentViewControllerTest : public qd::test::VideoDetailTest {
protected:
    void SetUp() override {
        VideoDetailTest::SetUp();
        // Stops here when the base SetUp failed fatally, so logInAsDemoUser never runs on a
        // half-built fixture.
        if (HasFatalFailure()) return;
        logInAsDemoUser();
    }
    void TearDown() override {
        // The thread is released before the base fixture tears down.
        thread.reset();
        VideoDetailTest::TearDown();
    }

    void open() {
        // The ASSERT below makes open() return early when no controller was made. Callers
        // therefore follow it with their own ASSERT on what it set up.
        thread = QXVideo_DetailCommentViewController::newThis<QXVideo_DetailCommentViewController>();
        ASSERT_TRUE(thread);
        thread->setVideoModel(record<QXVideoModel>(R"({"videoId": "501"})"));
        thread->setCommentModel(
            QXJsonModel::modelWithDictionary<QXCommentModel>(fnd::Dictionary{{"commentId", kHeadComment}}));
        // Pushed without animation; advancing the manual clock 0.5 s lets the first page of
        // replies arrive before settled() is checked.
        navigation->pushViewController(thread, false);
        advance(0.5);
        ASSERT_TRUE(settled());
    }
    // Delegates to listSettled on the thread's list.
    bool settled() { return listSettled(*thread->list); }
    // Ids in table order, taken from commentModels, so deletes and reloads can be compared by id
    // rather than by row.
    std::vector<std::string> rowIds() const {
        std::vector<std::string> ids;
        for (const auto& reply : thread->commentModels()) ids.push_back(reply->commentId.text());
        return ids;
    }
    void tapRow(std::size_t row) {
        auto table = thread->tableView();
        // Calls the table delegate directly for a row of section 0; this is how the cases open a
        // row's action sheet.
        thread->tableView_didSelectRowAtIndexPath(table, ui::IndexPath::forRow(static_cast<long>(row), 0));
    }
    // Replies written by the demo user under the head comment, last in the thread.
    void writeOwnReplies(std::initializer_list<const char*> texts) {
        for (const char* text : texts) {
            // Posted straight to sc/add with type "2" and replyId kHeadComment, not through the
            // editor. Each reply added this way comes after the twelve existing ones.
            auto added = post("sc/add", fnd::Dictionary{{"content", text},
                                                        {"itemId", "501"},
                                                        {"type", "2"},
                                                        {"replyId", kHeadComment},
                                                        {"star", 0},
                                                        {"itemType", "1"}});
            // A failed post stops the helper at once and fails the case.
            ASSERT_TRUE(added->succeeded);
        }
    }
    // A page of replies as the server would send it.
    static qd::test::SampleReply page(const fnd::Value& replies) {
        // respCode "000" with the list under data.replyList is the success shape the thread reads.
        return qd::test::SampleReply::withBody(fnd::Dictionary{
            {"respCode", "000"}, {"respDesc", "ok"}, {"data", fnd::Dictionary{{"replyList", replies}}}});
    }
    fnd::Value serverReplies() {
        // Reads page 1, up to 20 replies, directly from the server, whatever the thread has shown.
        auto list = post("sc/replyList", fnd::Dictionary{{"commentId", kHeadComment}, {"page", 1}, {"size", 20}});
        return list->reply["data"]["replyList"];
    }

    std::shared_ptr<QXVideo_DetailCommentViewController> thread;
};

TEST_F(QXVideo_DetailCommentViewControllerTest, TheFooterShowsFromTwentyRowsAndAPullReplacesEveryPage) {
    open();
    // kHeadComment starts with twelve replies, below the twenty that would bring the footer.
    EXPECT_EQ(thread->commentModels().size(), 12u);
    EXPECT_FALSE(footerOffered(*thread->list)) << "fewer than 20 replies";

    fnd::Array twenty;
    // Twenty distinct ids, 700000 to 700019, fill a page exactly, which is enough for the footer
    // to show.
    for (int i = 0; i < 20; ++i) twenty.push_back(fnd::Dictionary{{"commentId", std::to_string(700000 + i)}});
    // The two queued replies answer the pull and then the first footer load. The second footer
    // load gets the server's own reply.
    server().setNextReplies("sc/replyList", {page(twenty), page(fnd::Array{})});
    thread->refresHeaderRereshing();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(footerOffered(*thread->list));
    thread->refresFooterRereshing();
    ASSERT_TRUE(settled());
    // The empty page adds nothing: 20 + 0 = 20 rows.
    EXPECT_EQ(thread->commentModels().size(), 20u);
    EXPECT_TRUE(footerOffered(*thread->list)) << "kept after an empty page";
    // The pull asked for page 1, so the first footer load asks for page 2 even though it came back
    // empty.
    EXPECT_EQ(lastRequest("sc/replyList")["data"]["page"], fnd::Value(2));
    thread->refresFooterRereshing();
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastRequest("sc/replyList")["data"]["page"], fnd::Value(3)) << "each pull asks the next page";

    thread->refresHeaderRereshing();
    ASSERT_TRUE(settled());
    // The server's own twelve replies replace all twenty rows, and with fewer than twenty the
    // footer is hidden again.
    EXPECT_EQ(thread->commentModels().size(), 12u) << "page 0 replaces all rows";
    EXPECT_FALSE(footerOffered(*thread->list));
}

TEST_F(QXVideo_DetailCommentViewControllerTest, OwnRepliesAreKnownByIdAndWithNobodySignedInAllAreOthers) {
    writeOwnReplies({"我也觉得"});
    open();
    // Twelve replies by others plus the own one, which lands last at row 12.
    ASSERT_EQ(thread->commentModels().size(), 13u);
    tapRow(12);
    // The own reply's sheet offers edit and delete; row 0 below, another account's, offers reply
    // and report.
    EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"编辑", "删除", "取消"}));
    ASSERT_TRUE(choose("取消"));
    tapRow(0);
    EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"回复", "举报", "取消"}));
    ASSERT_TRUE(choose("取消"));
    EXPECT_EQ(navigation->topViewController(), thread) << "cancelling changes nothing";

    // Clearing the stored UserID leaves nobody signed in, so even the own reply at row 12 is given
    // the others' menu.
    fnd::UserDefaults::standard().setObject(fnd::Value(), "UserID");
    tapRow(12);
    EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"回复", "举报", "取消"}));
    ASSERT_TRUE(choose("回复"));
    auto editor = std::dynamic_pointer_cast<QXVideo_DetailSubmitCommentViewController>(navigation->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->mode(), QXVideo_DetailSubmitCommentViewController::Mode::Reply);
    // The editor opens in Reply mode on the tapped row's model object itself.
    EXPECT_EQ(editor->commentModel, thread->commentModels()[12]);
}

TEST_F(QXVideo_DetailCommentViewControllerTest, ADeleteRemovesExactlyItsRowWhereverAReloadMovedIt) {
    writeOwnReplies({"我的第一条回复", "我的第二条回复"});
    open();
    // Twelve others' replies plus the two own ones at rows 12 and 13.
    ASSERT_EQ(thread->commentModels().size(), 14u);
    // The first own reply; deleting row 13 must leave it in place at row 12.
    const std::string target = rowIds()[12];

    // Without a reload: that row fades out, the counters stay.
    tapRow(13);
    // The delete is answered without delay, so no reload can come in between.
    server().setNextReply("sc/del", qd::test::SampleReply::slow(0));
    ASSERT_TRUE(choose("删除"));
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_EQ(thread->commentModels().size(), 13u);
    EXPECT_EQ(rowIds()[12], target);
    EXPECT_EQ(thread->tableView()->numberOfRowsInSection(0), 13);
    // A delete leaves paging alone: the list stays on page 0.
    EXPECT_EQ(thread->list->currentPage(), 0u);

    // A reload lands while the delete is under way and puts the reply first.
    fnd::Array reordered = serverReplies().array();
    // rotate moves the element at index 12, the target, to index 0 and shifts rows 0 to 11 down by
    // one; rows 13 and after keep their places.
    std::rotate(reordered.begin(), reordered.begin() + 12, reordered.begin() + 13);
    // The delete's answer is held 1.5 s so that the reload below lands before it.
    server().setNextReply("sc/del", qd::test::SampleReply::slow(1.5));
    tapRow(12);
    ASSERT_TRUE(choose("删除"));
    // The queued page answers the reload that the notification on the next line asks for.
    server().setNextReply("sc/replyList", page(reordered));
    fnd::NotificationCenter::defaultCenter().post("QX_NEED_RELOAD_COMMENT");
    // Waits until the reload has put the target first, while the delete is still out.
    ASSERT_TRUE(waitFor([&] { return !thread->commentModels().empty() && rowIds()[0] == target; }));
    // The row just after the target in the reloaded order, which must move up to row 0 once the
    // delete lands.
    const std::string second = rowIds()[1];
    ASSERT_TRUE(waitFor(networkIdle));
    // 13 rows from the reload less the target gives 12.
    ASSERT_EQ(thread->commentModels().size(), 12u);
    const std::vector<std::string> ids = rowIds();
    EXPECT_EQ(ids[0], second) << "the deleted reply's row went, wherever it was";
    EXPECT_EQ(std::count(ids.begin(), ids.end(), target), 0);
    EXPECT_EQ(thread->tableView()->numberOfRowsInSection(0), 12);
}

// A pull's page, held by the server, was read before the own reply was
// deleted and lands after: the reply stays gone, and the thread is read again.
TEST_F(QXVideo_DetailCommentViewControllerTest, APageReadBeforeADeleteLandsWithoutTheDeletedReply) {
    // One own reply, last at row 12 behind the twelve by others.
    writeOwnReplies({"我的回复"});
    open();
    ASSERT_EQ(thread->commentModels().size(), 13u);
    const std::string own = rowIds()[12];
    // Counted before the pull so both the held read and the one after it can be counted.
    const std::size_t pages = requestCount("sc/replyList");
    // The next sc/replyList reply is held until releaseHeld, so the pull's page is read before the
    // delete and lands after it.
    qd::test::holdNextReplies(server(), "sc/replyList", {qd::test::SampleReply::slow(0)});
    thread->list->header()->beginRefreshing();
    // Deletes only once the held request has reached the server.
    ASSERT_TRUE(waitFor([&] { return requestCount("sc/replyList") == pages + 1; }));
    tapRow(12);
    ASSERT_TRUE(choose("删除"));
    // The delete's answer has removed the row while the page is still held: 13 rows to 12.
    ASSERT_TRUE(waitFor([&] { return thread->commentModels().size() == 12; }));

    // releaseHeld reports how many held replies it let go; exactly one is expected.
    ASSERT_TRUE(waitFor([&] { return qd::test::releaseHeld(server(), "sc/replyList") == 1; }));
    ASSERT_TRUE(settled());
    const std::vector<std::string> ids = rowIds();
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), own), 0) << "the deleted reply came back";
    EXPECT_EQ(requestCount("sc/replyList"), pages + 2) << "the page held, then the thread read again";
}

TEST_F(QXVideo_DetailCommentViewControllerTest, ADeletedReplyAlreadyGoneReloadsTheList) {
    writeOwnReplies({"我的回复"});
    open();
    ASSERT_EQ(thread->commentModels().size(), 13u);
    // The delete's answer is held 1.5 s so that the pull below can land first.
    server().setNextReply("sc/del", qd::test::SampleReply::slow(1.5));
    tapRow(12);
    ASSERT_TRUE(choose("删除"));
    // The reload meanwhile no longer holds the reply: nothing else may go.
    fnd::Array first12 = serverReplies().array();
    // Only the first twelve server replies, the ones by others, so the reloaded list no longer
    // holds the own reply.
    first12.resize(12);
    server().setNextReply("sc/replyList", page(first12));
    thread->refresHeaderRereshing();
    // Counted after the pull is sent. The wait below therefore needs one more list read beyond it,
    // the reload that follows the delete.
    const std::size_t listsBefore = requestCount("sc/replyList");
    ASSERT_TRUE(waitFor([&] { return networkIdle() && requestCount("sc/replyList") > listsBefore; }));
    ASSERT_TRUE(settled());
    // Twelve rows: the delete of a reply already gone took away none of the others.
    EXPECT_EQ(thread->commentModels().size(), 12u);
}

TEST_F(QXVideo_DetailCommentViewControllerTest, AListedReasonIsSentAsItsTextAndOtherOpensTheForm) {
    open();
    tapRow(0);
    ASSERT_TRUE(choose("举报"));
    // Six reasons and a cancel, in that order.
    EXPECT_EQ(sheetTitles(),
              (std::vector<std::string>{"垃圾广告", "恶意灌水", "内容违规", "人声攻击", "整治敏感", "其他", "取消"}));
    ASSERT_TRUE(choose("人声攻击"));
    ASSERT_TRUE(waitFor([&] { return networkIdle() && presentedAlert(); }));
    // The chosen reason is sent as its own title, with itemId set to the reported comment's id.
    EXPECT_EQ(lastRequest("report/add")["data"]["content"], fnd::Value("人声攻击"));
    EXPECT_EQ(lastRequest("report/add")["data"]["itemId"], thread->commentModels()[0]->commentId);
    // Taps the alert's second action. The wait below advances the clock 0.5 s on each check until
    // the alert is gone.
    presentedAlert()->actionTapped(1);
    ASSERT_TRUE(waitFor([&] {
        advance(0.5);
        return !presentedAlert();
    }));

    // Counted so that choosing "其他" can be shown to send no report.
    const std::size_t reports = requestCount("report/add");
    tapRow(1);
    ASSERT_TRUE(choose("举报"));
    ASSERT_TRUE(choose("其他"));
    drainMainQueue();
    EXPECT_EQ(requestCount("report/add"), reports) << "\"其他\" sends nothing by itself";
    auto form = std::dynamic_pointer_cast<QXVideo_ReportViewController>(navigation->topViewController());
    ASSERT_TRUE(form);
    // The form is pushed for row 1's model, and the line after expects its navigation bar shown.
    EXPECT_EQ(form->commentModel, thread->commentModels()[1]);
    EXPECT_FALSE(form->fd_prefersNavigationBarHidden);
}

TEST_F(QXVideo_DetailCommentViewControllerTest, WriteAnswersTheHeadComment) {
    open();
    // The thread's right bar item is its write action.
    auto item = thread->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->title, "写评论");
    item->perform();
    auto editor = std::dynamic_pointer_cast<QXVideo_DetailSubmitCommentViewController>(navigation->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isReply);
    // The editor answers the head comment itself, not a row: isReply is set and the model is the
    // thread's commentModel.
    EXPECT_EQ(editor->commentModel, thread->commentModel);
}

}  // namespace
