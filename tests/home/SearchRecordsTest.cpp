// The question search's records and its paging without views: kind names,
// HTML made into 14-point text once, lists that drop what does not map, and
// the search's pages applied only to the list that asked.
#include <gtest/gtest.h>

#include "home/QXSearchListModel.h"
#include "home/QXSearchModel.h"
#include "home/QXSearch_ViewModel.h"
#include "shell/PagedList.h"
#include "platform/ui/Font.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::dict;

// Only the platform environment is set up here; no screen or view is built.
class SearchRecordsTest : public qd::test::PlatformTest {};

TEST_F(SearchRecordsTest, KindsHaveTheirNames) {
    struct Row {
        fnd::Value funcType;
        std::optional<std::string> name;
    } rows[] = {
        {fnd::Value("0"), "其它题型"}, {fnd::Value("1"), "判断题"},     {fnd::Value("2"), "单选题"},
        {fnd::Value("3"), "多选题"},   {fnd::Value("4"), std::nullopt}, {fnd::Value(), std::nullopt},
        {fnd::Value(1), "判断题"},  // a number the server sends reads as its text
    };
    // Codes "0" to "3" have names, while "4" and a missing value have none. The number 1 reads the
    // same as the text "1".
    for (const auto& row : rows) {
        // A dictionary holding only funcType still makes a model, so every other field is
        // optional.
        auto model = QXSearchModel::modelWithDictionary(dict({{"funcType", row.funcType}}));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->funcTypeName(), row.name) << row.funcType.description();
    }
}

TEST_F(SearchRecordsTest, TitleAndSourceAreMadeOnceAt14Points) {
    auto model = QXSearchModel::modelWithDictionary(dict({{"id", 19001},
                                                          {"title", "GDP<font color=\"#E8483B\">增长</font>率"},
                                                          {"source", "<b>资料分析</b>"},
                                                          {"answers", fnd::Value::array({"正确", "错误"})}}));
    ASSERT_TRUE(model);
    // The numeric id 19001 comes back as the text "19001".
    EXPECT_EQ(model->id, fnd::Value("19001"));
    EXPECT_EQ(model->answers.count(), 2u);

    const ui::AttributedString& title = model->titleAttributedString();
    EXPECT_EQ(title.string(), "GDP增长率");
    // Index 0 carries the 14-point font. Index 3 is the first character of 增长, after the three
    // letters "GDP", so it takes the font tag's color.
    ASSERT_TRUE(title.attributesAtIndex(0).font);
    EXPECT_EQ(title.attributesAtIndex(0).font->pointSize, 14);
    EXPECT_EQ(title.attributesAtIndex(3).foregroundColor, ui::Color::hex(0xE8483B));
    EXPECT_EQ(model->sourceAttributedString().string(), "资料分析");
    // Kept: a later change of the HTML does not make it again.
    model->title = fnd::Value("另一题");
    EXPECT_EQ(&model->titleAttributedString(), &title);
    EXPECT_EQ(model->titleAttributedString().string(), "GDP增长率");
}

TEST_F(SearchRecordsTest, AListKeepsItsHitsInOrderAndDropsWhatDoesNotMap) {
    // Of the three entries, the text "x" does not map and is dropped, so two models remain and the
    // second has id "2". The count of 42 is kept as sent, whatever the list's length.
    auto list = QXSearchListModel::modelWithDictionary(
        dict({{"count", 42}, {"list", fnd::Value::array({dict({{"id", "1"}}), "x", dict({{"id", "2"}})})}}));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count, 42u);
    ASSERT_EQ(list->list.size(), 2u);
    EXPECT_EQ(list->list[1]->id, fnd::Value("2"));
    // A top-level value that is not a dictionary gives no model.
    EXPECT_FALSE(QXSearchListModel::modelWithDictionary(fnd::Value("nothing")));
}

// ---- paging --------------------------------------------------------------------

// The search's list with its reader, asked through a loader the case answers.
class SearchPagingTest : public qd::test::PlatformTest {
protected:
    // Pages hold 20 rows, with no header or footer. The loader never answers on its own: it
    // records each ask with its reply callback, so a case can answer asks in any order and make a
    // reply arrive late.
    void SetUp() override {
        PlatformTest::SetUp();
        PagedList::Settings settings;
        settings.pageSize = 20;
        settings.header = false;
        settings.footer = false;
        paging = PagedRows<QXSearchModelPtr>::make(
            settings,
            [this](const PagedList::Ask& ask, PagedList::Reply reply) {
                asked.push_back({ask, reply});
            },
            QXSearch_ViewModel::readHits);
    }
    // Answers the ask made `at`-th (counting from 0).
    void receive(std::size_t at, const ServerAnswer& answer) { asked.at(at).second(answer); }
    // Asks are indexed in the order they were made, starting at 0.
    const PagedList::Ask& ask(std::size_t at) const { return asked.at(at).first; }

