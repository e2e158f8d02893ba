// The mock lists' data against the sample server: each list page paged by
// ten on its PagedList, load-more only after a full page, failures that keep
// a list's rows, the exam-length map, and one online mock by id under the
// loading box.
#include <gtest/gtest.h>

#include "mocks/lists/QXMocksListView.h"
#include "questions/records/YVKaoshi.h"
#include "tests/mocks/MockServerTest.h"

namespace {

using qd::test::SampleReply;

enum Direction { kReload, kNextPage };

class QXMocksProxyTest : public qd::test::MockServerTest {
protected:
    // One load of a list page, waited for: a list not made yet is made and
    // asks its first page as its page is set (as the screen does); then a
    // reload pulls the header, a next page the footer. The rows that page
    // brought, and whether it was asked at all.
    struct Load {
        std::size_t rows = 0;
        bool asked = false;
    };
    Load load(std::shared_ptr<QXMocksListView>& list, int direction, int pageIndex) {
        const std::size_t before = list ? list->rows().size() : 0;
        if (!list) {
            list = QXMocksListView::initWithFrame({0, 0, 320, 500});
            list->setMocksType(pageIndex);
        } else if (direction == kReload) {
            list->header()->beginRefreshing();
        } else {
            list->footer()->beginRefreshing();
        }
        Load loaded;
        loaded.asked = list->paging().isLoading();
        EXPECT_TRUE(runUntil([&] { return !list->paging().isLoading(); })) << "no answer for page " << pageIndex;
        const std::size_t after = list->rows().size();
        loaded.rows = direction == kReload ? after : after - before;
        return loaded;
    }
    // The text of the list's last failure, "" after a page came.
    static std::string failureOf(const QXMocksListView& list) { return list.paging().failure().value_or(""); }
    // The "page" of each request of the path, in order.
    std::vector<long long> pagesAsked(const std::string& path) {
        std::vector<long long> pages;
        fnd::Value requests = server().requests(path);
        for (const auto& request : requests.array()) pages.push_back(request["data"]["page"].integerValue());
        return pages;
    }
};

TEST_F(QXMocksProxyTest, TheOnlineMocksPageByTenAndLoadMoreOnlyAfterAFullPage) {
    logIn();
    EXPECT_EQ(lists()->getExamTimeWithId(41018), 0) << "before a list brought it";
    struct Step {
        int direction;
        std::size_t rows;
        // Whether the page is asked: past the end (a short page) nothing is sent.
        bool asked;
        unsigned long long pageAfter;
    } steps[] = {
        {kReload, 10, true, 1},   {kNextPage, 10, true, 2}, {kNextPage, 4, true, 3},
        {kNextPage, 0, false, 3}, {kReload, 10, true, 1},
    };
    std::shared_ptr<QXMocksListView> online;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.pageAfter);
        auto loaded = load(online, step.direction, 2);
        EXPECT_EQ(failureOf(*online), "");
        EXPECT_EQ(loaded.rows, step.rows);
        EXPECT_EQ(loaded.asked, step.asked);
        EXPECT_EQ(online->paging().askedPage(), step.pageAfter);
    }
    EXPECT_EQ(pagesAsked("onlineExam/list"), (std::vector<long long>{1, 2, 3, 1}));
    EXPECT_EQ(lastRequest("onlineExam/list")["data"]["size"], fnd::Value("10"));

    // The rows are online mocks of the session's user, and their lengths are kept.
    std::shared_ptr<QXMocksListView> first;
    ASSERT_EQ(load(first, kReload, 2).rows, 10u);
    auto mock = first->rows().at(0).objectAs<QXOnlineMockModel>();
    ASSERT_TRUE(mock);
    EXPECT_EQ(mock->subjectTitle, fnd::Value("2027年广东省考行测模考大赛（县级）"));
    EXPECT_EQ(lists()->getExamTimeWithId(41018), 7200);
    EXPECT_EQ(lists()->getExamTimeWithId(41019), 300);
    EXPECT_EQ(lists()->getExamTimeWithId(999), 0);
}

TEST_F(QXMocksProxyTest, ThePaperPagesAskForTheirKindAndKeepTheirOwnPageNumbers) {
    struct Row {
        int pageIndex;
        long long questionType;
        const char* firstTitle;
    } rowsOfPages[] = {{0, 11, "2025年国家公务员录用考试《行测》真题（副省级）"}, {1, 12, ""}};
    std::shared_ptr<QXMocksListView> pages[2];
    for (const auto& row : rowsOfPages) {
        SCOPED_TRACE(row.pageIndex);
        auto& list = pages[row.pageIndex];
        ASSERT_EQ(load(list, kReload, row.pageIndex).rows, 10u);
        EXPECT_EQ(list->rows().size(), 10u);
        auto paper = list->rows().at(0).objectAs<YVKaoshi>();
        ASSERT_TRUE(paper);
        if (*row.firstTitle) {
            EXPECT_EQ(paper->questionSubjectTitle, fnd::Value(row.firstTitle));
        }
        EXPECT_EQ(lastRequest("subject/list")["data"]["questionType"].integerValue(), row.questionType);
    }
    load(pages[0], kNextPage, 0);
    EXPECT_EQ(failureOf(*pages[0]), "");
    EXPECT_EQ(pages[0]->paging().askedPage(), 2u);
    EXPECT_EQ(pages[1]->paging().askedPage(), 1u);
    EXPECT_EQ(requestCount("onlineExam/list"), 0u) << "the online page has asked nothing yet";
}

