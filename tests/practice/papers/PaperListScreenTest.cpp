// The paper list against the sample server's catalogue: the first page of
// the real papers on appearance, later pages through the loading row, the
// tabs, and the rules for slow, failed and unreadable replies (slow ones are
// scripted with a delay, so a reply can be made to arrive after the user has
// moved to the other tab).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/ServerRequest.h"
#include "platform/foundation/Json.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/StatusHUD.h"
#include "practice/papers/YVKaoshiHomeCell.h"
#include "practice/papers/YVMoNiKaoShiViewController.h"
#include "practice/timed/YVKaoShiDetailViewController.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/HeldReplies.h"

namespace {

using qd::test::SampleReply;
// Tab identifiers come from the paging class, so tapTab finds the bar's button whose tag is this
// value and the tests compare against the same values the screen stores in currrntType.
constexpr int kReal = YVPaperPages::kReal;
constexpr int kMock = YVPaperPages::kMock;

// A reply of `count` papers titled "<prefix><n>", held back `delay` seconds.
SampleReply papersReply(const std::string& prefix, int count, int first = 1, double delay = 0) {
    // Each row carries every field as text, and ids run from 40000 + first; for example, first =
    // 11 and count = 10 give ids 40011 to 40020 and titles prefix11 to prefix20.
    fnd::Array rows;
    for (int n = first; n < first + count; ++n) {
        rows.push_back(fnd::Dictionary{{"questionSubjectId", std::to_string(40000 + n)},
                                       {"questionSubjectTitle", prefix + std::to_string(n)},
                                       {"score", "0"},
                                       {"rank", "0"},
                                       {"doUsersCount", "100"},
                                       {"doTime", "5400"}});
    }
    auto reply = SampleReply::withBody(fnd::Dictionary{{"data", fnd::Value(std::move(rows))}});
    // A positive delay keeps the request in flight for that long, so a test can change tab or lay
    // the list out again before the page lands.
    reply.delay = delay;
    return reply;
}

// An HTML 503 page instead of JSON: a failed first page reports "加载失败！", and a failed later page
// fails quietly.
SampleReply unavailable() { return SampleReply::htmlPage(503, "<html><body>503 Service Unavailable</body></html>"); }

class PaperListScreenTest : public qd::test::LoginFlowTest {
protected:
    // The screen comes from the "Main" storyboard and is pushed without animation. One driver step
    // lets it appear and send its first request. A failed cast records a failure and returns
    // nullptr, so callers must ASSERT on the result.
    std::shared_ptr<YVMoNiKaoShiViewController> pushList() {
        auto screen = std::dynamic_pointer_cast<YVMoNiKaoShiViewController>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "YVMoNiKaoShiViewController"));
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        navigation()->pushViewController(screen, false);
        driver.step(1);
        return screen;
    }

    std::shared_ptr<YVMoNiKaoShiViewController> pushLoadedList() {
        auto screen = pushList();
        if (screen) {
            // Ten real papers is what the sample server's first page holds; on timeout the screen
            // is still returned with the failure recorded.
            EXPECT_TRUE(runUntil([&] { return screen->zhentiArray().size() == 10; }));
        }
        return screen;
    }

    // Counts every "subject/list" request the server has seen, from all tabs and pages together.
    std::size_t listRequests() { return requestCount("subject/list"); }
    // The parameters of the n-th "subject/list" request (from 0).
    fnd::Value sent(std::size_t n) { return server().requests("subject/list").at(n)["data"]; }
    // Needs at least one request, or the index wraps around and at() throws.
    fnd::Value lastSent() { return sent(listRequests() - 1); }

    // Calls the tab handler directly with the bar's view tagged with the tab type, as a tap would,
    // then steps once so any request it starts goes out.
    void tapTab(YVMoNiKaoShiViewController& screen, int tag) {
        auto bar = screen.topView.lock();
        ASSERT_TRUE(bar);
        screen.questTypeClick(bar->viewWithTag(tag));
        driver.step(1);
    }

    // Counts section 0, including the loading row when the tab shows one.
    long rows(YVMoNiKaoShiViewController& screen) { return screen.table.lock()->numberOfRowsInSection(0); }

    std::string titleOfRow(YVMoNiKaoShiViewController& screen, long row) {
        auto table = screen.table.lock();
        // The row is scrolled into view first, because cellForRowAtIndexPath may give no cell for
        // a row that is off screen. The helper returns an empty string when there is no cell or
        // label.
        table->scrollToRowAtIndexPath(ui::IndexPath(row, 0), ui::TableViewScrollPosition::Middle, false);
        auto cell = std::dynamic_pointer_cast<YVKaoshiHomeCell>(table->cellForRowAtIndexPath(ui::IndexPath(row, 0)));
        return cell && cell->nameLabel.lock() ? cell->nameLabel.lock()->text() : "";
    }

    // Scrolls the loading row into view and lays the rows out afresh.
    void revealLoadingRow(YVMoNiKaoShiViewController& screen) {
        auto table = screen.table.lock();
        // Reloading first makes the row count follow the latest arrays, so the last row scrolled
        // to is the current loading row.
        table->reloadData();
        table->scrollToRowAtIndexPath(ui::IndexPath(rows(screen) - 1, 0), ui::TableViewScrollPosition::Bottom, false);
        driver.step(1);
    }

    // Taps a paper row as a person does and gives the paper screen it opened.
    std::shared_ptr<YVKaoShiDetailViewController> openPaper(YVMoNiKaoShiViewController& screen, long row) {
        auto table = screen.table.lock();
        // Selection goes straight to the delegate method. The result is null when nothing new was
        // pushed, as for the loading row or a refused paper.
        screen.tableView_didSelectRowAtIndexPath(table, ui::IndexPath(row, 0));
        driver.step(1);
        return std::dynamic_pointer_cast<YVKaoShiDetailViewController>(top());
    }

    void snapshot(const std::string& name) {
        // Snapshots are written only when QD_RENDER_SNAPSHOTS names a folder, as <name>.png inside
        // it.
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS")) {
            render::Snapshot::writeScreen(std::filesystem::path(folder) / (name + ".png"));
        }
    }
};