    std::shared_ptr<PagedRows<QXSearchModelPtr>> paging;
    std::vector<std::pair<PagedList::Ask, PagedList::Reply>> asked;
};

// Code "000" gives a successful reply. Any other code gives a Refused failure that still carries
// the reply body.
ServerAnswer page(const std::vector<std::string>& ids, const char* code = "000") {
    fnd::Array hits;
    for (const auto& id : ids) hits.push_back(dict({{"id", id}}));
    fnd::Value reply = dict({{"respCode", code}, {"data", dict({{"list", fnd::Value(hits)}})}});
    if (std::string(code) == "000") return ServerReply{reply};
    ServerError refused;
    refused.kind = ServerError::Kind::Refused;
    refused.reply = reply;
    return fnd::failure(refused);
}

std::vector<std::string> ids(const PagedRows<QXSearchModelPtr>& paging) {
    std::vector<std::string> out;
    for (const auto& model : paging.rows()) out.push_back(model->id.stringValue());
    return out;
}

// Trace: the first page fills 20 rows, and loadNext asks page 1, since pages count from 0. A
// second loadNext is refused while that ask is pending. The new search becomes ask 2; answering it
// and then the late ask 1 leaves only b0 and b1, at page 0.
TEST_F(SearchPagingTest, ALateReplyOfAnEarlierSearchNeverJoinsTheNewList) {
    paging->loadFirst("增长");
    ASSERT_EQ(asked.size(), 1u);
    std::vector<std::string> twenty;
    for (int i = 0; i < 20; ++i) twenty.push_back("a" + std::to_string(i));
    receive(0, page(twenty));
    EXPECT_EQ(paging->rows().size(), 20u);

    ASSERT_TRUE(paging->loadNext());
    EXPECT_EQ(ask(1).keyword, "增长");
    EXPECT_EQ(ask(1).page, 1u);
    EXPECT_FALSE(paging->loadNext()) << "one page on its way at a time";

    paging->loadFirst("宪法");
    receive(2, page({"b0", "b1"}));
    receive(1, page({"a20"}));
    EXPECT_EQ(ids(*paging), (std::vector<std::string>{"b0", "b1"})) << "the late page is stale";
    EXPECT_EQ(paging->currentPage(), 0u);
    EXPECT_EQ(paging->listKeyword(), std::optional<std::string>("宪法"));
}

TEST_F(SearchPagingTest, OnlyAValidReplyMovesThePageOn) {
    EXPECT_FALSE(paging->loadNext()) << "no list yet";
    EXPECT_FALSE(paging->listKeyword());

    // The keyword " " goes out untrimmed. A refused first search sets failure and makes no list.
    paging->loadFirst(" ");
    EXPECT_EQ(ask(0).keyword, " ");
    receive(0, page({"x"}, "500"));
    EXPECT_TRUE(paging->failure());
    EXPECT_FALSE(paging->loadNext()) << "the refused search made no list";

    paging->loadFirst(" ");
    receive(1, page({"x"}));
    EXPECT_FALSE(paging->failure());
    ASSERT_TRUE(paging->loadNext());
    // After the refused second page, currentPage stays 0, so the next loadNext asks page 1 again
    // as ask 3.
    EXPECT_EQ(paging->askedPage(), 1u);
    receive(2, page({}, "500"));
    EXPECT_TRUE(paging->failure());
    EXPECT_EQ(paging->currentPage(), 0u);
    ASSERT_TRUE(paging->loadNext());
    EXPECT_EQ(ask(3).page, 1u);
}

TEST_F(SearchPagingTest, AnAcceptedReplyWithoutDataIsAPageWithoutHitsAndOtherDataNoPage) {
    paging->loadFirst("增长");
    // An accepted reply with no data counts as an empty page and sets the keyword. Text data is a
    // failure, and the earlier keyword "增长" stays.
    receive(0, ServerReply{dict({{"respCode", "000"}})});
    EXPECT_FALSE(paging->failure());
    EXPECT_EQ(paging->listKeyword(), std::optional<std::string>("增长"));
    paging->loadFirst("宪法");
    receive(1, ServerReply{dict({{"respCode", "000"}, {"data", "宪法"}})});
    EXPECT_TRUE(paging->failure());
    EXPECT_EQ(paging->listKeyword(), std::optional<std::string>("增长"));
}

}  // namespace
