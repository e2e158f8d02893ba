// The review centre's wrong-question book against the demo account's seeded
// answers: the summed tree, how it folds, and what each "查看" opens.
#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "platform/ui/StatusHUD.h"
#include "practice/drill/YVXingCeLianXiDetailViewController.h"
#include "records/YVFuXiWrongBookTab.h"
#include "tests/records/ReviewTabTest.h"
#include "tests/support/HeldReplies.h"

namespace {

using WrongBookTabTest = qd::test::ReviewTabTest;

// The section rows show each node's name with its count in parentheses, and opening a node puts
// its children directly after it. Here 数量关系(6) opens onto 数学运算(6) and 数字推理(0), and 6 + 0 matches
// the 6 shown on the parent.
TEST_F(WrongBookTabTest, TheWrongBookShowsTheSummedTreeAndOpensItsLevels) {
    logIn();
    auto tab = show<YVFuXiWrongBookTab>();
    ASSERT_TRUE(tab);
    // The first load ends its pull-to-refresh on the host exactly once.
    EXPECT_EQ(host->freshEnded, 1);
    EXPECT_FALSE(tab->isEmpty());
    EXPECT_EQ(rows.names(),
              (std::vector<std::string>{"言语理解与表达(2)", "数量关系(6)", "判断推理(4)", "常识判断(1)"}));

    rows.tap("数量关系(6)");
    EXPECT_EQ(rows.names(), (std::vector<std::string>{"言语理解与表达(2)", "数量关系(6)", "数学运算(6)", "数字推理(0)",
                                                      "判断推理(4)", "常识判断(1)"}));
    rows.tap("数学运算(6)");
    // The height is 56 points for each line: one for the 数学运算 row itself and one for each of its
    // two third-level nodes. Those nodes are 工程问题(4) and 行程问题(2), and 4 + 2 matches the 6 on the
    // row.
    EXPECT_EQ(tab->heightForRow(ui::IndexPath(0, 1)), 56 * 3) << "the row holds its two third-level nodes";
    ASSERT_TRUE(rows.named("工程问题(4)"));
    EXPECT_TRUE(rows.named("行程问题(2)"));
    snapshot("wrong-book-unfolded");

    // A node counting zero questions pushes nothing: the host stays on top, and the HUD shows the
    // book's nothing-to-review status.
    rows.tapView("数字推理(0)");
    EXPECT_EQ(top(), host) << "nothing to review there";
    EXPECT_EQ(ui::StatusHUD::currentStatus(), YVWrongBook::kNothingToReview);

    rows.tapView("工程问题(4)");
    // "查看" on a leaf with questions pushes the practice page in wrong-book mode. Its category id
    // 2011 arrives both as a one-element array and as a string, and its count 4 is copied from the
    // node.
    auto practice = std::dynamic_pointer_cast<YVXingCeLianXiDetailViewController>(top());
    ASSERT_TRUE(practice);
    EXPECT_TRUE(practice->isFromCuoTiBen());
    EXPECT_EQ(practice->categoryIds, fnd::Value(fnd::Array{2011}));
    EXPECT_EQ(practice->questionCount, 4);
    EXPECT_EQ(practice->categoryId, "2011");
    EXPECT_EQ(practice->categoryName, "工程问题");
    // Waiting for the network to go idle lets whatever the pushed practice page requested finish
    // inside this test.
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
}

TEST_F(WrongBookTabTest, AReloadKeepsTheFoldsAndClosingASectionClosesItsRows) {
    logIn();
    auto tab = show<YVFuXiWrongBookTab>();
    rows.tap("常识判断(1)");
    rows.tap("法律常识(1)");
    ASSERT_TRUE(rows.named("民法典(1)"));
    // The change counter is read before the reload, so the wait below ends only once the reload's
    // own result reaches the host, not on a state already there.
    const int before = host->changes;
    tab->reload();
    ASSERT_TRUE(runUntil([&] { return host->changes > before && networkIdle(); }));
    EXPECT_TRUE(rows.named("民法典(1)")) << "what was open stays open";

    // The first tap closes the section and the second reopens it. Its second-level row comes back,
    // but that row's child does not, so closing a section also folded the row that was open inside
    // it.
    rows.tap("常识判断(1)");
    rows.tap("常识判断(1)");
    EXPECT_TRUE(rows.named("法律常识(1)"));
    EXPECT_FALSE(rows.named("民法典(1)")) << "closing the section closed its row";
}

TEST_F(WrongBookTabTest, ARefusalOrNoReplyKeepsTheTreeAndSaysWhy) {
    logIn();
    auto tab = show<YVFuXiWrongBookTab>();
    // The seeded book has four top-level sections, and both failing reloads must leave all four in
    // place.
    ASSERT_EQ(tab->book.tree.size(), 4u);
    struct Case {
        const char* name;
        qd::test::SampleReply reply;
        const char* error;
        // Whether the host is told of a change after the failure. It is told for a missing reply
        // but not for a refusal carrying its own description.
        bool emptyViewHeard;
    } cases[] = {
        {"refused",
         qd::test::SampleReply::withBody(
             fnd::json::parse(R"({"respCode":"2009","respDesc":"错题本维护中","data":[]})")),
         "错题本维护中", false},
        {"no reply", serverDown(), "加载异常", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().setNextReply("category/listByWrong", c.reply);
        // Both counters are snapshotted for each case, so each case measures only its own reload.
        const int changes = host->changes;
        const int fresh = host->freshEnded;
        tab->reload();
        // The loading status is up as soon as reload returns, before any reply is handled.
        EXPECT_EQ(ui::StatusHUD::currentStatus(), "加载中...");
        ASSERT_TRUE(runUntil([&] { return host->freshEnded > fresh && networkIdle(); }));
        // A refusal shows the server's respDesc as sent, while a missing reply shows the tab's
        // generic load-error text.
        EXPECT_EQ(ui::StatusHUD::currentStatus(), c.error);
        EXPECT_EQ(tab->book.tree.size(), 4u) << "the tree stays";
        EXPECT_EQ(host->changes > changes, c.emptyViewHeard);
    }
}

// A tree read before the one on show lands late: it is dropped, the newer
// tree stays.
TEST_F(WrongBookTabTest, AnOlderTreeLandingLateIsDropped) {
    logIn();
    auto tab = show<YVFuXiWrongBookTab>();
    ASSERT_TRUE(tab);
    // The four top-level rows are remembered to compare against after the late reply lands.
    const std::vector<std::string> shown = rows.names();
    ASSERT_EQ(shown.size(), 4u);
    // The first reading again finds the book empty; the next finds it as it was.
    const std::size_t reads = requestCount("category/listByWrong");
    // The held reply lists no categories, so if it were taken the tree would become empty.
    holdNextReplies(server(), "category/listByWrong",
                    {qd::test::SampleReply::withBody(fnd::json::parse(R"({"respCode":"000","data":[]})"))});
    tab->reload();
    // Waiting until the server has received the first request guarantees the second reload is the
    // newer reading.
    ASSERT_TRUE(serverReaches([&] { return requestCount("category/listByWrong") == reads + 1; }));
    const int fresh = host->freshEnded;
    // The second reload gets the normal seeded reply and finishes its refresh while the first
    // reply is still held.
    tab->reload();
    ASSERT_TRUE(runUntil([&] { return host->freshEnded > fresh; }));
    // Exactly one reply was held back, and releasing it now delivers the older, empty tree after
    // the newer one.
    ASSERT_EQ(releaseHeld(server(), "category/listByWrong"), 1);
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    EXPECT_FALSE(tab->isEmpty());
    // The rows being unchanged and non-empty shows the stale empty reply was dropped.
    EXPECT_EQ(rows.names(), shown);
}

}  // namespace