TEST_F(QXMocksProxyTest, AFailedLoadMoreLeavesThePageRaisedAndWaitsForAReload) {
    std::shared_ptr<QXMocksListView> online;
    ASSERT_EQ(load(online, kReload, 2).rows, 10u);
    server().setNextReply("onlineExam/list", serverDown());
    auto failed = load(online, kNextPage, 2);
    EXPECT_TRUE(failed.asked);
    EXPECT_EQ(failed.rows, 0u);
    EXPECT_EQ(failureOf(*online), "请求数据失败!");
    EXPECT_EQ(online->paging().askedPage(), 2u);
    EXPECT_EQ(online->footer()->state(), ui::RefreshState::NoMoreData);

    auto blocked = load(online, kNextPage, 2);
    EXPECT_FALSE(blocked.asked);
    EXPECT_EQ(pagesAsked("onlineExam/list"), (std::vector<long long>{1, 2})) << "nothing sent";

    EXPECT_EQ(load(online, kReload, 2).rows, 10u);
    EXPECT_EQ(load(online, kNextPage, 2).rows, 10u);
    EXPECT_EQ(pagesAsked("onlineExam/list"), (std::vector<long long>{1, 2, 1, 2}));
}

TEST_F(QXMocksProxyTest, ARefusalOrDataOfTheWrongKindIsAFailureNeverAnEmptySuccess) {
    struct Row {
        const char* name;
        fnd::Value body;
        bool succeeded;
        // The failure's text; "" for a success.
        const char* message;
    } rowsOfReplies[] = {
        {"refused", fnd::Value(fnd::Dictionary{{"respCode", "1001"}, {"respDesc", "系统维护中，请稍后再试"}}), false,
         "系统维护中，请稍后再试"},
        {"subjects not a list", fnd::Value(fnd::Dictionary{{"data", fnd::Dictionary{{"subjects", "none"}}}}), false,
         "请求数据失败!"},
        {"data not an object", fnd::Value(fnd::Dictionary{{"data", "none"}}), false, "请求数据失败!"},
        {"an empty list", fnd::Value(fnd::Dictionary{{"data", fnd::Dictionary{{"subjects", fnd::Array{}}}}}), true, ""},
        {"no data", fnd::Value(fnd::Dictionary{{"respDesc", "成功"}}), true, ""},
    };
    for (const auto& row : rowsOfReplies) {
        SCOPED_TRACE(row.name);
        server().setNextReply("onlineExam/list", SampleReply::withBody(row.body));
        std::shared_ptr<QXMocksListView> online;
        auto loaded = load(online, kReload, 2);
        EXPECT_EQ(!online->paging().failure(), row.succeeded);
        EXPECT_EQ(loaded.rows, 0u);
        EXPECT_EQ(failureOf(*online), row.message);
    }
    server().setNextReply("subject/list", SampleReply::withBody(fnd::Value(fnd::Dictionary{{"data", "none"}})));
    std::shared_ptr<QXMocksListView> past;
    load(past, kReload, 0);
    EXPECT_TRUE(past->paging().failure());
}

TEST_F(QXMocksProxyTest, OneOnlineMockComesUnderTheLoadingBoxOrWithTheToast) {
    auto info = [&](long long subjectId) {
        std::optional<fnd::ObjectPtr> record;
        lists()->requestOnlineExamInfoWithSubjectId(subjectId, [&](const fnd::ObjectPtr& r) { record = r; });
        EXPECT_TRUE(loadingBoxShown());
        EXPECT_TRUE(waitFor([&] { return record.has_value(); }));
        return std::dynamic_pointer_cast<QXOnlineMockModel>(record.value_or(nullptr));
    };
    auto mock = info(41018);
    ASSERT_TRUE(mock);
    EXPECT_EQ(mock->subjectTitle, fnd::Value("2027国考行测全真模考（第二期）"));
    EXPECT_EQ(mock->doTime, 7200);
    EXPECT_EQ(lastRequest("onlineExam/info")["data"]["subjectInfoId"], fnd::Value(41018));
    driver.step(1);
    EXPECT_FALSE(loadingBoxShown());

    // Without the record: one of zeros, as the server gave nothing to show.
    server().setNextReply("onlineExam/info",
                          SampleReply::withBody(fnd::Value(fnd::Dictionary{{"data", fnd::Dictionary{}}})));
    auto empty = info(41018);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->questionSubjectId, 0);
    EXPECT_TRUE(empty->subjectTitle.isNil());

    for (const SampleReply& bad :
         {serverDown(),
          SampleReply::withBody(
              fnd::Value(fnd::Dictionary{{"respCode", "2004"}, {"respDesc", "该模考不存在或已下线"}})),
          SampleReply::withBody(fnd::Value(fnd::Dictionary{{"data", fnd::Dictionary{{"subjectInfo", "41018"}}}}))}) {
        server().setNextReply("onlineExam/info", bad);
        EXPECT_FALSE(info(41018));
        EXPECT_TRUE(shows("请求详情数据失败"));
        driver.step(2);
        EXPECT_FALSE(shows("请求详情数据失败")) << "the toast goes after its second";
        EXPECT_FALSE(loadingBoxShown());
    }
}

}  // namespace
