// The question search against the sample server, logged in: the field and
// its keyboard, pages of 20 and the footer, replies that keep the rows, the
// footer paging the list shown, the no-hit panel, a row opening the
// question's analysis, the request's headers, and a search out as the
// login session changes. The search service is
// the sample server under the name "localhost": another origin than the
// API's 127.0.0.1, as the service's own host is.
#include <gtest/gtest.h>

#include <algorithm>

#include "home/QXSearch_RootCell.h"
#include "home/QXSearch_RootViewController.h"
#include "home/QXSearch_ViewModel.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ProgressHUD.h"
#include "records/YVFuXiNoteDetailViewController.h"
#include "shell/YVYinDaoTuView.h"
#include "tests/home/news/NewsScreenTest.h"
#include "tests/support/HeldReplies.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::SampleReply;

constexpr const char* kPath = "/qx-search/search/query";

using qd::test::dict;

// A page of `count` hits numbered from `first`, each titled with the word.
SampleReply hits(int count, int first = 1, const std::string& word = "增长") {
    fnd::Array list;
    for (int i = first; i < first + count; ++i) {
        list.push_back(dict({{"id", std::to_string(20000 + i)},
                             {"funcType", "2"},
                             {"title", "第" + std::to_string(i) + "题：" + word + "率的计算"},
                             {"source", "<font color=\"#8A8A8A\">资料分析</font>"}}));
    }
    return SampleReply::withBody(
        dict({{"respCode", "000"}, {"data", dict({{"count", 99}, {"list", fnd::Value(std::move(list))}})}}));
}

class SearchScreenTest : public qd::test::NewsScreenTest {
protected:
    void SetUp() override {
        NewsScreenTest::SetUp();
        if (HasFatalFailure()) return;
        fnd::Settings::shared().set("search.host", "localhost:" + std::to_string(server().port()));
        // The first-run guide the launch laid over the window takes no part here.
        auto guide = driver.find([](const ui::View& view) { return dynamic_cast<const YVYinDaoTuView*>(&view); });
        if (guide) guide->removeFromSuperview();
        screen = QXSearch_RootViewController::newThis<QXSearch_RootViewController>();
        ASSERT_TRUE(screen);
        navigation()->pushViewController(screen, false);
        driver.step(1);
        ASSERT_TRUE(screen->searchBar.lock() && screen->list->footer() && screen->tableView.lock());
    }

    // Types the text into the field and presses return, as a person does;
    // waits for the reply when a request goes.
    void search(const std::string& text) {
        auto field = screen->searchBar.lock();
        field->setText("");
        ASSERT_TRUE(field->becomeFirstResponder());
        if (!text.empty()) {
            ASSERT_TRUE(driver.typeText(text));
        }
        std::size_t asked = requestCount(kPath);
        ASSERT_TRUE(driver.typeText("\n"));
        if (text.empty()) return;
        ASSERT_TRUE(runUntil([&] { return requestCount(kPath) > asked && ServerRequest::inFlight() == 0; }));
    }
    // Pulls the footer up as at the end of the list and waits for the page.
    void pullFooter() {
        std::size_t asked = requestCount(kPath);
        screen->list->footer()->beginRefreshing();
        ASSERT_TRUE(runUntil([&] { return requestCount(kPath) > asked && ServerRequest::inFlight() == 0; }));
    }
    fnd::Value lastAsked() {
        auto requests = server().requests(kPath).array();
        return requests.empty() ? fnd::Value() : requests.back();
    }
    std::size_t rows() const { return static_cast<std::size_t>(screen->tableView.lock()->numberOfRowsInSection(0)); }
    bool footerShown() const { return !screen->list->footer()->isHidden(); }
    std::string title(std::size_t row) const { return screen->list->rows().at(row)->title.stringValue(); }

    std::shared_ptr<QXSearch_RootViewController> screen;
};

