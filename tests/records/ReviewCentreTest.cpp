// The review centre against the sample server, logged in as the demo user
// (23 notes, newest first): the tab it opens on, the notes' pages (each
// asked once; a reply for a page no longer awaited is dropped), the empty
// view, refusals and failures, the network guard, the two kinds of tap, the
// delete, the pull-down, appearing again (a note changed on its own page
// shows its new text), the top inset, and a login asked for while a tab is
// read (its progress steps aside, the tab is read for the new session).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/ScreenFactory.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/StatusHUD.h"
#include "records/YVBijiTableViewCell.h"
#include "records/YVFavouriteRow.h"
#include "records/YVFuXiJiangjieViewController.h"
#include "records/YVFuXiNoteDetailViewController.h"
#include "records/YVFuXiNotesTab.h"
#include "records/YVFuXiViewController.h"
#include "records/YVNotesViewController.h"
#include "shell/HexColor.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/FailedReplies.h"
#include "tests/support/HeldReplies.h"

namespace qd::test {
namespace {

using Centre = YVFuXiViewController;

class ReviewCentreTest : public LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        if (HasFatalFailure()) return;
        net::ReachabilityManager::sharedManager()->startMonitoring();
        setOnline(true);
        logIn();
    }
    void TearDown() override {
        ui::StatusHUD::dismiss();
        net::ReachabilityManager::sharedManager()->setOverrideStatus(std::nullopt);
        net::ReachabilityManager::sharedManager()->stopMonitoring();
        LoginFlowTest::TearDown();
    }
    static void setOnline(bool online) {
        net::ReachabilityManager::sharedManager()->setOverrideStatus(online ? net::ReachabilityStatus::ReachableViaWiFi
                                                                            : net::ReachabilityStatus::NotReachable);
    }

    // The centre as the user centre opens it, pushed, its first answer handled.
    std::shared_ptr<Centre> open(const fnd::Value& typeId = 1) {
        auto centre = screens::instantiate<Centre>("Main", "YVFuXiViewController");
        EXPECT_TRUE(centre);
        if (!centre) return nullptr;
        if (!typeId.isNil()) centre->setTypeId(typeId);
        navigation()->pushViewController(centre, false);
        // The first page is asked when the view loads, in the push's layout.
        EXPECT_TRUE(runUntil([&] { return centre->isViewLoaded() && networkIdle(); }));
        return centre;
    }
    static std::shared_ptr<YVFuXiNotesTab> notesOf(const Centre& centre) {
        return std::dynamic_pointer_cast<YVFuXiNotesTab>(centre.tabOf(1));
    }
    static long rows(const Centre& centre) { return centre.currentTab()->numberOfRows(0); }
    // The cell of a row as the table asks for it when the row comes into view.
    static ui::TableViewCellPtr draw(Centre& centre, long row) {
        return centre.tableView_cellForRowAtIndexPath(centre.table.lock(), ui::IndexPath::forRow(row, 0));
    }
    std::vector<long> pagesAsked() {
        std::vector<long> pages;
        const fnd::Value requests = server().requests("note/listNote");
        for (const auto& request : requests.array())
            pages.push_back(static_cast<long>(request["data"]["page"].integerValue()));
        return pages;
    }
    // Whether a page view of the review centre is open (the screens it opens may have their own).
    static bool reviewPageOpen() {
        const auto& open = services::AnalyticsService::shared().openPages();
        for (const auto& kind : Centre::kTabKinds) {
            if (open.count(kind.pageName)) return true;
        }
        return false;
    }
    std::string status() const { return ui::StatusHUD::isVisible() ? ui::StatusHUD::currentStatus() : ""; }
    // Whether a status box shows on the window (one that stepped aside is hidden).
    bool statusBoxShows() const {
        for (const auto& hud : ui::ProgressHUD::allHUDsForView(delegate->window)) {
            if (!hud->isHidden()) return true;
        }
        return false;
    }
    // The centre as the user centre opens it, pushed, its first reading of the tab sent (not answered).
    std::shared_ptr<Centre> openWhileReading(long tab, const char* path) {
        const std::size_t asked = requestCount(path);
        auto centre = screens::instantiate<Centre>("Main", "YVFuXiViewController");
        EXPECT_TRUE(centre);
        if (!centre) return nullptr;
        centre->setTypeId(tab);
        navigation()->pushViewController(centre, false);
        EXPECT_TRUE(serverReaches([&] { return requestCount(path) == asked + 1; }));
        driver.step(1);
        return centre;
    }
    // "你还未登录" over the centre, as a request refused elsewhere brings it, and
    // its 重新登录: the login screen on top.
    std::shared_ptr<YVLoginViewController> loginAskedForElsewhere() {
        server().setNextReply("province/loadProv",
                              SampleReply::withBody(fnd::Dictionary{{"respCode", "1"}, {"respDesc", "请先登录"}}));
        ServerRequest{"province/loadProv", fnd::Dictionary{}, ServerRequest::Road::OldStyle}.send(
            [](const ServerAnswer&) {});
        EXPECT_TRUE(runUntil([&] { return driver.hasAlert(); }));
        EXPECT_TRUE(driver.tapAlertButton("重新登录"));
        EXPECT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVLoginViewController>(top()) != nullptr; }));
        return std::dynamic_pointer_cast<YVLoginViewController>(top());
    }
    // Lets the reply held longest of the path go.
    void releaseOne(const char* path) {
        EXPECT_EQ(server()
                      .control("POST", "release", fnd::Dictionary{{"path", path}, {"count", 1}})["released"]
                      .integerValue(),
                  1);
    }
};

