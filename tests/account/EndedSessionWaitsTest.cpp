// The screens of the account folder whose request is out when the login
// session ends under them: "你还未登录" pushed the login screen over the
// screen and another account logged in there, and then the reply of the
// session before comes. It is dropped, and the screen's wait ends without
// a word: the status is down, the busy box gone, the button takes taps
// again; nothing the screen shows changes, and it is not left. When the
// login screen gives way, a screen that reads what it shows does so for the
// new session.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "account/KaoQuButton.h"
#include "account/YVKaoQuViewController.h"
#include "account/YVReviseViewController.h"
#include "account/YVUserCenterViewController.h"
#include "account/feedback/YVFeedbackViewController.h"
#include "account/messages/YVMessageViewController.h"
#include "account/news/YVCommentListViewController.h"
#include "account/news/YVWritePinglunViewController.h"
#include "account/news/YVZiXunDetailViewController.h"
#include "account/news/YVZiXunViewController.h"
#include "core/YVAppInfo.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextView.h"
#include "tests/account/ProfileTestSupport.h"
#include "tests/support/HeldReplies.h"

namespace {

class EndedSessionWaitsTest;

// What the case checks once the reply of the ended session was dropped
// (the login screen still over the screen), and once the screen shows again.
struct AfterTheDrop {
    std::function<void()> dropped;
    std::function<void()> shownAgain;
};

struct WaitCase {
    const char* name;
    // The request whose reply is held until the session has ended.
    const char* path;
    // Opens the screen (the demo user logged in) and sends the request.
    std::function<AfterTheDrop(EndedSessionWaitsTest&)> start;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class EndedSessionWaitsTest : public qd::test::ProfileTest, public ::testing::WithParamInterface<WaitCase> {
public:
    // Whether the screen is still on the navigation stack.
    bool stacked(const std::shared_ptr<ui::ViewController>& screen) const {
        for (const auto& shown : navigation()->viewControllers())
            if (shown == screen) return true;
        return false;
    }
    // Sends the form again as its button does, and whether the request went.
    bool sendsAgain(const char* button, const char* path) {
        const std::size_t before = requestCount(path);
        EXPECT_TRUE(driver.tapIdentifier(button));
        return serverReaches([&] { return requestCount(path) > before; });
    }
    static std::size_t regionButtons(const std::shared_ptr<ui::View>& area) {
        std::size_t count = 0;
        for (const auto& view : area->subviews()) count += std::dynamic_pointer_cast<KaoQuButton>(view) ? 1 : 0;
        return count;
    }
    using AccountFormTest::status;
    using AccountFormTest::typeInto;
    using LoginFlowTest::driver;
    using LoginFlowTest::requestCount;
    using ProfileTest::rowValue;
    using ServerAccessTest::networkIdle;
    using ServerAccessTest::waitFor;
};

TEST_P(EndedSessionWaitsTest, TheWaitEndsWithoutAWordAndTheScreenStaysAsItWas) {
    const WaitCase& c = GetParam();
    ASSERT_TRUE(waitFor(networkIdle, 30));
    // What the case before left showing, if anything, is not this case's.
    dismissStatus();
    qd::test::holdNextReplies(server(), c.path, {qd::test::SampleReply::slow(0)});
    const std::size_t before = requestCount(c.path);
    const AfterTheDrop after = c.start(*this);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(serverReaches([&] { return requestCount(c.path) == before + 1; }));

    // 重新登录 over the screen; another account logs in there.
    ASSERT_TRUE(pushLoginScreen());
    logIn("newcomer", "123456");
    ASSERT_EQ(YVAppInfo::appInfo()->userId().stringValue(), "10002");
    ASSERT_EQ(qd::test::releaseHeld(server(), c.path), 1);
    ASSERT_TRUE(waitFor(networkIdle));
    drainMainQueue();
    driver.step(1);
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None) << status();
    EXPECT_FALSE(driver.hasAlert());
    after.dropped();