TEST_F(SearchScreenTest, TheFieldOpensWithItsKeyboardMagnifierAndWhitePlaceholder) {
    auto field = screen->searchBar.lock();
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(field->leftView(), screen->searchBarIcon);
    EXPECT_EQ(field->leftViewMode(), ui::TextFieldViewMode::Always);
    ASSERT_TRUE(field->attributedPlaceholder());
    EXPECT_EQ(field->attributedPlaceholder()->string(), "请输入题目关键词");
    EXPECT_EQ(field->attributedPlaceholder()->attributesAtIndex(0).foregroundColor, ui::Color::whiteColor());
    EXPECT_TRUE(screen->noDataView.lock()->isHidden());
    EXPECT_TRUE(screen->list->footer()->isHidden());
}

TEST_F(SearchScreenTest, TheFooterShowsFromTwentyRows) {
    for (int count : {19, 20}) {
        SCOPED_TRACE(count);
        server().setNextReply(kPath, hits(count));
        search("增长");
        EXPECT_EQ(rows(), static_cast<std::size_t>(count));
        EXPECT_EQ(footerShown(), count >= 20);
        fnd::Value sent = lastAsked()["data"];
        EXPECT_EQ(sent, dict({{"page", 1}, {"size", 20}, {"word", "增长"}, {"type", "1"}}));
    }
}

TEST_F(SearchScreenTest, TheFooterAppendsPagesAndEmptyOrFailedRepliesKeepTheRows) {
    server().setNextReplies(kPath, {hits(20), hits(5, 21)});
    search("增长");
    pullFooter();
    EXPECT_EQ(lastAsked()["data"]["page"], fnd::Value(2));
    ASSERT_EQ(rows(), 25u);
    EXPECT_EQ(title(0), "第1题：增长率的计算");
    EXPECT_EQ(title(24), "第25题：增长率的计算");
    EXPECT_TRUE(footerShown());

    server().setNextReplies(kPath, {hits(0, 26), serverDown(), hits(1, 26)});
    pullFooter();  // empty: still counts as received
    EXPECT_EQ(lastAsked()["data"]["page"], fnd::Value(3));
    EXPECT_EQ(rows(), 25u);
    EXPECT_TRUE(footerShown());
    pullFooter();  // failed: its text, the rows kept, the same page asked again
    EXPECT_EQ(lastAsked()["data"]["page"], fnd::Value(4));
    EXPECT_EQ(rows(), 25u);
    EXPECT_FALSE(screen->list->footer()->isRefreshing());
    EXPECT_TRUE(driver.find([](const ui::View& view) {
        auto hud = dynamic_cast<const ui::ProgressHUD*>(&view);
        return hud && hud->mode() == ui::ProgressHUD::Mode::Text && !hud->detailsLabelText().empty();
    }));
    pullFooter();
    EXPECT_EQ(lastAsked()["data"]["page"], fnd::Value(4));
    EXPECT_EQ(rows(), 26u);
}

TEST_F(SearchScreenTest, AFailedSearchKeepsThePreviousRows) {
    server().setNextReplies(kPath, {hits(20), serverDown()});
    search("增长");
    search("宪法");
    EXPECT_EQ(rows(), 20u);
    EXPECT_EQ(title(0), "第1题：增长率的计算");
    EXPECT_FALSE(screen->tableView.lock()->isHidden());
    EXPECT_TRUE(screen->noDataView.lock()->isHidden());
    // The list is still the one of 增长: its footer pages 增长.
    pullFooter();
    EXPECT_EQ(lastAsked()["data"]["word"], fnd::Value("增长"));
}

