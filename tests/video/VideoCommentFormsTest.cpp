// The comment editor and the report form against the sample server: the
// editor's three modes; what a submit sends or refuses; the notifications
// of a success and none of a failure; a send answered for an ended session;
// the report form's limits, counter and the alert that leads back to the
// opener.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui/ProgressHUD.h"
#include "tests/support/HeldReplies.h"
#include "tests/video/VideoDetailTestSupport.h"
#include "video/QXVideo_DetailSubmitCommentViewController.h"
#include "video/QXVideo_ReportViewController.h"

namespace {

using Editor = QXVideo_DetailSubmitCommentViewController;

// The demo user's own comment on 502, rated 4, and another's on 501.
constexpr const char* kOwnComment =
    R"({"commentId": "600046", "content": "老师讲得很清楚", "star": 4, "userInfo": {"userId": "10001", "nickName": "小考"}})";
constexpr const char* kOthersComment =
    R"({"commentId": "600001", "content": "赞", "star": 5, "userInfo": {"userId": "10101", "nickName": "上岸的阿杰"}})";

// Records, in order, every QX_NEED_RELOAD_COMMENT_COUNT and QX_NEED_RELOAD_COMMENT posted while a
// test runs, so a test can check what a submit announced.
class VideoCommentFormsTest : public qd::test::VideoDetailTest {
protected:
    void SetUp() override {
        VideoDetailTest::SetUp();
        if (HasFatalFailure()) return;
        logInAsDemoUser();
        // Both observations are registered for this object, which is released in TearDown before
        // the base tear-down.
        observer = std::make_shared<fnd::Object>();
        for (const char* name : {"QX_NEED_RELOAD_COMMENT_COUNT", "QX_NEED_RELOAD_COMMENT"}) {
            fnd::NotificationCenter::defaultCenter().addObserver(
                observer, name, [this](const fnd::Notification& posted) {
                    // Each post is kept as its name, a space and its userInfo written as JSON, or
                    // nothing after the space when that write yields no value.
                    posts.push_back(posted.name + " " + fnd::json::write(posted.userInfo).value_or(""));
                });
        }
    }
    void TearDown() override {
        observer.reset();
        VideoDetailTest::TearDown();
    }

    // New writes a fresh comment, Own edits the demo user's comment on 502, and Reply answers
    // another user's comment on 501.
    enum class Kind { New, Own, Reply };
    std::shared_ptr<Editor> openEditor(Kind kind, QXCommentModelPtr comment = nullptr) {
        // Only Reply uses the reply constructor; New and Own differ by the video and by whether a
        // comment model is set.
        auto editor = kind == Kind::Reply ? Editor::newThisForReply() : Editor::newThis();
        EXPECT_TRUE(editor);
        if (!editor) return nullptr;
        editor->setVideoModel(
            record<QXVideoModel>(kind == Kind::Own ? R"({"videoId": "502"})" : R"({"videoId": "501"})"));
        // A comment passed in wins. Otherwise Own and Reply get their sample comment, while New
        // keeps a null comment.
        if (!comment && kind == Kind::Own) comment = record<QXCommentModel>(kOwnComment);
        if (!comment && kind == Kind::Reply) comment = record<QXCommentModel>(kOthersComment);
        editor->setCommentModel(comment);
        navigation->pushViewController(editor, false);
        advance(0.5);
        return editor;
    }
    // Typing goes through the text view as first responder, so the text lands where the cursor is
    // and updates the counter as real input would.
    static void type(QXVideoTextFormViewController& form, const std::string& text) {
        auto field = form.commentTextView.lock();
        ASSERT_TRUE(field);
        field->becomeFirstResponder();
        field->insertText(text);
    }
    static void submit(QXVideoTextFormViewController& form) {
        // Submitting performs the right bar button's action, as tapping ✓ would.
        auto item = form.navigationItem()->rightBarButtonItem();
        ASSERT_TRUE(item);
        item->perform();
    }
    bool onTop(const std::shared_ptr<ui::ViewController>& screen) { return navigation->topViewController() == screen; }