    // The login screen gives way, as after the login on it.
    navigation()->popViewControllerAnimated(false);
    driver.step(1);
    if (after.shownAgain) after.shownAgain();
}

using Test = EndedSessionWaitsTest;

INSTANTIATE_TEST_SUITE_P(
    Screens, EndedSessionWaitsTest,
    ::testing::Values(
        WaitCase{"regions", "province/loadProv",
                 [](Test& t) {
                     // "加载中..." while the lists are read.
                     auto chooser = t.pushed<YVKaoQuViewController>("YVKaoQuViewController");
                     return AfterTheDrop{[&t, chooser] {
                                             ASSERT_TRUE(chooser);
                                             EXPECT_TRUE(t.stacked(chooser));
                                             EXPECT_EQ(Test::regionButtons(chooser->view1), 0u);
                                             EXPECT_EQ(Test::regionButtons(chooser->view2), 0u);
                                         },
                                         [&t, chooser] {
                                             // The new account's lists: none chosen, all on offer.
                                             ASSERT_TRUE(t.waitFor([&] {
                                                 return Test::regionButtons(chooser->view2) == 32 &&
                                                        Test::networkIdle();
                                             }));
                                             EXPECT_EQ(Test::regionButtons(chooser->view1), 0u);
                                         }};
                 }},
        WaitCase{"feedback", "suggestion",
                 [](Test& t) {
                     // "提交中..." over a clear mask, the button off, until the answer.
                     auto form = t.pushed<YVFeedbackViewController>("YVFeedbackViewController");
                     if (form) form->textView.lock()->setText("题目解析打不开");
                     EXPECT_TRUE(t.driver.tapIdentifier("feedbackSubmit"));
                     return AfterTheDrop{[&t, form] {
                                             ASSERT_TRUE(form);
                                             EXPECT_TRUE(form->subButton.lock()->userInteractionEnabled);
                                             EXPECT_EQ(form->textView.lock()->text(), "题目解析打不开");
                                             EXPECT_TRUE(t.stacked(form));
                                         },
                                         [&t] { EXPECT_TRUE(t.sendsAgain("feedbackSubmit", "suggestion")); }};
                 }},
        WaitCase{"newsComment", "comment/add",
                 [](Test& t) {
                     // One comment out at a time.
                     auto editor = t.pushed<YVWritePinglunViewController>(
                         "YVWritePinglunViewController",
                         [](YVWritePinglunViewController& opened) { opened.setNewsInfoId("1"); });
                     if (editor) editor->textView.lock()->setText("这篇分析很到位");
                     EXPECT_TRUE(t.driver.tapIdentifier("commentSubmit"));
                     return AfterTheDrop{[&t, editor] {
                                             ASSERT_TRUE(editor);
                                             EXPECT_EQ(editor->textView.lock()->text(), "这篇分析很到位");
                                             EXPECT_TRUE(t.stacked(editor));
                                         },
                                         [&t] { EXPECT_TRUE(t.sendsAgain("commentSubmit", "comment/add")); }};
                 }},
        WaitCase{"passwordChange", "user/editPass",
                 [](Test& t) {
                     // One change out at a time.
                     auto form = t.pushed<YVReviseViewController>("YVReviseViewController");
                     if (form) {
                         t.typeInto(form->pass1, "123456");
                         t.typeInto(form->pass2, "newpass1");
                         t.typeInto(form->pass3, "newpass1");
                     }
                     EXPECT_TRUE(t.driver.tapIdentifier("submitButton"));
                     return AfterTheDrop{[&t, form] {
                                             ASSERT_TRUE(form);
                                             EXPECT_TRUE(t.stacked(form));
                                         },
                                         [&t] { EXPECT_TRUE(t.sendsAgain("submitButton", "user/editPass")); }};
                 }},
        WaitCase{"profile", "user/info",
                 [](Test& t) {
                     // Read as it is about to show; the login's record until the reading lands.
                     auto profile = t.pushed<YVUserCenterViewController>("YVUserCenterViewController");
                     return AfterTheDrop{[&t, profile] {
                                             ASSERT_TRUE(profile);
                                             EXPECT_EQ(Test::rowValue(profile, 1), "小考") << "redrawn by the drop";
                                             EXPECT_TRUE(t.stacked(profile));
                                         },
                                         [&t, profile] {
                                             // Read again as it shows: the new account's profile.
                                             ASSERT_TRUE(t.waitFor([&] {
                                                 return Test::rowValue(profile, 1) == "新同学" && Test::networkIdle();
                                             }));
                                         }};
                 }},
        WaitCase{"messages", "sysmsg/listMsg",
                 [](Test& t) {
                     // The first page out; nothing listed yet.
                     auto list = t.pushed<YVMessageViewController>("YVMessageViewController");
                     return AfterTheDrop{[&t, list] {
                                             ASSERT_TRUE(list);
                                             EXPECT_FALSE(list->kongView) << "an empty list shown for a dropped page";
                                             EXPECT_TRUE(list->data().empty());
                                             EXPECT_TRUE(t.stacked(list));
                                         },
                                         [&t, list] {
                                             // Read again for the new account, who has no messages.
                                             EXPECT_TRUE(t.waitFor([&] {
                                                 return t.requestCount("sysmsg/listMsg") == 2 && list->kongView &&
                                                        Test::networkIdle();
                                             }));
                                         }};
                 }},
        WaitCase{"newsArticle", "news/getDetail",
                 [](Test& t) {
                     // Its comment bar hidden until the article comes.
                     auto article = t.pushed<YVZiXunDetailViewController>("YVZiXunDetailViewController",
                                                                          [](YVZiXunDetailViewController& opened) {
                                                                              opened.setNewsId("2101");
                                                                              opened.setName("时政热点");
                                                                          });
                     return AfterTheDrop{[&t, article] {
                                             ASSERT_TRUE(article);
                                             EXPECT_TRUE(article->commVIew->isHidden());
                                             EXPECT_EQ(article->titleLabel.lock()->text(), "");
                                             EXPECT_TRUE(t.stacked(article));
                                         },
                                         [&t, article] {
                                             // Read once as it loads, and again for the new session.
                                             EXPECT_TRUE(t.waitFor([&] {
                                                 return article->titleLabel.lock()->text() ==
                                                        "国务院常务会议部署进一步稳就业举措";
                                             }));
                                             EXPECT_FALSE(article->commVIew->isHidden());
                                         }};
                 }},
        WaitCase{"newsComments", "comment/list",
                 [](Test& t) {
                     // The first page out, one at a time.
                     auto list = t.pushed<YVCommentListViewController>(
                         "YVCommentListViewController",
                         [](YVCommentListViewController& opened) { opened.setNewsInfoId("2101"); });
                     return AfterTheDrop{[&t, list] {
                                             ASSERT_TRUE(list);
                                             EXPECT_FALSE(list->pages.loading());
                                             EXPECT_TRUE(list->pages.records().empty());
                                             EXPECT_TRUE(t.stacked(list));
                                         },
                                         [&t, list] {
                                             // Read again for the new session: the first ten of 23.
                                             EXPECT_TRUE(t.waitFor([&] {
                                                 return list->pages.records().size() == 10 && Test::networkIdle();
                                             }));
                                         }};
                 }},
        WaitCase{"newsColumns", "news/type",
                 [](Test& t) {
                     // "栏目加载中..." on the screen while the columns are read.
                     auto news = t.pushed<YVZiXunViewController>("YVZiXunViewController");
                     return AfterTheDrop{[&t, news] {
                                             ASSERT_TRUE(news);
                                             EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(news->view()).empty());
                                             EXPECT_TRUE(news->columns.empty());
                                             EXPECT_TRUE(news->bottomView.lock()->isHidden());
                                             EXPECT_TRUE(t.stacked(news));
                                         },
                                         [&t, news] {
                                             // The columns are read again, for the new session.
                                             ASSERT_TRUE(t.waitFor([&] { return !news->columns.empty(); }));
                                             EXPECT_EQ(t.requestCount("news/type"), 2u);
                                         }};
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