TEST_F(PaperListScreenTest, TheFirstAppearanceListsTheFirstTenRealPapersWithScoreAndRank) {
    auto screen = pushLoadedList();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->currrntType, kReal);
    // On appearance the screen asks for exactly one page: page 1 of the real tab.
    ASSERT_EQ(listRequests(), 1u);
    const auto params = sent(0);
    // The parameter types are checked as well as the values: questionType and page are sent as
    // integers, size as the text "10".
    EXPECT_TRUE(params["questionType"].isInteger());
    EXPECT_EQ(params["questionType"].integerValue(), 11);
    EXPECT_TRUE(params["page"].isInteger());
    EXPECT_EQ(params["page"].integerValue(), 1);
    EXPECT_TRUE(params["size"].isText());
    EXPECT_EQ(params["size"].text(), "10");

    EXPECT_EQ(rows(*screen), 11) << "ten papers and the loading row";
    auto table = screen->table.lock();
    auto cell = std::dynamic_pointer_cast<YVKaoshiHomeCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel.lock()->text(), "2025年国家公务员录用考试《行测》真题（副省级）");
    EXPECT_EQ(cell->zuihaochengji.lock()->text(), "0分");
    EXPECT_EQ(cell->paiming.lock()->text().rfind("0/", 0), 0u) << cell->paiming.lock()->text();
    // Paper rows are 125 high; row 10, the loading row, is 30 high.
    EXPECT_DOUBLE_EQ(screen->tableView_heightForRowAtIndexPath(table, ui::IndexPath(0, 0)), 125);
    EXPECT_DOUBLE_EQ(screen->tableView_heightForRowAtIndexPath(table, ui::IndexPath(10, 0)), 30);
    EXPECT_FALSE(ui::StatusHUD::isVisible());
    EXPECT_EQ(services::AnalyticsService::shared().openPages().count("Paper_List"), 1u);
    snapshot("paper-list-real");

    // Row 1 of the sample catalogue opens the timed screen with that paper's id, module "3" for a
    // real paper, and its allowed time.
    auto paper = openPaper(*screen, 1);
    ASSERT_TRUE(paper) << "a real paper opens the timed paper screen";
    EXPECT_EQ(paper->questionSubjectTitle, "2025年国家公务员录用考试《行测》真题（地市级）");
    EXPECT_EQ(paper->subjectId, "31002");
    EXPECT_EQ(paper->moduleId, "3");
    EXPECT_EQ(paper->doTime, 7200);
}