    std::shared_ptr<fnd::Object> observer;
    std::vector<std::string> posts;
};

TEST_F(VideoCommentFormsTest, EachModeSetsItsTitlePlaceholderTextAndStars) {
    struct Case {
        Kind kind;
        const char* title;
        const char* placeholder;
        const char* text;
        std::optional<double> stars;  // nothing: no star bar
    } cases[] = {
        {Kind::New, "发表评论", "快来说说你的感想吧！", "", 0.0},
        {Kind::Own, "编辑评论", "快来说说你的感想吧！", "老师讲得很清楚", 0.8},
        {Kind::Reply, "回复评论", "回复: 上岸的阿杰", "", std::nullopt},
    };
    // Own shows the stored text and 4 of 5 stars as 0.8, New starts empty at 0, and Reply has no
    // star bar and names the author in its placeholder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto editor = openEditor(c.kind);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->title, c.title);
        auto field = editor->commentTextView.lock();
        ASSERT_TRUE(field);
        EXPECT_EQ(field->placeholder(), c.placeholder);
        EXPECT_EQ(field->text(), c.text);
        auto stars = editor->starOfCommentView.lock();
        ASSERT_EQ(stars != nullptr, c.stars.has_value());
        if (stars) {
            EXPECT_DOUBLE_EQ(stars->scorePercent(), *c.stars);
        }
        // The counter must match the form's own rendering of whatever text the mode starts with.
        EXPECT_EQ(editor->numberOfWordsLabel.lock()->text(), Editor::counterText(c.text));
        (void)navigation->popViewControllerAnimated(false);
    }
    // A reply to a comment whose author has no name (or none at all): never "回复: (null)".
    for (const char* comment : {R"({"commentId": "600002", "content": "赞", "userInfo": {"userId": "10102"}})",
                                R"({"commentId": "600003", "content": "赞"})"}) {
        // A missing nickname and a missing userInfo both leave the placeholder at its bare prefix.
        auto editor = openEditor(Kind::Reply, record<QXCommentModel>(comment));
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->commentTextView.lock()->placeholder(), "回复: ") << comment;
        (void)navigation->popViewControllerAnimated(false);
    }
}