// A search that fails with no rows on show says why in their place (the
// server's text, else "网络不给力啊!"), never that nothing matched;
// "重新加载" asks the same keyword again.
TEST_F(SearchScreenTest, AFailedSearchWithoutRowsSaysWhyAndTriesAgain) {
    const std::string noHits = "没有找到与 “增长” 相关的题目";
    const struct {
        const char* what;
        SampleReply reply;
        const char* shown;
    } cases[] = {
        {"refusal", SampleReply::withBody(dict({{"respCode", "500"}, {"respDesc", "服务维护中请稍后"}})),
         "服务维护中请稍后"},
        {"server down", serverDown(), "网络不给力啊!"},
        {"text data", SampleReply::withBody(dict({{"data", "增长"}})), "网络不给力啊!"},
        {"number data", SampleReply::withBody(dict({{"data", 3}})), "网络不给力啊!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server().setNextReplies(kPath, {hits(0), c.reply, hits(3)});
        search("火星文");
        search("增长");
        auto texts = driver.visibleTexts();
        auto shows = [&](const std::string& text) {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        EXPECT_TRUE(shows(c.shown));
        EXPECT_FALSE(shows(noHits));
        EXPECT_FALSE(shows("没有找到与 “火星文” 相关的题目"));
        ASSERT_TRUE(shows("重新加载"));

        std::size_t asked = requestCount(kPath);
        ASSERT_TRUE(driver.tapText("重新加载"));
        ASSERT_TRUE(runUntil([&] { return requestCount(kPath) > asked && ServerRequest::inFlight() == 0; }));
        EXPECT_EQ(lastAsked()["data"]["word"], fnd::Value("增长"));
        EXPECT_EQ(rows(), 3u);
        texts = driver.visibleTexts();
        EXPECT_FALSE(shows("重新加载"));
        EXPECT_FALSE(shows(c.shown));
    }
}

TEST_F(SearchScreenTest, TheFooterPagesTheKeywordOfTheListShown) {
    server().setNextReplies(kPath, {hits(20), hits(3, 21), hits(2, 1, "宪法")});
    search("增长");
    auto field = screen->searchBar.lock();
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(driver.typeText("宪法"));  // edited, not searched
    pullFooter();
    EXPECT_EQ(lastAsked()["data"], dict({{"page", 2}, {"size", 20}, {"word", "增长"}, {"type", "1"}}));
    EXPECT_EQ(rows(), 23u);

    // The return key starts the field's keyword over: no 增长 row stays.
    search("宪法");
    EXPECT_EQ(lastAsked()["data"]["page"], fnd::Value(1));
    ASSERT_EQ(rows(), 2u);
    EXPECT_EQ(title(0), "第1题：宪法率的计算");
    EXPECT_FALSE(footerShown());
}

TEST_F(SearchScreenTest, TheKeywordGoesAsTypedAndAnEmptyFieldAsksNothing) {
    search("");
    EXPECT_EQ(requestCount(kPath), 0u);
    EXPECT_FALSE(screen->noDataView.lock()->isHidden());
    EXPECT_EQ(screen->noDataTitleLabel.lock()->text(), "没有找到与 “” 相关的题目");

    search("  ");
    EXPECT_EQ(lastAsked()["data"]["word"], fnd::Value("  "));
}

TEST_F(SearchScreenTest, NoHitsShowThePanelWithTheKeywordInsteadOfTheTable) {
    search("火星文");
    EXPECT_EQ(rows(), 0u);
    EXPECT_TRUE(screen->tableView.lock()->isHidden());
    EXPECT_FALSE(screen->noDataView.lock()->isHidden());
    EXPECT_EQ(screen->noDataTitleLabel.lock()->text(), "没有找到与 “火星文” 相关的题目");
    auto texts = driver.visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "没有找到与 “火星文” 相关的题目"), texts.end());
}

TEST_F(SearchScreenTest, ATrueFalseRowOpensTheAnalysisAnswerable) {
    search("增长");
    ASSERT_GE(rows(), 20u);
    const auto& models = screen->list->rows();
    auto judged = std::find_if(models.begin(), models.end(),
                               [](const QXSearchModelPtr& model) { return model->funcType == fnd::Value("1"); });
    ASSERT_NE(judged, models.end()) << "a 判断题 among the first page";
    long row = static_cast<long>(judged - models.begin());
    auto table = screen->tableView.lock();
    table->scrollToRowAtIndexPath(ui::IndexPath(row, 0), ui::TableViewScrollPosition::Middle, false);
    driver.step(1);
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath(row, 0));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(cell));
    ASSERT_TRUE(runUntil([&] { return top() != screen; }));

    auto detail = std::dynamic_pointer_cast<YVFuXiNoteDetailViewController>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->reqType, "1");
    EXPECT_EQ(detail->questionId, (*judged)->id.stringValue());
    EXPECT_EQ(detail->titleName, "题目解析");
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST_F(SearchScreenTest, RowsAreAsTallAsTheirTitleAndSource) {
    search("增长");
    auto table = screen->tableView.lock();
    auto cell = std::dynamic_pointer_cast<QXSearch_RootCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    auto titleLabel = cell->titleLabel.lock();
    auto sourceLabel = cell->sourceLabel.lock();
    EXPECT_EQ(titleLabel->attributedText().string(), cell->model()->titleAttributedString().string());
    EXPECT_GE(sourceLabel->frame().minY(), titleLabel->frame().maxY());
    EXPECT_GE(cell->bounds().height(), sourceLabel->frame().maxY());
    EXPECT_GE(titleLabel->frame().height(), titleLabel->sizeThatFits({titleLabel->frame().width(), 0}).height - 0.5);
}