TEST_F(PaperListScreenTest, TheLoadingRowAsksForEachPageOnceUntilAShortPageEndsTheList) {
    auto screen = pushLoadedList();
    ASSERT_TRUE(screen);
    // Page 2 is held back half a second, so the second reveal below happens while that request is
    // still in flight.
    server().setNextReply("subject/list", papersReply("真题", 10, 11, 0.5));
    revealLoadingRow(*screen);
    ASSERT_TRUE(waitFor([&] { return listRequests() == 2; }));
    EXPECT_EQ(lastSent()["page"].integerValue(), 2);
    // Laid out again while page 2 is on its way: no second request.
    revealLoadingRow(*screen);
    ASSERT_TRUE(runUntil([&] { return screen->zhentiArray().size() == 20; }));
    EXPECT_EQ(listRequests(), 2u);

    // No reply is scripted here, so page 3 comes from the sample server, which holds five more
    // papers.
    revealLoadingRow(*screen);
    ASSERT_TRUE(runUntil([&] { return screen->zhentiArray().size() == 25; }));
    EXPECT_EQ(sent(2)["page"].integerValue(), 3) << "twenty loaded: page 3";
    EXPECT_EQ(rows(*screen), 25) << "the last page held five: no loading row";
    // Row 10 is the first paper of page 2, appended after the first ten.
    EXPECT_EQ(titleOfRow(*screen, 10), "真题11");
    // With no loading row, revealing the last row must not ask for anything; the count stays at
    // three.
    revealLoadingRow(*screen);
    EXPECT_EQ(listRequests(), 3u);
}

TEST_F(PaperListScreenTest, ASlowReplyOfTheTabJustLeftIsKeptForItNeverShownInTheOther) {
    // The real tab's first page is held back a full second, so it is still out when the mock tab
    // is tapped.
    server().setNextReply("subject/list", papersReply("慢真题", 10, 1, 1.0));
    auto screen = pushList();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return listRequests() == 1; }));
    tapTab(*screen, kMock);
    ASSERT_TRUE(runUntil([&] { return screen->monitiArray().size() == 10; }));
    // The mock tab sends questionType 12; the real tab sent 11.
    EXPECT_EQ(lastSent()["questionType"].integerValue(), 12);
    EXPECT_EQ(titleOfRow(*screen, 0), "2026年国考《行测》全真模拟卷（一）");

    ASSERT_TRUE(runUntil([&] { return screen->zhentiArray().size() == 10; })) << "the slow real page lands";
    EXPECT_EQ(screen->currrntType, kMock);
    // The slow reply filled the real tab's array, but the shown table still has the mock tab's ten
    // papers plus its loading row.
    EXPECT_EQ(rows(*screen), 11);
    EXPECT_EQ(titleOfRow(*screen, 0), "2026年国考《行测》全真模拟卷（一）") << "the mock tab keeps its papers";
    snapshot("paper-list-mock");

    // The real tab's reload is held for half a second, so the papers kept from the slow reply are
    // read while it is on its way.
    server().setNextReply("subject/list", papersReply("新真题", 10, 1, 0.5));
    tapTab(*screen, kReal);
    EXPECT_EQ(titleOfRow(*screen, 0), "慢真题1") << "the kept real papers show while the tab reloads";
    ASSERT_TRUE(runUntil([&] { return titleOfRow(*screen, 0) == "新真题1"; }));

    tapTab(*screen, kMock);
    // Returning to the mock tab reloads it, so the test waits until no mock request is in flight
    // before tapping row 0.
    ASSERT_TRUE(runUntil([&] { return !screen->pages().inFlight(kMock); }));
    auto paper = openPaper(*screen, 0);
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->questionSubjectTitle, "2026年国考《行测》全真模拟卷（一）");
    EXPECT_EQ(paper->moduleId, "4") << "a mock paper opens as a mock paper";
}

TEST_F(PaperListScreenTest, TheLoadingRowOpensNothing) {
    auto screen = pushLoadedList();
    ASSERT_TRUE(screen);
    auto table = screen->table.lock();
    // Row 10 is the loading row after a full first page of ten.
    screen->tableView_didSelectRowAtIndexPath(table, ui::IndexPath(10, 0));
    driver.step(1);
    EXPECT_EQ(top(), screen);
}