TEST_F(VideoCommentFormsTest, ASubmitSendsOnlyWhatTheRulesAllow) {
    // 1000 single-byte characters sit right at the limit, and one more character takes the text
    // over it.
    const std::string thousand(1000, 'a');
    struct Case {
        const char* name;
        Kind kind;
        bool withComment;
        std::string text;
        int starsTapped;  // 0: none
        const char* path;
        bool sent;
        const char* message;
        // The star value expected in the request, left empty when nothing is sent.
        fnd::Value star;
    } cases[] = {
        {"empty", Kind::New, true, "", 0, "sc/add", false, "请输入内容", {}},
        {"1000 units", Kind::New, true, thousand, 3, "sc/add", true, nullptr, fnd::Value(3)},
        {"1001 units", Kind::New, true, thousand + "好", 0, "sc/add", false, "内容不超过1000个字符", {}},
        {"spaces only", Kind::New, true, "   ", 0, "sc/add", true, nullptr, fnd::Value(0)},
        {"no star", Kind::New, true, "不错", 0, "sc/add", true, nullptr, fnd::Value(0)},
        {"rated 4 and left", Kind::Own, true, "，补充一句", 0, "sc/update", true, nullptr, fnd::Value(4.0)},
        {"reply without a comment", Kind::Reply, false, "同感", 0, "sc/add", false, nullptr, {}},
        {"reply", Kind::Reply, true, "同感", 0, "sc/add", true, nullptr, fnd::Value(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = openEditor(c.kind);
        ASSERT_TRUE(editor);
        // The reply case clears the comment after opening, so the editor has nothing to answer; it
        // then sends nothing and shows no message.
        if (!c.withComment) editor->setCommentModel(nullptr);
        type(*editor, c.text);
        if (c.starsTapped > 0) {
            auto stars = editor->starOfCommentView.lock();
            // Tapping at width/5 × (n − 0.5) hits the middle of star n. For 3 stars that is
            // half-way along the third fifth, which the bar reads as 3 stars.
            stars->setScorePercent(stars->percentForTapAt(stars->bounds().width() / 5 * (c.starsTapped - 0.5)));
        }
        const std::size_t before = requestCount(c.path);
        submit(*editor);
        ASSERT_TRUE(waitFor(networkIdle));
        // A sent case makes exactly one request and a refused one makes none.
        ASSERT_EQ(requestCount(c.path), before + (c.sent ? 1 : 0));
        if (c.sent) {
            const fnd::Value sent = lastRequest(c.path)["data"];
            EXPECT_EQ(sent["content"],
                      fnd::Value(editor->mode() == Editor::Mode::Edit ? "老师讲得很清楚" + c.text : c.text));
            // Without a tap, a new comment or a reply sends 0, while the edit keeps the stored 4
            // as 4.0.
            EXPECT_EQ(sent["star"], c.star);
            EXPECT_FALSE(onTop(editor)) << "the editor pops after a success";
        } else {
            EXPECT_TRUE(onTop(editor));
            std::vector<std::string> expected;
            if (c.message) expected.push_back(c.message);
            // A refused case shows exactly its one message over the editor, or none at all for a
            // reply without a comment.
            EXPECT_EQ(messagesOver(editor->view()), expected);
            (void)navigation->popViewControllerAnimated(false);
        }
        // Three seconds of simulated time pass before the next case opens its editor.
        advance(3);
    }
}

TEST_F(VideoCommentFormsTest, ANewCommentPostsTheCountBeforeTheReloadAndAReplyOrEditOnlyTheReload) {
    struct Case {
        Kind kind;
        std::vector<std::string> posts;
    } cases[] = {
        {Kind::New, {R"(QX_NEED_RELOAD_COMMENT_COUNT {"videoId":"501","plusCount":1})", "QX_NEED_RELOAD_COMMENT "}},
        {Kind::Reply, {"QX_NEED_RELOAD_COMMENT "}},
        {Kind::Own, {"QX_NEED_RELOAD_COMMENT "}},
    };
    for (const auto& c : cases) {
        posts.clear();
        auto editor = openEditor(c.kind);
        ASSERT_TRUE(editor);
        type(*editor, "讲得好");
        submit(*editor);
        // The wait ends only once the request is over and the editor has popped, which is when
        // both posts are expected.
        ASSERT_TRUE(waitFor([&] { return networkIdle() && !onTop(editor); }));
        EXPECT_EQ(posts, c.posts);
    }
}

TEST_F(VideoCommentFormsTest, AFailedSubmitPostsNothingAndKeepsTextAndStarsForAnotherTry) {
    auto editor = openEditor(Kind::New);
    ASSERT_TRUE(editor);
    type(*editor, "讲得好");
    editor->starOfCommentView.lock()->setScorePercent(0.6);
    // The next sc/add is answered with a refusal code and message instead of the sample success.
    server().setNextReply("sc/add", qd::test::SampleReply::withBody(refusal("2002", "参数错误")));
    submit(*editor);
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(onTop(editor));
    // The refusal's own message is shown, and both the text and the 0.6 star value survive for
    // another try.
    EXPECT_EQ(messagesOver(editor->view()), std::vector<std::string>{"参数错误"});
    EXPECT_EQ(editor->commentTextView.lock()->text(), "讲得好");
    EXPECT_DOUBLE_EQ(editor->starOfCommentView.lock()->scorePercent(), 0.6);
    // The refused send is over: ✓ sends again.
    submit(*editor);
    // The retry gets the server's ordinary answer and the editor pops, so both sends reached
    // sc/add.
    ASSERT_TRUE(waitFor([&] { return networkIdle() && !onTop(editor); }));
    EXPECT_EQ(requestCount("sc/add"), 2u);
}

// The login session ends (退出登录) while a form's send is out: its answer
// takes the busy box down and frees the button, says nothing, posts nothing
// and leaves the form where it is, with what was typed.
TEST_F(VideoCommentFormsTest, AnAnswerForAnEndedSessionEndsTheSendWithoutAWord) {
    const struct {
        const char* what;
        std::optional<Kind> editor;  // none: the report form
        const char* path;
    } cases[] = {
        {"a new comment", Kind::New, "sc/add"},
        {"an edit", Kind::Own, "sc/update"},
        {"a reply", Kind::Reply, "sc/add"},
        {"a report", std::nullopt, "report/add"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case logs in again, because the previous one ended by logging out.
        logInAsDemoUser();
        posts.clear();
        std::shared_ptr<QXVideoTextFormViewController> form;
        if (c.editor) {
            form = openEditor(*c.editor);
        } else {
            auto report = QXVideo_ReportViewController::newThis<QXVideo_ReportViewController>();
            ASSERT_TRUE(report);
            report->setCommentModel(record<QXCommentModel>(kOthersComment));
            navigation->pushViewController(report, false);
            advance(0.5);
            form = report;
        }
        ASSERT_TRUE(form);
        type(*form, "讲得好");
        const std::string typed = form->text();
        const std::size_t sent = requestCount(c.path);
        // The next reply on this path is held by the server until released, so the send stays in
        // flight while the session ends.
        qd::test::holdNextReplies(server(), c.path, {qd::test::SampleReply::slow(0)});
        submit(*form);
        // The request must be counted first, so the log-out comes after the send has gone out.
        ASSERT_TRUE(waitFor([&] { return requestCount(c.path) == sent + 1; }));
        ASSERT_FALSE(ui::ProgressHUD::allHUDsForView(form->view()).empty()) << "the busy box is up";

        logOut();
        // Releasing the held reply delivers the answer after the log-out; the wait requires
        // exactly one held reply.
        ASSERT_TRUE(waitFor([&] { return qd::test::releaseHeld(server(), c.path) == 1; }));
        ASSERT_TRUE(waitFor(networkIdle));
        // Draining the main queue lets the answer's handling finish before the form is checked.
        drainMainQueue();
        EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(form->view()).empty()) << "the busy box or a text stayed";
        EXPECT_TRUE(onTop(form));
        EXPECT_FALSE(presentedAlert());
        EXPECT_TRUE(posts.empty());
        EXPECT_EQ(form->text(), typed);
        // A second submit must reach the server again, which shows the button was freed.
        submit(*form);
        EXPECT_TRUE(waitFor([&] { return requestCount(c.path) == sent + 2; })) << "the button sends again";
        ASSERT_TRUE(waitFor(networkIdle));
        letGoOfHandedBack();
        (void)navigation->popToRootViewControllerAnimated(false);
        // The next case starts from the root screen after three seconds of simulated time.
        advance(3);
    }
}

// Opens the report form for another user's comment 600001 on the shared navigation, keeping the
// base fixture's notification recorder.
class VideoReportFormTest : public VideoCommentFormsTest {
protected:
    std::shared_ptr<QXVideo_ReportViewController> openForm() {
        auto form = QXVideo_ReportViewController::newThis<QXVideo_ReportViewController>();
        EXPECT_TRUE(form);
        if (!form) return nullptr;
        form->setCommentModel(record<QXCommentModel>(kOthersComment));
        navigation->pushViewController(form, false);
        advance(0.5);
        return form;
    }
};

TEST_F(VideoReportFormTest, SendsUpToAThousandUnitsAndCountsPastThem) {
    auto form = openForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->commentTextView.lock()->placeholder(), "请填写您的举报理由！");
    // The field accepts 1001 characters. The counter shows 1001/1000 instead of stopping at the
    // limit, and a submit is refused with a message.
    type(*form, std::string(1001, 'x'));
    EXPECT_EQ(form->numberOfWordsLabel.lock()->text(), "1001/1000");
    submit(*form);
    EXPECT_EQ(messagesOver(form->view()), std::vector<std::string>{"内容不超过1000个字符"});
    // One deleteBackward brings the text to exactly 1000, which both the counter and the server
    // accept.
    form->commentTextView.lock()->deleteBackward();
    EXPECT_EQ(form->numberOfWordsLabel.lock()->text(), "1000/1000");
    submit(*form);
    ASSERT_TRUE(waitFor([&] { return networkIdle() && presentedAlert(); }));
    EXPECT_EQ(requestCount("report/add"), 1u);
    // The sample server's state keeps each report it received; the first one holds the comment id
    // and all 1000 characters.
    const fnd::Value report = server().state()["handlers"]["video"]["reports"].at(0);
    EXPECT_EQ(report["commentId"], fnd::Value("600001"));
    EXPECT_EQ(report["content"].text().size(), 1000u);
}

TEST_F(VideoReportFormTest, BothAlertButtonsLeadBackToTheOpener) {
    // The screen on top before any form is opened is where each alert button must lead back.
    const auto opener = navigation->topViewController();
    for (const char* button : {"取消", "我知道了"}) {
        SCOPED_TRACE(button);
        auto form = openForm();
        ASSERT_TRUE(form);
        type(*form, "引战");
        submit(*form);
        ASSERT_TRUE(waitFor([&] { return networkIdle() && presentedAlert(); }));
        auto alert = presentedAlert();
        EXPECT_EQ(alert->title, "系统消息");
        EXPECT_EQ(alert->message, "举报成功！您的举报正在等待人工审核，处理完成后，我们将以系统消息的形式反馈给您。");
        std::size_t index = 0;
        while (index < alert->actions().size() && alert->actions()[index]->title != button) ++index;
        // The alert must offer a button with the title this case names.
        ASSERT_LT(index, alert->actions().size());
        alert->actionTapped(index);
        // Each poll advances half a second, giving the alert and the pop time to play out until
        // the opener is on top again.
        ASSERT_TRUE(waitFor([&] {
            advance(0.5);
            return !presentedAlert() && navigation->topViewController() == opener;
        }));
    }
}

}  // namespace
