// The question search's records and its paging without views: kind names,
// HTML made into 14-point text once, lists that drop what does not map, and
// replies applied only to the list that asked.
#include <gtest/gtest.h>

#include "home/QXSearchListModel.h"
#include "home/QXSearchModel.h"
#include "home/QXSearchPaging.h"
#include "platform/ui/Font.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::dict;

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
    for (const auto& row : rows) {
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
    EXPECT_EQ(model->id, fnd::Value("19001"));
    EXPECT_EQ(model->answers.count(), 2u);

    const ui::AttributedString& title = model->titleAttributedString();
    EXPECT_EQ(title.string(), "GDP增长率");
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
    auto list = QXSearchListModel::modelWithDictionary(
        dict({{"count", 42}, {"list", fnd::Value::array({dict({{"id", "1"}}), "x", dict({{"id", "2"}})})}}));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count, 42u);
    ASSERT_EQ(list->list.size(), 2u);
    EXPECT_EQ(list->list[1]->id, fnd::Value("2"));
    EXPECT_FALSE(QXSearchListModel::modelWithDictionary(fnd::Value("nothing")));
}

// ---- paging --------------------------------------------------------------------

std::shared_ptr<QXHttpObject> page(const std::vector<std::string>& ids, const char* code = "000") {
    auto list = std::make_shared<QXSearchListModel>();
    for (const auto& id : ids) list->list.push_back(QXSearchModel::modelWithDictionary(dict({{"id", id}})));
    auto envelope = std::make_shared<QXHttpObject>();
    envelope->respCode = fnd::Value(code);
    envelope->data = fnd::Value(list);
    return envelope;
}

std::vector<std::string> ids(const QXSearchPaging& paging) {
    std::vector<std::string> out;
    for (const auto& model : paging.models()) out.push_back(model->id.stringValue());
    return out;
}

TEST_F(SearchRecordsTest, ALateReplyOfAnEarlierSearchNeverJoinsTheNewList) {
    QXSearchPaging paging;
    auto first = paging.search("增长");
    ASSERT_TRUE(first);
    std::vector<std::string> twenty;
    for (int i = 0; i < 20; ++i) twenty.push_back("a" + std::to_string(i));
    EXPECT_EQ(paging.receive(*first, *page(twenty)), QXSearchPaging::Outcome::Applied);

    auto more = paging.nextPage();
    ASSERT_TRUE(more);
    EXPECT_EQ(more->word, "增长");
    EXPECT_EQ(more->page, 1u);
    EXPECT_FALSE(paging.nextPage()) << "one page on its way at a time";

    auto other = paging.search("宪法");
    ASSERT_TRUE(other);
    EXPECT_EQ(paging.receive(*other, *page({"b0", "b1"})), QXSearchPaging::Outcome::Applied);
    EXPECT_EQ(paging.receive(*more, *page({"a20"})), QXSearchPaging::Outcome::Stale);
    EXPECT_EQ(ids(paging), (std::vector<std::string>{"b0", "b1"}));
    EXPECT_EQ(paging.currentPageNo(), 0u);
    EXPECT_EQ(paging.listKeywordOr(""), "宪法");
}

TEST_F(SearchRecordsTest, OnlyAValidReplyMovesThePageOn) {
    QXSearchPaging paging;
    EXPECT_FALSE(paging.search(""));
    EXPECT_FALSE(paging.nextPage()) << "no list yet";
    EXPECT_EQ(paging.listKeywordOr("typed"), "typed");

    auto first = paging.search(" ");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->word, " ");
    EXPECT_EQ(paging.receive(*first, *page({"x"}, "500")), QXSearchPaging::Outcome::Refused);
    EXPECT_FALSE(paging.nextPage()) << "the refused search made no list";

    auto again = paging.search(" ");
    ASSERT_TRUE(again);
    EXPECT_EQ(paging.receive(*again, *page({"x"})), QXSearchPaging::Outcome::Applied);
    auto next = paging.nextPage();
    ASSERT_TRUE(next);
    EXPECT_EQ(paging.willChangedPageNo(), 1u);
    EXPECT_EQ(paging.receive(*next, *page({}, "500")), QXSearchPaging::Outcome::Refused);
    EXPECT_EQ(paging.currentPageNo(), 0u);
    EXPECT_EQ(paging.nextPage()->page, 1u);
}

}  // namespace