// A row whose allowed time is missing, 0, text or null would start a
// countdown from 0 and hand the paper in blank a second later: the list
// refuses it and opens nothing; a usable row beside them still opens.
TEST_F(PaperListScreenTest, APaperWithoutAUsableTimeIsRefusedAndOpensNothing) {
    // A nil Value stands for a missing key (see below), and Value(nullptr) for a JSON null. Text,
    // negative, fractional, huge and array values are all refused.
    const std::vector<fnd::Value> unusable{
        fnd::Value(),   fnd::Value(nullptr),           "0", 0, "", "九十分钟", "90分钟", "-5400", -5400, 5400.5,
        "999999999999", fnd::Value(fnd::Array{"5400"})};
    fnd::Array rows;
    // The loop runs one step past the unusable values to add the last row, whose " 5400 " with
    // spaces must open with a time of 5400.
    for (std::size_t n = 0; n <= unusable.size(); ++n) {
        fnd::Dictionary row{{"questionSubjectId", std::to_string(41000 + n)},
                            {"questionSubjectTitle", "试卷" + std::to_string(n)}};
        // The last row is the usable one.
        fnd::Value time = n < unusable.size() ? unusable[n] : fnd::Value(" 5400 ");
        if (!time.isNil()) row.set("doTime", time);
        rows.push_back(fnd::Value(std::move(row)));
    }
    server().setNextReply("subject/list", SampleReply::withBody(fnd::Dictionary{{"data", fnd::Value(rows)}}));
    auto screen = pushList();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(runUntil([&] { return screen->zhentiArray().size() == rows.size(); }));
    for (std::size_t n = 0; n < unusable.size(); ++n) {
        // The HUD is dismissed before each tap, so the error checked afterwards belongs to this
        // row.
        ui::StatusHUD::dismiss();
        EXPECT_FALSE(openPaper(*screen, static_cast<long>(n))) << "row " << n;
        EXPECT_EQ(top(), screen) << "row " << n;
        EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Error) << "row " << n;
        EXPECT_EQ(ui::StatusHUD::currentStatus(), "试卷信息有误") << "row " << n;
    }
    auto paper = openPaper(*screen, static_cast<long>(unusable.size()));
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->doTime, 5400);
    // Opening a paper, even the usable one, sends no "do/exam" request.
    EXPECT_EQ(requestCount("do/exam"), 0u);
}

TEST_F(PaperListScreenTest, ComingBackReloadsTheFirstPageOfTheTabLastShown) {
    auto screen = pushLoadedList();
    ASSERT_TRUE(screen);
    tapTab(*screen, kMock);
    ASSERT_TRUE(runUntil([&] { return screen->monitiArray().size() == 10; }));
    // Pushing a plain controller and popping it makes the list appear again without rebuilding it.
    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.step(1);
    const auto before = listRequests();
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(runUntil([&] { return listRequests() == before + 1; }));
    // The reload follows the tab last shown (mock, 12) and starts again from page 1.
    EXPECT_EQ(lastSent()["questionType"].integerValue(), 12);
    EXPECT_EQ(lastSent()["page"].integerValue(), 1);
}

TEST_F(PaperListScreenTest, AFailedFirstPageKeepsTheRowsAndSaysSo) {
    auto screen = pushLoadedList();
    ASSERT_TRUE(screen);
    server().setNextReply("subject/list", unavailable());
    // This asks for the first page again, as a pull-down does.
    screen->myTableViewLoadDataAgain();
    ASSERT_TRUE(runUntil([] { return ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Error; }, 10));
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "加载失败！");
    // On a failed first page the ten papers and the loading row stay.
    EXPECT_EQ(rows(*screen), 11);
}

TEST_F(PaperListScreenTest, ARefusalOrUnreadableDataOnTheFirstPageEmptiesTheTab) {
    auto screen = pushLoadedList();
    ASSERT_TRUE(screen);
    // A reply with respCode "2002" and text in place of a list empties the tab. No loading row is
    // left, so there are 0 rows.
    server().setNextReply("subject/list",
                          SampleReply::withBody(fnd::Dictionary{{"respCode", "2002"}, {"data", "出错了"}}));
    screen->myTableViewLoadDataAgain();
    ASSERT_TRUE(runUntil([&] { return screen->zhentiArray().empty(); }));
    EXPECT_EQ(rows(*screen), 0);
}

