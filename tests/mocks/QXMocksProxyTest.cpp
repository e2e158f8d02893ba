// The mock lists' data against the sample server: paging by ten with the
// page raised before the send, load-more only after a full page, failures
// that keep a list's rows, the exam-length map, and one online mock by id
// under the loading box.
#include <gtest/gtest.h>

#include "practice/records/YVKaoshi.h"
#include "tests/mocks/MockServerTest.h"

namespace {

using qd::test::SampleReply;

class QXMocksProxyTest : public qd::test::MockServerTest {
protected:
    // One list request, waited for.
    QXMocksProxy::ListReply load(int direction, int pageIndex) {
        std::optional<QXMocksProxy::ListReply> answer;
        lists()->requestDataWithPage(direction, pageIndex,
                                     [&](const QXMocksProxy::ListReply& reply) { answer = reply; });
        EXPECT_TRUE(runUntil([&] { return answer.has_value(); })) << "no answer for page " << pageIndex;
        return answer.value_or(QXMocksProxy::ListReply{});
    }
    static std::size_t rows(const QXMocksProxy::ListReply& reply) { return reply.list ? reply.list->size() : 0; }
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
        const char* message;
        unsigned long long pageAfter;
    } steps[] = {
        {QXMocksProxy::kReload, 10, "刷新成功!", 1},  {QXMocksProxy::kNextPage, 10, "刷新成功!", 2},
        {QXMocksProxy::kNextPage, 4, "刷新成功!", 3}, {QXMocksProxy::kNextPage, 0, "没有更多数据了!", 3},
        {QXMocksProxy::kReload, 10, "刷新成功!", 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.message);
        auto reply = load(step.direction, 2);
        EXPECT_TRUE(reply.succeeded);
        EXPECT_EQ(rows(reply), step.rows);
        EXPECT_EQ(reply.message, step.message);
        EXPECT_EQ(lists()->currentPage(2), step.pageAfter);
    }
    EXPECT_EQ(pagesAsked("onlineExam/list"), (std::vector<long long>{1, 2, 3, 1}));
    EXPECT_EQ(lastRequest("onlineExam/list")["data"]["size"], fnd::Value("10"));

    // The rows are online mocks of the session's user, and their lengths are kept.
    auto first = load(QXMocksProxy::kReload, 2);
    ASSERT_TRUE(first.list);
    auto mock = first.list->at(0).objectAs<QXOnlineMockModel>();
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
    for (const auto& row : rowsOfPages) {
        SCOPED_TRACE(row.pageIndex);
        auto reply = load(QXMocksProxy::kReload, row.pageIndex);
        ASSERT_TRUE(reply.list);
        EXPECT_EQ(reply.list->size(), 10u);
        auto paper = reply.list->at(0).objectAs<YVKaoshi>();
        ASSERT_TRUE(paper);
        if (*row.firstTitle) {
            EXPECT_EQ(paper->questionSubjectTitle, fnd::Value(row.firstTitle));
        }
        EXPECT_EQ(lastRequest("subject/list")["data"]["questionType"].integerValue(), row.questionType);
    }
    EXPECT_TRUE(load(QXMocksProxy::kNextPage, 0).succeeded);
    EXPECT_EQ(lists()->currentPage(0), 2u);
    EXPECT_EQ(lists()->currentPage(1), 1u);
    EXPECT_EQ(lists()->currentPage(2), 0u) << "the online page has asked nothing yet";
}

TEST_F(QXMocksProxyTest, AFailedLoadMoreLeavesThePageRaisedAndWaitsForAReload) {
    ASSERT_EQ(rows(load(QXMocksProxy::kReload, 2)), 10u);
    server().setNextReply("onlineExam/list", serverDown());
    auto failed = load(QXMocksProxy::kNextPage, 2);
    EXPECT_FALSE(failed.succeeded);
    EXPECT_FALSE(failed.list);
    EXPECT_EQ(failed.message, "请求数据失败!");
    EXPECT_EQ(lists()->currentPage(2), 2u);
    EXPECT_EQ(lists()->lastDataCount(2), 0u);

    auto blocked = load(QXMocksProxy::kNextPage, 2);
    EXPECT_EQ(blocked.message, "没有更多数据了!");
    EXPECT_EQ(pagesAsked("onlineExam/list"), (std::vector<long long>{1, 2})) << "nothing sent";

    EXPECT_EQ(rows(load(QXMocksProxy::kReload, 2)), 10u);
    EXPECT_EQ(rows(load(QXMocksProxy::kNextPage, 2)), 10u);
    EXPECT_EQ(pagesAsked("onlineExam/list"), (std::vector<long long>{1, 2, 1, 2}));
}

TEST_F(QXMocksProxyTest, ARefusalOrDataOfTheWrongKindIsAFailureNeverAnEmptySuccess) {
    struct Row {
        const char* name;
        fnd::Value body;
        bool succeeded;
        const char* message;
    } rowsOfReplies[] = {
        {"refused", fnd::Value(fnd::Dictionary{{"respCode", "1001"}, {"respDesc", "系统维护中，请稍后再试"}}), false,
         "系统维护中，请稍后再试"},
        {"subjects not a list", fnd::Value(fnd::Dictionary{{"data", fnd::Dictionary{{"subjects", "none"}}}}), false,
         "请求数据失败!"},
        {"data not an object", fnd::Value(fnd::Dictionary{{"data", "none"}}), false, "请求数据失败!"},
        {"an empty list", fnd::Value(fnd::Dictionary{{"data", fnd::Dictionary{{"subjects", fnd::Array{}}}}}), true,
         "刷新成功!"},
        {"no data", fnd::Value(fnd::Dictionary{{"respDesc", "成功"}}), true, "刷新成功!"},
    };
    for (const auto& row : rowsOfReplies) {
        SCOPED_TRACE(row.name);
        server().setNextReply("onlineExam/list", SampleReply::withBody(row.body));
        auto reply = load(QXMocksProxy::kReload, 2);
        EXPECT_EQ(reply.succeeded, row.succeeded);
        EXPECT_FALSE(reply.list);
        EXPECT_EQ(reply.message, row.message);
    }
    server().setNextReply("subject/list", SampleReply::withBody(fnd::Value(fnd::Dictionary{{"data", "none"}})));
    EXPECT_FALSE(load(QXMocksProxy::kReload, 0).succeeded);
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