TEST_F(ReviewCentreTest, OpensOnTheTabItIsGivenWithItsUnderlineTitleAndPageView) {
    struct Case {
        fnd::Value typeId;
        long tab;
        const char* title;
        const char* pageName;
        const char* path;
    };
    const Case cases[] = {
        {fnd::Value(), 1, "我的笔记", "Review_NoteList", "note/listNote"},
        {fnd::Value(1), 1, "我的笔记", "Review_NoteList", "note/listNote"},
        {fnd::Value(2), 2, "我的收藏", "Review_CollectList", "up5Remember/list"},
        {fnd::Value(3), 3, "错题本", "Review_UnknownQuestionList", "category/listByWrong"},
        {fnd::Value(4), 4, "答题历史", "Review_HistoryList", "do/history"},
    };
    auto& analytics = services::AnalyticsService::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        analytics.reset();
        const std::size_t asked = requestCount(c.path);
        auto centre = open(c.typeId);
        ASSERT_TRUE(centre);
        driver.step(1);
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
        EXPECT_EQ(requestCount(c.path), asked + 1) << "the tab is read once as the centre opens";
        EXPECT_EQ(centre->currentType, c.tab);
        EXPECT_EQ(centre->navigationItem()->title, c.title);
        EXPECT_EQ(centre->bottomView.lock()->frame(), (ui::Rect{80.0 * static_cast<double>(c.tab - 1), 33, 80, 2}));
        for (long tag = 1; tag <= 4; ++tag) {
            auto button = std::dynamic_pointer_cast<ui::Button>(centre->topView.lock()->viewWithTag(tag));
            ASSERT_TRUE(button);
            EXPECT_EQ(button->titleColorForState(ui::ControlState::Normal),
                      tag == c.tab ? BgColor::hexStringToColor("#23ACC4") : ui::Color::darkGrayColor());
        }
        EXPECT_EQ(analytics.openPages().count(c.pageName), 1u);
        // Leaving ends all four names, whatever was begun.
        const std::size_t before = analytics.calls().size();
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
        std::set<std::string> ended;
        for (std::size_t i = before; i < analytics.calls().size(); ++i) {
            const auto& call = analytics.calls()[i];
            if (call.name == "endLogPageView") ended.insert(fnd::Value(call.arguments)["page"].stringValue());
        }
        EXPECT_EQ(ended, (std::set<std::string>{"Review_CollectList", "Review_HistoryList", "Review_NoteList",
                                                "Review_UnknownQuestionList"}))
            << "leaving ends every page view";
    }
}