// A refusal says why, on the first page and on a later one, in the server's
// words or, when it gave none, as a failure.
TEST_F(PaperListScreenTest, ARefusalShowsTheServersText) {
    const struct {
        bool nextPage;
        const char* reply;
        const char* shown;
    } cases[] = {
        {false, R"({"respCode": "2", "respDesc": "服务器繁忙"})", "服务器繁忙"},
        {true, R"({"respCode": "2", "respDesc": "服务器繁忙"})", "服务器繁忙"},
        {false, R"({"respCode": "2", "respDesc": ""})", "加载失败！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Each case pushes a fresh, loaded list and pops back to the root at the end, so no state
        // carries over between cases.
        auto screen = pushLoadedList();
        ASSERT_TRUE(screen);
        // Clears the loading status left by the first page, so only this case's error can satisfy
        // the wait.
        ui::StatusHUD::dismiss();
        driver.step(1);
        std::size_t before = listRequests();
        server().setNextReply("subject/list", SampleReply::withBody(fnd::json::parse(c.reply)));
        // nextPage picks whether the refusal arrives on page 2, through the loading row, or on a
        // reloaded page 1.
        if (c.nextPage) revealLoadingRow(*screen);
        else screen->myTableViewLoadDataAgain();
        // Read at once, the clock standing still: the error goes by itself
        // after a moment of the run loop's clock, part of which the step that
        // reveals the loading row may already have taken.
        ASSERT_TRUE(waitFor([] { return ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Error; }, 10));
        EXPECT_EQ(ui::StatusHUD::currentStatus(), c.shown);
        // The scripted reply must have been answering a new request, not one sent before the case
        // began.
        EXPECT_GT(listRequests(), before);
        navigation()->popToRootViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(PaperListScreenTest, AFailedNextPageLeavesTheLoadingRowToAskAgain) {
    auto screen = pushLoadedList();
    ASSERT_TRUE(screen);
    server().setNextReply("subject/list", unavailable());
    revealLoadingRow(*screen);
    // Waits for page 2 both to have been sent and to have settled as failed.
    ASSERT_TRUE(runUntil([&] { return listRequests() == 2 && !screen->pages().inFlight(kReal); }));
    EXPECT_EQ(rows(*screen), 11);
    EXPECT_NE(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Error) << "a next page fails quietly";
    // Within a limit of 1 the count must stay at two: a failed page is not retried without a new
    // reveal.
    EXPECT_FALSE(runUntil([&] { return listRequests() > 2; }, 1)) << "nor does it ask again by itself";
    revealLoadingRow(*screen);
    ASSERT_TRUE(runUntil([&] { return screen->zhentiArray().size() == 20; }));
    // The retry asks for page 2 again, not page 3.
    EXPECT_EQ(sent(2)["page"].integerValue(), 2);
}

// The list kept under the login that 重新登录 opens while a first page is
// out: that page, dropped with its session, holds back no reading of the
// next. Shown again under the next login, the list asks anew; the dropped
// page, landing meanwhile, leaves the rows and the newer page's
// "加载中..." alone and says nothing, and the newer page fills the tab.
TEST_F(PaperListScreenTest, AFirstPageDroppedWithItsSessionHoldsBackNoReadingOfTheNext) {
    logIn();
    auto screen = pushLoadedList();
    ASSERT_TRUE(screen);
    const auto first = screen->zhentiArray().front();
    // The next "subject/list" reply is held until releaseHeld, so the reload started below stays
    // unanswered across the new login.
    qd::test::holdNextReplies(server(), "subject/list", {SampleReply::slow(0)});
    const auto before = listRequests();
    screen->myTableViewLoadDataAgain();
    ASSERT_TRUE(serverReaches([&] { return listRequests() == before + 1; }));
    // Opening the login screen and logging in again drops the session the held page was sent
    // under.
    pushLoginScreen();
    logIn();
    server().setNextReply("subject/list", papersReply("新卷", 10, 1, 2));
    // Popping the login screen shows the list again, which must send a new first page even though
    // the dropped one is still held.
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(serverReaches([&] { return listRequests() == before + 2; })) << "held back by the dropped page";
    EXPECT_EQ(lastSent()["page"].integerValue(), 1);
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "加载中...");

    ASSERT_EQ(qd::test::releaseHeld(server(), "subject/list"), 1);
    // After the release only one request is left in flight: the newer page, held back for 2.
    ASSERT_TRUE(waitFor([] { return ServerRequest::inFlight() == 1; })) << "the dropped page never answered";
    // Runs any main-queue work the dropped reply queued, so the checks below see its effects, if
    // any.
    drainMainQueue();
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status);
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "加载中...") << "the newer page's wait was taken down";
    EXPECT_EQ(screen->zhentiArray().front(), first) << "the rows changed";

    ASSERT_TRUE(runUntil([&] { return screen->zhentiArray().front()->questionSubjectTitle.stringValue() == "新卷1"; }));
    EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None);
    EXPECT_FALSE(driver.hasAlert());
    // Exactly two requests were made since the reload: the dropped page and the newer one. Nothing
    // is retried.
    EXPECT_EQ(listRequests(), before + 2);
}

}  // namespace