TEST_F(SearchScreenTest, TheRequestCarriesTheDeviceHeadersButNoneOfTheSession) {
    ASSERT_FALSE(defaults().stringForKey("UserLoginTokenKey").value_or("").empty()) << "logged in";
    defaults().setObject("dev-9", "DeviceToken");
    search("宪法");
    fnd::Value request = lastAsked();
    EXPECT_EQ(request["headers"]["platform"], fnd::Value("2"));
    EXPECT_FALSE(request["headers"]["version"].isNil());
    EXPECT_EQ(request["headers"]["device_id"], fnd::Value("dev-9"));
    for (const char* name : {"usertoken", "cachetoken", "cookie"})
        EXPECT_TRUE(request["headers"][name].isNil()) << name;
    EXPECT_GT(rows(), 0u);
}

// Where the service is on the API's own origin (a launch against the
// sample server on this machine), a search goes out under the login
// session; one out as the session changes (the candidate logs in again
// under the screen) ends its wait and says nothing: no "nothing found" for
// a search that was not answered, no failure; the next search goes.
TEST_F(SearchScreenTest, ASearchOutAsTheSessionChangesEndsItsWaitAndSaysNothing) {
    fnd::Settings::shared().set("search.host", "127.0.0.1:" + std::to_string(server().port()));
    qd::test::holdNextReplies(server(), kPath, {SampleReply::slow(0)});
    auto field = screen->searchBar.lock();
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(driver.typeText("增长"));
    ASSERT_TRUE(driver.typeText("\n"));
    ASSERT_TRUE(serverReaches([&] { return requestCount(kPath) == 1; }));
    ASSERT_FALSE(ui::ProgressHUD::allHUDsForView(screen->view()).empty()) << "the search's loading box";

    ASSERT_TRUE(pushLoginScreen());
    logIn();
    ASSERT_EQ(qd::test::releaseHeld(server(), kPath), 1);
    ASSERT_TRUE(waitFor(networkIdle));
    drainMainQueue();
    navigation()->popViewControllerAnimated(false);
    driver.step(1);
    ASSERT_EQ(top(), screen);
    EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(screen->view()).empty()) << "the wait ended";
    EXPECT_TRUE(screen->noDataView.lock()->isHidden()) << "nothing was found by no search";
    auto texts = driver.visibleTexts();
    for (const char* text : {"没有找到与 “增长” 相关的题目", "重新加载", QXSearch_RootViewController::kLoadFailed})
        EXPECT_EQ(std::find(texts.begin(), texts.end(), text), texts.end()) << text;

    server().setNextReply(kPath, hits(3));
    search("增长");
    EXPECT_EQ(rows(), 3u);
}

class SearchAddressTest : public qd::test::PlatformTest {};

TEST_F(SearchAddressTest, TheServicesSchemeFollowsThePlainHttpHosts) {
    auto& settings = fnd::Settings::shared();
    struct Row {
        const char* host;
        const char* url;
    } rows[] = {
        {"search.example.cn", "https://search.example.cn/qx-search/search/query"},
        {"search.example.cn:8443", "https://search.example.cn:8443/qx-search/search/query"},
        {"127.0.0.1:4000", "http://127.0.0.1:4000/qx-search/search/query"},
        {"LOCALHOST", "http://LOCALHOST/qx-search/search/query"},
    };
    for (const auto& row : rows) {
        settings.set("search.host", row.host);
        EXPECT_EQ(QXSearch_ViewModel::searchURL(), row.url) << row.host;
    }
}

}  // namespace