TEST_F(ReviewCentreTest, NotesComeTenAPageNewestFirstEachPageAskedOnce) {
    auto centre = open();
    ASSERT_TRUE(centre);
    auto notes = notesOf(*centre);
    ASSERT_TRUE(notes);
    EXPECT_EQ(lastRequest("note/listNote")["data"], fnd::Value(fnd::Dictionary{{"page", 1}, {"size", 10}}))
        << "page and size as numbers";
    EXPECT_EQ(rows(*centre), 11) << "ten notes and the load-more row";
    EXPECT_TRUE(notes->isLoadMoreRow(10));
    EXPECT_EQ(centre->tableView_heightForRowAtIndexPath(centre->table.lock(), ui::IndexPath::forRow(10, 0)), 30);
    EXPECT_EQ(centre->tableView_heightForRowAtIndexPath(centre->table.lock(), ui::IndexPath::forRow(0, 0)), 65);
    EXPECT_FALSE(centre->tableView_canEditRowAtIndexPath(centre->table.lock(), ui::IndexPath::forRow(10, 0)));

    auto first = std::dynamic_pointer_cast<YVBijiTableViewCell>(draw(*centre, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name.lock()->text(), "注意“但是”后的转折");
    EXPECT_EQ(first->date.lock()->text(), "2026-11-28");

    // A load-more row drawn again while its page is out asks nothing more.
    auto loading = draw(*centre, 10);
    EXPECT_EQ(loading->reuseIdentifier(), "laodMoreCellIdentifierMore1");
    draw(*centre, 10);
    ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    EXPECT_EQ(pagesAsked(), (std::vector<long>{1, 2}));
    EXPECT_EQ(rows(*centre), 21);

    draw(*centre, 20);
    ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    EXPECT_EQ(pagesAsked(), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(rows(*centre), 23) << "three notes on the last page: no load-more row";
    std::set<std::string> ids;
    double previous = 1e18;
    for (const auto& note : notes->list().rows()) {
        ids.insert(note["id"].stringValue());
        EXPECT_LE(note["createTime"].doubleValue(), previous);
        previous = note["createTime"].doubleValue();
    }
    EXPECT_EQ(ids.size(), 23u) << "no page appended twice";
}

// The notes, favourites and history against a server that refuses every
// next page: dragged twice to the load-more row, each tab asks page 2 once
// (the reload that shows the refusal draws the row again, and so does the
// second drag); the rows and the refusal's text stay, and the candidate's
// pull asks once more.
TEST_F(ReviewCentreTest, ARefusedNextPageIsAskedOnceUntilThePull) {
    struct Case {
        long tab;
        const char* path;
    };
    for (const Case& c : {Case{1, "note/listNote"}, Case{2, "up5Remember/list"}, Case{4, "do/history"}}) {
        SCOPED_TRACE(c.path);
        auto centre = open(c.tab);
        ASSERT_TRUE(centre);
        driver.step(1);
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
        ASSERT_EQ(rows(*centre), 11);
        server().setNextReplies(c.path, refusals(50));
        const auto asked = requestCount(c.path);
        for (int drag = 0; drag < 2; ++drag) {
            driver.dragAndRest({160, 500}, {160, 150}, 10, 0.016, 0.2);
            // The answer may land under the drag: its error, shown for one
            // and a half seconds, is read before the clock moves on.
            ASSERT_TRUE(waitFor(networkIdle));
            if (drag == 0) {
                EXPECT_EQ(status(), "服务维护中请稍后");
            }
            driver.step(2);
            ASSERT_TRUE(runUntil([] { return networkIdle(); }));
        }
        EXPECT_EQ(requestCount(c.path), asked + 1);
        EXPECT_EQ(lastRequest(c.path)["data"]["page"], fnd::Value(2));
        EXPECT_EQ(rows(*centre), 11) << "the rows and the load-more row stay";

        centre->myTableViewLoadDataAgain();
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
        EXPECT_EQ(requestCount(c.path), asked + 2) << "the pull asks again";
        EXPECT_EQ(lastRequest(c.path)["data"]["page"], fnd::Value(1));
        ui::StatusHUD::dismiss();
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(ReviewCentreTest, AReplyForAPageNoLongerAwaitedIsDropped) {
    auto centre = open();
    ASSERT_TRUE(centre);
    // Page 2 is slow; a pull asks page 1 meanwhile, and page 2's late reply must not land on it.
    server().setNextReply("note/listNote", SampleReply::slow(1));
    draw(*centre, 10);
    ASSERT_TRUE(serverReaches([&] { return pagesAsked().size() == 2; }));
    centre->myTableViewLoadDataAgain();
    ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    EXPECT_EQ(pagesAsked(), (std::vector<long>{1, 2, 1}));
    EXPECT_EQ(rows(*centre), 11);
    EXPECT_EQ(notesOf(*centre)->list().rows().size(), 10u);
}

TEST_F(ReviewCentreTest, TheEmptyViewRefusalsAndFailuresFollowTheList) {
    auto centre = open();
    ASSERT_TRUE(centre);
    auto kong = centre->kongView;
    ASSERT_TRUE(kong);
    EXPECT_TRUE(kong->isHidden());
    EXPECT_EQ(kong->frame().minY(), 35);

    server().setNextReply("note/listNote",
                          SampleReply::withBody(fnd::Dictionary{{"respCode", "2002"}, {"respDesc", "参数错误"}}));
    centre->myTableViewLoadDataAgain();
    ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    EXPECT_EQ(status(), "参数错误");
    EXPECT_EQ(rows(*centre), 11) << "a refused page leaves the list";

    server().setNextReply("note/listNote", serverDown());
    centre->myTableViewLoadDataAgain();
    ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    EXPECT_EQ(status(), "加载异常");
    EXPECT_EQ(rows(*centre), 11);
    EXPECT_FALSE(centre->table.lock()->reloading()) << "the pull ends";

    server().setNextReply("note/listNote", SampleReply::withBody(fnd::Dictionary{{"data", fnd::Array{}}}));
    centre->myTableViewLoadDataAgain();
    ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    EXPECT_EQ(rows(*centre), 0);
    EXPECT_FALSE(kong->isHidden());
    EXPECT_EQ(kong->label.lock()->text(), "无笔记数据");
}

TEST_F(ReviewCentreTest, OfflineATapOrADeleteOnlySaysSo) {
    auto centre = open();
    ASSERT_TRUE(centre);
    setOnline(false);
    auto table = centre->table.lock();
    centre->tableView_didSelectRowAtIndexPath(table, ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(status(), "网络异常,请稍后再试");
    ui::StatusHUD::dismiss();
    centre->tableView_commitEditingStyle_forRowAtIndexPath(table, ui::TableViewCellEditingStyle::Delete,
                                                           ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(status(), "网络异常,请稍后再试");
    driver.step(1);
    EXPECT_EQ(top(), centre);
    EXPECT_EQ(requestCount("note/operateNote"), 0u);
    EXPECT_EQ(rows(*centre), 11);
}

TEST_F(ReviewCentreTest, AQuestionNoteOpensTheQuestionAndALessonNoteTheLessonPage) {
    auto centre = open();
    ASSERT_TRUE(centre);
    auto notes = notesOf(*centre);
    long questionRow = -1;
    long lessonRow = -1;
    for (long row = 0; row < 10; ++row) {
        const bool question = notes->rowAt(row)["typ"].stringValue() == "0";
        if (question && questionRow < 0) questionRow = row;
        if (!question && lessonRow < 0) lessonRow = row;
    }
    ASSERT_GE(questionRow, 0);
    ASSERT_GE(lessonRow, 0);
    const fnd::Value questionNote = notes->rowAt(questionRow);
    const fnd::Value lessonNote = notes->rowAt(lessonRow);

    auto table = centre->table.lock();
    centre->tableView_didSelectRowAtIndexPath(table, ui::IndexPath::forRow(questionRow, 0));
    driver.step(1);
    EXPECT_FALSE(reviewPageOpen()) << "opening a note ends the page views";
    auto detail = std::dynamic_pointer_cast<YVFuXiNoteDetailViewController>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->reqType, "0");
    EXPECT_EQ(detail->questionId, questionNote["questionId"].stringValue());
    EXPECT_EQ(detail->titleName, "笔记");
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(runUntil([] { return networkIdle(); }));

    centre->tableView_didSelectRowAtIndexPath(table, ui::IndexPath::forRow(lessonRow, 0));
    driver.step(1);
    auto lesson = std::dynamic_pointer_cast<YVFuXiJiangjieViewController>(top());
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->resolveId, lessonNote["id"].stringValue()) << "a lesson note opens by its own id";
    EXPECT_EQ(lesson->reqType, "2");
    EXPECT_EQ(lesson->titleName, "笔记");
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    EXPECT_EQ(pagesAsked(), (std::vector<long>{1, 1, 1})) << "each coming back reads the notes again";
    EXPECT_TRUE(reviewPageOpen()) << "and begins their page view again";
}

// A note changed on its own page (the bar's 笔记, the editor): back in the
// list its row shows the new text, for a question's note and a lesson's.
TEST_F(ReviewCentreTest, ANoteChangedOnItsOwnPageShowsItsNewTextBackInTheList) {
    struct Case {
        const char* typ;
        const char* text;
    };
    for (const Case& c : {Case{"0", "先看选项再读题干"}, Case{"1", "先找转折，再看总结句"}}) {
        SCOPED_TRACE(c.typ);
        auto centre = open();
        ASSERT_TRUE(centre);
        auto notes = notesOf(*centre);
        long row = -1;
        for (long n = 0; n < 10 && row < 0; ++n) {
            if (notes->rowAt(n)["typ"].stringValue() == c.typ) row = n;
        }
        ASSERT_GE(row, 0);
        const fnd::Value id = notes->rowAt(row)["id"];
        ASSERT_NE(notes->rowAt(row)["note"].stringValue(), c.text);
        // The text the list shows for the note, drawn as the table draws it.
        auto shown = [&] {
            for (long n = 0; n < 10; ++n) {
                if (notes->rowAt(n)["id"] != id) continue;
                auto cell = std::dynamic_pointer_cast<YVBijiTableViewCell>(draw(*centre, n));
                return cell ? cell->name.lock()->text() : std::string();
            }
            return std::string();
        };

        centre->tableView_didSelectRowAtIndexPath(centre->table.lock(), ui::IndexPath::forRow(row, 0));
        driver.step(1);
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
        auto page = top();
        ASSERT_NE(page, centre);
        ASSERT_TRUE(driver.tapIdentifier("barNote"));
        driver.step(1);
        auto editor = std::dynamic_pointer_cast<YVNotesViewController>(top());
        ASSERT_TRUE(editor);
        editor->textView.lock()->setText(c.text);
        ASSERT_TRUE(driver.tapIdentifier("noteSubmit"));
        ASSERT_TRUE(runUntil([&] { return top() == page && networkIdle(); }));

        navigation()->popViewControllerAnimated(false);
        EXPECT_TRUE(runUntil([&] {
            driver.step(0.1);
            return shown() == c.text;
        })) << "the list shows \""
            << shown() << "\"";
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

TEST_F(ReviewCentreTest, ADeletedNoteGoesAndTheNotesReloadFromTheFirstPage) {
    auto centre = open();
    ASSERT_TRUE(centre);
    auto notes = notesOf(*centre);
    draw(*centre, 10);
    ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    ASSERT_EQ(rows(*centre), 21);
    const fnd::Value doomed = notes->rowAt(1);
    auto table = centre->table.lock();
    EXPECT_TRUE(centre->tableView_canEditRowAtIndexPath(table, ui::IndexPath::forRow(1, 0)));
    EXPECT_EQ(centre->tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(table, ui::IndexPath::forRow(1, 0)),
              "删除");
    centre->tableView_commitEditingStyle_forRowAtIndexPath(table, ui::TableViewCellEditingStyle::Delete,
                                                           ui::IndexPath::forRow(1, 0));
    ASSERT_TRUE(runUntil([&] { return requestCount("note/listNote") == 3 && networkIdle(); }));
    EXPECT_EQ(lastRequest("note/operateNote")["data"],
              fnd::Value(fnd::Dictionary{{"typ", doomed["typ"]}, {"id", doomed["id"]}}));
    EXPECT_EQ(pagesAsked().back(), 1);
    EXPECT_EQ(rows(*centre), 11) << "page 1 replaced the list";
    for (const auto& note : notes->list().rows()) EXPECT_NE(note["id"], doomed["id"]);

    server().setNextReply("note/operateNote",
                          SampleReply::withBody(fnd::Dictionary{{"respCode", "2010"}, {"respDesc", "笔记不存在"}}));
    centre->tableView_commitEditingStyle_forRowAtIndexPath(table, ui::TableViewCellEditingStyle::Delete,
                                                           ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    EXPECT_EQ(status(), "笔记不存在");
    EXPECT_EQ(requestCount("note/listNote"), 3u) << "a refused delete keeps the row and reloads nothing";
}

TEST_F(ReviewCentreTest, TheTopInsetFollowsTheScrollUpToTheTabsLimit) {
    auto centre = open();
    ASSERT_TRUE(centre);
    auto table = centre->table.lock();
    struct Case {
        double y;
        double top;
    };
    for (const auto& c : {Case{50, -50}, Case{200, -105}, Case{0, 0}}) {
        SCOPED_TRACE(c.y);
        table->setContentOffset({0, c.y});
        centre->scrollViewDidScroll(table);
        EXPECT_EQ(table->contentInset().top, c.top);
    }
    table->setContentInset({-30, 0, 0, 0});
    table->setContentOffset({0, -10});
    centre->scrollViewDidScroll(table);
    EXPECT_EQ(table->contentInset().top, -30) << "pulling down leaves the inset";
}

// A tab read slowly when a request elsewhere is refused "请先登录": the
// tab's progress steps aside for the login that 重新登录 opens, which takes
// taps at once. The login ends the session the reading went out under, and
// that reading ends its wait without a word and changes nothing (an empty
// tab does not say it has no rows), whether it lands under the login or
// after the tab was read again, when it leaves the new reading's progress
// alone. Back on the centre, the tab is read once for the new session.
TEST_F(ReviewCentreTest, ATabReadWhenALoginIsAskedForIsReadAgainForTheNewSession) {
    struct Tab {
        long tab;
        const char* path;
    };
    const Tab tabs[] = {{1, "note/listNote"}, {2, "up5Remember/list"}, {3, "category/listByWrong"}, {4, "do/history"}};
    for (const Tab& t : tabs) {
        for (const bool landsLate : {false, true}) {
            SCOPED_TRACE(std::string(t.path) +
                         (landsLate ? ", its reply after the tab was read again" : ", its reply under the login"));
            // The centre's first reading held; when it lands late, the reading after the login too.
            holdNextReplies(server(), t.path,
                            landsLate ? std::vector<SampleReply>{SampleReply::slow(0), SampleReply::slow(0)}
                                      : std::vector<SampleReply>{SampleReply::slow(0)});
            const std::size_t asked = requestCount(t.path);
            auto centre = openWhileReading(t.tab, t.path);
            ASSERT_TRUE(centre);
            auto tab = centre->currentTab();
            EXPECT_EQ(status(), "加载中...");
            EXPECT_TRUE(statusBoxShows());

            auto login = loginAskedForElsewhere();
            ASSERT_TRUE(login);
            EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status) << "the centre still waits";
            EXPECT_FALSE(statusBoxShows()) << "the centre's progress lies over the login";
            EXPECT_TRUE(driver.tap(login->nameTF.lock())) << "the login does not take taps";
            logIn();

            if (!landsLate) {
                EXPECT_EQ(releaseHeld(server(), t.path), 1);
                ASSERT_TRUE(waitFor(networkIdle));
                driver.step(1);
                EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None) << ui::StatusHUD::currentStatus();
                EXPECT_FALSE(driver.hasAlert());
                EXPECT_TRUE(centre->kongView->isHidden()) << "says \"" << tab->emptyText() << "\" of a dropped reading";
                EXPECT_TRUE(tab->isEmpty());
                EXPECT_EQ(requestCount(t.path), asked + 1) << "read while the login was on show";
            }

            navigation()->popViewControllerAnimated(false);
            if (landsLate) {
                ASSERT_TRUE(serverReaches([&] { return requestCount(t.path) == asked + 2; }));
                driver.step(1);
                releaseOne(t.path);
                ASSERT_TRUE(waitFor([] { return ServerRequest::inFlight() == 1; }));
                EXPECT_EQ(status(), "加载中...") << "the reading for the new session no longer waits";
                EXPECT_TRUE(statusBoxShows());
                EXPECT_EQ(releaseHeld(server(), t.path), 1);
            }
            ASSERT_TRUE(runUntil([&] { return networkIdle() && !tab->isEmpty(); })) << "not read for the new session";
            driver.step(1);
            ASSERT_TRUE(runUntil([] { return networkIdle(); }));
            EXPECT_EQ(requestCount(t.path), asked + 2) << "read once for the new session";
            EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None) << ui::StatusHUD::currentStatus();
            EXPECT_TRUE(centre->kongView->isHidden());
            navigation()->popToRootViewControllerAnimated(false);
            driver.step(1);
        }
    }
}

// The deletes of the notes and of a favourite entry.
struct DeleteCase {
    long tab;
    const char* deletePath;
    const char* listPath;
    bool (*deletable)(const fnd::Value& row);
};
const DeleteCase kDeletes[] = {
    {1, "note/operateNote", "note/listNote", [](const fnd::Value& row) { return !row.isNil(); }},
    {2, "remember/addOrCancelReme", "up5Remember/list",
     [](const fnd::Value& row) { return !row.isNil() && !YVFavouriteRow(row).isFolder(); }},
};

// The centre with a delete on its way: the case's tab opened and its first
// deletable row deleted, the delete's answer held at the server.
class ReviewCentreDeleteTest : public ReviewCentreTest {
protected:
    std::shared_ptr<Centre> deleteHeld(const DeleteCase& c) {
        auto centre = open(c.tab);
        auto tab = centre ? std::dynamic_pointer_cast<YVFuXiPagedTab>(centre->currentTab()) : nullptr;
        EXPECT_TRUE(tab);
        if (!tab) return nullptr;
        long row = 0;
        while (row < 10 && !c.deletable(tab->rowAt(row))) ++row;
        EXPECT_LT(row, 10);
        holdNextReplies(server(), c.deletePath, {SampleReply::slow(0)});
        centre->tableView_commitEditingStyle_forRowAtIndexPath(
            centre->table.lock(), ui::TableViewCellEditingStyle::Delete, ui::IndexPath::forRow(row, 0));
        EXPECT_TRUE(serverReaches([&] { return server().requests(c.deletePath).count() == 1; }));
        return centre;
    }
};

// A tab read again after a delete answered while the login lies over the
// centre: its progress is the centre's, so it stays aside and the login
// takes taps; it shows when the centre does, until the reading's answer.
TEST_F(ReviewCentreDeleteTest, ATabReadUnderTheLoginKeepsItsProgressForTheCentre) {
    for (const auto& c : kDeletes) {
        SCOPED_TRACE(c.deletePath);
        auto centre = deleteHeld(c);
        ASSERT_TRUE(centre);
        auto login = pushLoginScreen();
        ASSERT_TRUE(login);

        const std::size_t asked = requestCount(c.listPath);
        holdNextReplies(server(), c.listPath, {SampleReply::slow(0), SampleReply::slow(0)});
        EXPECT_EQ(releaseHeld(server(), c.deletePath), 1);
        ASSERT_TRUE(serverReaches([&] { return requestCount(c.listPath) == asked + 1; }));
        ASSERT_TRUE(waitFor([] { return ServerRequest::inFlight() == 1; }));
        driver.step(1);
        EXPECT_EQ(status(), "加载中...");
        EXPECT_FALSE(statusBoxShows()) << "the centre's progress lies over the login";
        EXPECT_TRUE(driver.tap(login->nameTF.lock())) << "the login does not take taps";

        navigation()->popViewControllerAnimated(false);
        ASSERT_TRUE(runUntil([&] { return top() == centre; }));
        EXPECT_EQ(status(), "加载中...");
        EXPECT_TRUE(statusBoxShows()) << "back on the centre, its progress shows";
        EXPECT_GE(releaseHeld(server(), c.listPath), 1);
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
        EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None) << ui::StatusHUD::currentStatus();
        EXPECT_EQ(rows(*centre), 11);
        navigation()->popToRootViewControllerAnimated(false);
        driver.step(1);
    }
}

// A delete sent under the session before, its reply dropped once the
// centre reads its tab for the new session: it says nothing, reads nothing
// and leaves that reading's progress up until its answer.
TEST_F(ReviewCentreDeleteTest, ADeleteWhoseSessionEndedLeavesTheNewReadingAlone) {
    for (const auto& c : kDeletes) {
        SCOPED_TRACE(c.deletePath);
        auto centre = deleteHeld(c);
        ASSERT_TRUE(centre);
        ASSERT_TRUE(pushLoginScreen());
        logIn();

        const std::size_t asked = requestCount(c.listPath);
        holdNextReplies(server(), c.listPath, {SampleReply::slow(0)});
        navigation()->popViewControllerAnimated(false);
        ASSERT_TRUE(serverReaches([&] { return requestCount(c.listPath) == asked + 1; }));
        ASSERT_TRUE(runUntil([&] { return top() == centre && status() == "加载中..."; }));
        EXPECT_EQ(releaseHeld(server(), c.deletePath), 1);
        ASSERT_TRUE(waitFor([] { return ServerRequest::inFlight() == 1; }));
        driver.step(0.1);
        EXPECT_EQ(status(), "加载中...") << "the reading for the new session no longer waits";
        EXPECT_TRUE(statusBoxShows());
        EXPECT_FALSE(driver.hasAlert());
        EXPECT_EQ(requestCount(c.listPath), asked + 1) << "read again for a delete not answered";

        EXPECT_EQ(releaseHeld(server(), c.listPath), 1);
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
        EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None) << ui::StatusHUD::currentStatus();
        EXPECT_EQ(rows(*centre), 11);
        navigation()->popToRootViewControllerAnimated(false);
        driver.step(1);
    }
}

}  // namespace
}  // namespace qd::test
