// The review centre's answer history against the demo account's seeded
// runs: what a row shows, the second page, and what each kind of run opens.
#include <gtest/gtest.h>

#include "core/WQClient.h"
#include "exam/YVChengJiJieXiViewController.h"
#include "exam/reports/YVScoreReportViewController.h"
#include "platform/mvc/Mediator.h"
#include "records/YVDaTiHistoryTableViewCell.h"
#include "records/YVFuXiHistoryTab.h"
#include "tests/records/ReviewTabTest.h"

namespace {

using HistoryTabTest = qd::test::ReviewTabTest;

// Hears what the online-mock results would be asked for.
class ResultsListener : public mvc::Mediator {
public:
    // Each notification body in arrival order; the test counts them to learn how many taps asked
    // for mock results.
    std::vector<fnd::Value> bodies;
    // Only the online-mock results notification reaches this listener, so other notifications
    // never add a body.
    std::vector<std::string> listNotificationInterests() override {
        return {kPushToOnlineMockExamResultsVCNotification};
    }
    void handleNotification(const mvc::Notification& notification) override { bodies.push_back(notification.body()); }
};

TEST_F(HistoryTabTest, TheHistoryShowsEachKindOfRunAndAsksTheSecondPage) {
    logIn();
    auto tab = show<YVFuXiHistoryTab>();
    ASSERT_TRUE(tab);
    const auto& rows = tab->list().rows();
    // The demo account's seeded runs fill exactly one page of ten rows.
    ASSERT_EQ(rows.size(), 10u);
    // With a full page the table reports one row more than the list holds (10 rows give 11), and
    // that extra row is where scrolling asks for the next page.
    EXPECT_EQ(tab->numberOfRows(0), 11) << "a full page offers more";
    snapshot("history");

    auto cell =
        std::dynamic_pointer_cast<YVDaTiHistoryTableViewCell>(tab->cellForRow(host->table, ui::IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->name.lock()->text(), "工程问题专项测试");
    EXPECT_EQ(cell->count.lock()->text(), "共10道 答对7道");

    // The count is taken before scrolling so the wait below sees the new page request, not the
    // first load.
    const auto asked = requestCount("do/history");
    // Scrolling to index 10, the extra row, is what triggers the request for the next page.
    host->table->scrollToRowAtIndexPath(ui::IndexPath(10, 0), ui::TableViewScrollPosition::Bottom, false);
    host->table->layoutIfNeeded();
    ASSERT_TRUE(runUntil([&] { return requestCount("do/history") > asked && networkIdle(); }));
    const fnd::Value sent = server().requests("do/history");
    EXPECT_EQ(sent.at(sent.count() - 1)["data"]["page"], 2);
    EXPECT_EQ(tab->numberOfRows(0), 10) << "page 2 held nothing";
}

TEST_F(HistoryTabTest, AHistoryTapOpensTheReportOfItsKind) {
    logIn();
    auto listener = mvc::Mediator::withMediatorName<ResultsListener>("ResultsListener");
    WQClient::getInstance()->registerMediator(listener);
    auto tab = show<YVFuXiHistoryTab>();
    // Returns the first row with the module id and, when a key is given, that field equal to
    // value; on no match the test fails but row 0 is returned so later steps still run.
    auto indexOf = [&](const char* moduleId, const char* key = nullptr, const char* value = nullptr) {
        const auto& rows = tab->list().rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]["moduleId"].stringValue() != moduleId) continue;
            if (key && rows[i][key].stringValue() != value) continue;
            return static_cast<long>(i);
        }
        ADD_FAILURE() << "no row of module " << moduleId;
        return 0L;
    };

    // A module "1" run opens the score-analysis pager only after a wait, hence runUntil.
    tab->didSelectRow(ui::IndexPath(indexOf("1", "categoryName", "工程问题"), 0));
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<YVChengJiJieXiViewController>(top()) != nullptr; }));
    auto pager = std::dynamic_pointer_cast<YVChengJiJieXiViewController>(top());
    EXPECT_EQ(pager->subTitle, "工程问题");
    EXPECT_EQ(pager->data.size(), 6u);
    // Popping back and stepping the clock puts the tab on top again before the next tap.
    navigation()->popToViewController(host, false);
    driver.step(1);

    // The row is copied before the tap so the report's values can be checked against it.
    const fnd::Value test = tab->list().rows()[static_cast<std::size_t>(indexOf("2"))];
    tab->didSelectRow(ui::IndexPath(indexOf("2"), 0));
    // A module "2" run pushes its report at once, with no wait.
    auto report = std::dynamic_pointer_cast<YVScoreReportViewController>(top());
    ASSERT_TRUE(report);
    // The row's createTime is in milliseconds; 1500000000000 becomes 1500000000 in the report.
    EXPECT_EQ(report->chengJiDic["createTime"].doubleValue(), test["createTime"].doubleValue() / 1000)
        << "the report reads seconds";
    EXPECT_EQ(report->id1, test["id"].stringValue());
    navigation()->popToViewController(host, false);
    driver.step(1);

    tab->didSelectRow(ui::IndexPath(indexOf("3"), 0));
    EXPECT_TRUE(std::dynamic_pointer_cast<YVScoreReportViewController>(top()));
    navigation()->popToViewController(host, false);
    driver.step(1);

    // A module "8" run pushes nothing; it posts the notification the listener records.
    const fnd::Value mock = tab->list().rows()[static_cast<std::size_t>(indexOf("8"))];
    tab->didSelectRow(ui::IndexPath(indexOf("8"), 0));
    ASSERT_EQ(listener->bodies.size(), 1u);
    EXPECT_TRUE(listener->bodies[0].isNumber()) << "the subject id goes as a number";
    EXPECT_EQ(listener->bodies[0].integerValue(), mock["subjectId"].integerValue());

    tab->didSelectRow(ui::IndexPath(indexOf("5"), 0));
    EXPECT_EQ(top(), host) << "a lesson exercise opens nothing";
    // The lesson exercise posted nothing, so the listener still holds only the mock run's body.
    EXPECT_EQ(listener->bodies.size(), 1u);
    // The mediator is removed by the name it was created with, so later tests do not feed it.
    WQClient::getInstance()->removeMediator("ResultsListener");
    // Waiting for idle keeps this test's requests from reaching the next test.
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
}

}  // namespace
