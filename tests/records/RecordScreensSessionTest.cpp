// The study records' screens across the end of a login session, against
// the sample server, logged in as the demo user: a screen kept under the
// login that 重新登录 opens reads what it shows once more for the session
// after it, and a change sent under the session before (a note saved, a
// folder made, a question filed) whose reply is dropped for the session's
// end ends its wait without a word and leaves the screen as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/ScreenFactory.h"
#include "platform/ui/StatusHUD.h"
#include "records/YVCollectViewController.h"
#include "records/YVFavouriteRow.h"
#include "records/YVFuXiJiangjieViewController.h"
#include "records/YVFuXiNoteDetailViewController.h"
#include "records/YVKaoDianJiangJieDetailViewController.h"
#include "records/YVNotesViewController.h"
#include "records/YVShoucangListViewController.h"
#include "tests/records/RecordScreenTest.h"
#include "tests/support/HeldReplies.h"

namespace qd::test {
namespace {

// 实词辨析, and 主旨概括 with its first lesson.
constexpr const char* kFiledQuestion = "10001";
constexpr const char* kMainIdeaLesson = "10211";

class RecordScreensSessionTest : public RecordScreenTest {
protected:
    // Pushes the screen and waits until its first reading of `path` was handled.
    template <class Screen>
    std::shared_ptr<Screen> push(const char* scene, const char* path, const std::function<void(Screen&)>& setUp) {
        auto screen = screens::instantiate<Screen>("Main", scene);
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        if (setUp) setUp(*screen);
        const std::size_t asked = requestCount(path);
        navigation()->pushViewController(screen, false);
        EXPECT_TRUE(runUntil([&] { return requestCount(path) > asked && networkIdle(); }));
        return screen;
    }
    // The first of the demo's own folders.
    std::string aFolderId() {
        const fnd::Value rows =
            post("up5Remember/list", fnd::Dictionary{{"page", 1}, {"size", 10}, {"favoriteId", "0"}})
                ->reply["data"]["rememberList"];
        for (std::size_t n = 0; n < rows.count(); ++n) {
            if (YVFavouriteRow(rows.at(n)).isFolder()) return rows.at(n)["id"].stringValue();
        }
        ADD_FAILURE() << "the demo has no folder";
        return {};
    }
    std::shared_ptr<YVCollectViewController> pushChooser() {
        return push<YVCollectViewController>("stoayboardId_collect", "favorite/listFavo",
                                             [](YVCollectViewController& chooser) {
                                                 chooser.setTyp("0");
                                                 chooser.setQuestionId(kFiledQuestion);
                                                 chooser.setModuleId("1");
                                             });
    }
    void close() {
        navigation()->popToRootViewControllerAnimated(false);
        driver.step(1);
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    }
};

// Kept under the login while another login is made, a screen asks nothing;
// shown again, it reads what it shows once, for the session now.
TEST_F(RecordScreensSessionTest, AScreenKeptUnderTheLoginReadsOnceForTheNewSession) {
    struct Row {
        const char* name;
        const char* path;
        std::function<std::shared_ptr<ui::ViewController>()> open;
    };
    const Row rows[] = {
        {"the note detail", "question/getOne",
         [&] {
             return push<YVFuXiNoteDetailViewController>("YVFuXiNoteDetailViewController", "question/getOne",
                                                         [](YVFuXiNoteDetailViewController& detail) {
                                                             detail.setReqType("0");
                                                             detail.setQuestionId(kFiledQuestion);
                                                             detail.setTitleName("笔记");
                                                         });
         }},
        {"the lesson page", "resolve/get",
         [&] {
             return push<YVFuXiJiangjieViewController>("YVFuXiJiangjieViewController", "resolve/get",
                                                       [](YVFuXiJiangjieViewController& page) {
                                                           page.setResolveId(kMainIdeaLesson);
                                                           page.setReqType("3");
                                                           page.setTitleName("主旨概括");
                                                       });
         }},
        {"the lesson pager", "resolve/list",
         [&] {
             return push<YVKaoDianJiangJieDetailViewController>("YVKaoDianJiangJieDetailViewController", "resolve/list",
                                                                [](YVKaoDianJiangJieDetailViewController& pager) {
                                                                    pager.setCategoryIds(fnd::Value::array({1021}));
                                                                    pager.setTitleName("主旨概括");
                                                                    pager.setModuleId("5");
                                                                });
         }},
        {"the folder chooser", "favorite/listFavo", [&] { return pushChooser(); }},
        {"one folder (read on every appearance)", "remember/listRemeByFId",
         [&] {
             const std::string folder = aFolderId();
             return push<YVShoucangListViewController>(
                 "YVShoucangListViewController", "remember/listRemeByFId",
                 [&folder](YVShoucangListViewController& list) { list.setId1(folder); });
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto screen = row.open();
        ASSERT_TRUE(screen);
        const std::size_t asked = requestCount(row.path);
        ASSERT_TRUE(pushLoginScreen());
        logIn();
        driver.step(1);
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
        EXPECT_EQ(requestCount(row.path), asked) << "read while the login was on show";

        navigation()->popViewControllerAnimated(false);
        const bool read = runUntil([&] { return top() == screen && requestCount(row.path) > asked && networkIdle(); });
        EXPECT_TRUE(read) << "not read for the new session";
        if (read) {
            driver.step(1);
            ASSERT_TRUE(runUntil([] { return networkIdle(); }));
            EXPECT_EQ(requestCount(row.path), asked + 1) << "read more than once for the new session";
            EXPECT_FALSE(ui::StatusHUD::isVisible()) << ui::StatusHUD::currentStatus();
        }
        close();
    }
}

// A change's reply dropped for the session's end (another login while it
// was out): the screen's wait ends (no status, the control free: the next
// tap sends), nothing is said, and the screen stays as it was.
TEST_F(RecordScreensSessionTest, AChangeWhoseSessionEndedEndsItsWaitAndChangesNothing) {
    struct Row {
        const char* name;
        const char* path;
        // Opens the screen; sends the change (a tap), and sends it again.
        std::function<std::shared_ptr<ui::ViewController>()> open;
        std::function<void(ui::ViewController&)> send;
        // What the screen shows that the dropped reply must leave as it was.
        std::function<void(ui::ViewController&)> unchanged;
    };
    auto editorOf = [](ui::ViewController& screen) -> YVNotesViewController& {
        return dynamic_cast<YVNotesViewController&>(screen);
    };
    auto chooserOf = [](ui::ViewController& screen) -> YVCollectViewController& {
        return dynamic_cast<YVCollectViewController&>(screen);
    };
    std::shared_ptr<YVFuXiNoteDetailViewController> detail;
    const Row rows[] = {
        {"a note saved in the editor", "note/operateNote",
         [&]() -> std::shared_ptr<ui::ViewController> {
             detail = push<YVFuXiNoteDetailViewController>("YVFuXiNoteDetailViewController", "question/getOne",
                                                           [](YVFuXiNoteDetailViewController& d) {
                                                               d.setReqType("0");
                                                               d.setQuestionId(kFiledQuestion);
                                                               d.setTitleName("笔记");
                                                           });
             auto editor = editorFromBar("barNote");
             if (editor) editor->textView.lock()->setText("先看选项再读题干");
             return editor;
         },
         [&](ui::ViewController&) { ASSERT_TRUE(driver.tapIdentifier("noteSubmit")); },
         [&](ui::ViewController& screen) {
             EXPECT_FALSE(editorOf(screen).isSaving());
             EXPECT_EQ(editorOf(screen).textView.lock()->text(), "先看选项再读题干") << "the text is kept";
             EXPECT_FALSE(detail->bottomView->isNoteLit()) << "the question below shows a note";
         }},
        {"a folder made in the chooser", "favorite/addFavo",
         [&]() -> std::shared_ptr<ui::ViewController> {
             auto chooser = pushChooser();
             if (chooser) {
                 chooser->newcollect_controlClick();
                 chooser->newcollTF.lock()->setText("申论素材");
             }
             return chooser;
         },
         [&](ui::ViewController& screen) { chooserOf(screen).ok(); },
         [&](ui::ViewController& screen) {
             EXPECT_FALSE(chooserOf(screen).newcollect_view.lock()->isHidden()) << "the panel stays";
             EXPECT_EQ(chooserOf(screen).newcollTF.lock()->text(), "申论素材");
         }},
        {"a question filed from the chooser", "remember/addOrCancelReme",
         [&]() -> std::shared_ptr<ui::ViewController> { return pushChooser(); },
         [&](ui::ViewController& screen) { chooserOf(screen).bottom_ok(); },
         [&](ui::ViewController& screen) { EXPECT_EQ(chooserOf(screen).folders().row(), 0u) << "the pick moved"; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto screen = row.open();
        ASSERT_TRUE(screen);
        ASSERT_EQ(top(), screen);
        const std::size_t asked = requestCount(row.path);
        holdNextReplies(server(), row.path, {SampleReply::slow(0)});
        row.send(*screen);
        ASSERT_TRUE(serverReaches([&] { return requestCount(row.path) == asked + 1; }));
        // The login that follows drops its reply.
        logIn();

        EXPECT_EQ(releaseHeld(server(), row.path), 1);
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        driver.step(1);
        EXPECT_FALSE(ui::StatusHUD::isVisible()) << ui::StatusHUD::currentStatus();
        EXPECT_FALSE(driver.hasAlert());
        EXPECT_EQ(top(), screen) << "the screen was left";
        row.unchanged(*screen);

        row.send(*screen);
        EXPECT_TRUE(serverReaches([&] { return requestCount(row.path) == asked + 2; })) << "the control is not free";
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
        close();
    }
}

}  // namespace
}  // namespace qd::test
