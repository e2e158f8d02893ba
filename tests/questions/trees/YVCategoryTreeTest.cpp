// Building the three-level trees from a flat reply list, their figures, the
// folding, and the leaves a tapped category hands on to its run.
#include "questions/trees/YVCategoryTree.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/ReplyLists.h"
#include "platform/foundation/Json.h"
#include "questions/trees/YVCategoryFigures.h"
#include "questions/trees/YVCategoryFolds.h"
#include "questions/trees/YVCategoryReply.h"

namespace {

using Kind = YVCategoryTree::Kind;

// Parses a JSON array and wraps each element as a node, in list order and without filtering.
std::vector<YVXingCeCategoryPtr> flat(const char* json) {
    std::vector<YVXingCeCategoryPtr> nodes;
    fnd::Value list = fnd::json::parse(json);
    for (const auto& element : list.array()) nodes.push_back(YVXingCeCategory::withDict(element));
    return nodes;
}

// 10 言语 (children 11 with leaves 111, 112; 12 a leaf), 20 数量 (no children),
// 30 判断 (child 31 with leaf 311 without questions); 99 has no parent shown.
const char* kFlat = R"([
  {"id":10,"pid":1,"name":"言语理解与表达","questionCount":30,"userDoCount":9,"userDoRightCount":6},
  {"id":11,"pid":10,"name":"逻辑填空","questionCount":20,"userDoCount":4,"userDoRightCount":1},
  {"id":111,"pid":"11","name":"实词辨析","questionCount":12,"userDoCount":5,"userDoRightCount":3},
  {"id":112,"pid":11,"name":"成语辨析","questionCount":8,"userDoCount":"2","userDoRightCount":"2"},
  {"id":12,"pid":10,"name":"片段阅读","questionCount":10,"userDoCount":3,"userDoRightCount":2},
  {"id":20,"pid":"1","name":"数量关系","questionCount":15,"userDoCount":4,"userDoRightCount":4},
  {"id":30,"pid":1,"name":"判断推理","questionCount":5},
  {"id":31,"pid":30,"name":"图形推理","questionCount":5,"userDoCount":0},
  {"id":311,"pid":31,"name":"位置规律","questionCount":0},
  {"id":99,"pid":77,"name":"孤儿"}
])";

// Both helpers read ids through integerValue, so ids given as text or as numbers compare alike.
std::vector<long long> ids(const fnd::Array& values) {
    std::vector<long long> out;
    for (const auto& value : values) out.push_back(value.integerValue());
    return out;
}

std::vector<long long> ids(const std::vector<YVXingCeCategoryPtr>& nodes) {
    std::vector<long long> out;
    for (const auto& node : nodes) out.push_back(node->id1.integerValue());
    return out;
}

TEST(YVCategoryTreeTest, BuildsThreeLevelsByParentIdInListOrder) {
    auto tree = YVCategoryTree::build(flat(kFlat), Kind::Practice);
    // Nodes whose pid is 1, as number or text, form the top level here; 99's parent 77 is absent,
    // so 99 appears nowhere.
    EXPECT_EQ(ids(tree), (std::vector<long long>{10, 20, 30})) << "the orphan 99 is not shown";
    EXPECT_EQ(ids(tree[0]->childArray), (std::vector<long long>{11, 12}));
    EXPECT_EQ(ids(tree[0]->childArray[0]->childArray), (std::vector<long long>{111, 112}));
    EXPECT_TRUE(tree[1]->childArray.empty());
}

TEST(YVCategoryTreeTest, AllTopLevelNodesGiveSectionsWithoutRows) {
    auto tree = YVCategoryTree::build(flat(R"([{"id":2,"pid":1},{"id":3,"pid":1}])"), Kind::Test);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_TRUE(tree[0]->childArray.empty());
    EXPECT_TRUE(tree[1]->childArray.empty());
}

// Practice: branch 11 becomes 5+2 answered and 3+2 right, its own 4 and 1 ignored; top 10 becomes
// 7+3=10 and 5+2=7, replacing 9 and 6. Sums come out as text while question counts keep the
// server's numbers.
TEST(YVCategoryTreeTest, PracticeSumsAnsweredAndRightCountsWithTheOwnFiguresAsFallback) {
    auto tree = YVCategoryTree::build(flat(kFlat), Kind::Practice);
    const auto& logic = tree[0]->childArray[0];
    EXPECT_EQ(logic->userDoCount, "7") << "5 + 2 from its leaves";
    EXPECT_EQ(logic->userDoRightCount, "5");
    const auto& reading = tree[0]->childArray[1];
    EXPECT_EQ(reading->userDoCount, "3") << "a leaf keeps its own figures";
    EXPECT_EQ(tree[0]->userDoCount, "10");
    EXPECT_EQ(tree[0]->userDoRightCount, "7");
    EXPECT_EQ(tree[0]->questionCount, 30) << "question counts stay as the server gave them";
    EXPECT_EQ(tree[1]->userDoCount, "0") << "a top level without children shows nothing answered";
    EXPECT_EQ(YVCategoryFigures::rightRate(*tree[1]), "0%");
    const auto& figures = tree[2]->childArray[0];
    // Leaf 311 gives no answered count, so 31's children sum to 0 and it keeps its own 0.
    EXPECT_EQ(figures->userDoCount, "0") << "children that all have 0 fall back to its own 0";
}

// Test: branch 11 adds its own 20 to its leaves, 20+12+8=40, but top 10 is only the sum of its
// children, 40+10=50, not its own 30.
TEST(YVCategoryTreeTest, TestTreeDropsEmptyLeavesAndAddsQuestionCounts) {
    auto tree = YVCategoryTree::build(flat(kFlat), Kind::Test);
    const auto& logic = tree[0]->childArray[0];
    EXPECT_EQ(logic->questionCount, "40") << "its own 20 plus 12 and 8";
    EXPECT_EQ(tree[0]->questionCount, "50") << "40 + 10";
    EXPECT_EQ(tree[1]->questionCount, 15) << "a top level without children keeps its own";
    const auto& figures = tree[2]->childArray[0];
    // Leaf 311 with 0 questions is dropped, leaving 31 without children, and runFor cannot find
    // it.
    EXPECT_TRUE(figures->childArray.empty()) << "a leaf without questions gets no tile";
    auto run = YVCategoryTree::runFor(tree, 311);
    EXPECT_FALSE(run.found) << "and is never handed to a run";
    EXPECT_EQ(tree[0]->userDoCount, 9) << "answered counts stay as given";
}

// The wrong book counts wrong questions: 20 数量关系 with a branch of 3, 0
// and 2 and leaves of 4 and 0; 30 whose children all come to 0; 40 without
// children; 50 whose only child has no count at all.
const char* kWrongBook = R"([
  {"id":20,"pid":1,"name":"数量关系","questionCount":99},
  {"id":201,"pid":20,"name":"数学运算","questionCount":1},
  {"id":2011,"pid":201,"name":"工程问题","questionCount":"3"},
  {"id":2012,"pid":201,"name":"行程问题","questionCount":"0"},
  {"id":2013,"pid":201,"name":"经济利润问题","questionCount":2},
  {"id":202,"pid":20,"name":"数字推理","questionCount":4},
  {"id":203,"pid":20,"name":"数学推理","questionCount":0},
  {"id":30,"pid":1,"name":"判断推理","questionCount":7},
  {"id":301,"pid":30,"name":"图形推理","questionCount":0},
  {"id":3011,"pid":301,"name":"位置规律","questionCount":0},
  {"id":40,"pid":1,"name":"资料分析","questionCount":5},
  {"id":50,"pid":1,"name":"常识判断","questionCount":5},
  {"id":501,"pid":50,"name":"政治常识"}
])";

// Wrong book: branch 201 is 3+0+2=5 with its own 1 ignored and the leaf of 0 dropped; top 20 is
// 5+4+0=9 over the server's 99. Tops summing to 0 or without counted children are dropped.
TEST(YVCategoryTreeTest, TheWrongBookSumsWrongCountsAndDropsWhatHasNone) {
    auto tree = YVCategoryTree::build(flat(kWrongBook), Kind::WrongBook);
    ASSERT_EQ(ids(tree), (std::vector<long long>{20})) << "30 sums to 0, 40 has no children, 50 no counted child";
    const auto& top = *tree[0];
    EXPECT_EQ(ids(top.childArray), (std::vector<long long>{201, 202, 203}));
    const auto& branch = *top.childArray[0];
    EXPECT_EQ(branch.questionCount, "5") << "3 + 0 + 2, its own 1 left aside";
    EXPECT_EQ(ids(branch.childArray), (std::vector<long long>{2011, 2013})) << "the leaf of 0 is dropped";
    EXPECT_EQ(top.childArray[1]->questionCount.integerValue(), 4);
    EXPECT_TRUE(top.childArray[1]->childArray.empty());
    EXPECT_EQ(top.childArray[2]->questionCount.integerValue(), 0) << "a second-level leaf of 0 is still shown";
    EXPECT_EQ(top.questionCount, "9") << "the sum of its children, never the server's 99";
}

TEST(YVCategoryTreeTest, AWrongBookOfNothingIsEmpty) {
    // Both an empty list and a tree that sums to 0 build nothing.
    EXPECT_TRUE(YVCategoryTree::build(flat("[]"), Kind::WrongBook).empty());
    EXPECT_TRUE(
        YVCategoryTree::build(flat(R"([{"id":30,"pid":1},{"id":301,"pid":30,"questionCount":0}])"), Kind::WrongBook)
            .empty());
}

// For a top level the run lists each child's leaves, or the child itself when it has none: 10
// gives 111, 112 and then 12. Name and question count are the tapped node's own, 30 and not a sum.
TEST(YVCategoryTreeTest, ATappedCategoryHandsOnTheLeavesBelowIt) {
    auto tree = YVCategoryTree::build(flat(kFlat), Kind::Practice);
    struct Case {
        long long tapped;
        std::vector<long long> leaves;
        const char* name;
        long questionCount;
    } cases[] = {
        {10, {111, 112, 12}, "言语理解与表达", 30},  // grandchildren, or the child itself when it has none
        {11, {111, 112}, "逻辑填空", 20},
        {12, {12}, "片段阅读", 10},
        {112, {112}, "成语辨析", 8},
        {20, {}, "数量关系", 15},  // a top level without children opens an empty run
    };
    for (const auto& c : cases) {
        auto run = YVCategoryTree::runFor(tree, c.tapped);
        EXPECT_TRUE(run.found) << c.tapped;
        EXPECT_EQ(ids(run.categoryIds), c.leaves) << c.tapped;
        EXPECT_EQ(run.categoryName, c.name);
        EXPECT_EQ(run.questionCount, c.questionCount) << c.tapped;
    }
    EXPECT_FALSE(YVCategoryTree::runFor(tree, 4242).found);
}

// Ids keep their JSON type: "71" stays text and 72 stays a number.
TEST(YVCategoryTreeTest, TheLeafIdsTravelAsTheReplyGaveThem) {
    auto tree =
        YVCategoryTree::build(flat(R"([{"id":"7","pid":1},{"id":"71","pid":7},{"id":72,"pid":"7"}])"), Kind::Practice);
    auto run = YVCategoryTree::runFor(tree, 7);
    ASSERT_EQ(run.categoryIds.size(), 2u);
    EXPECT_TRUE(run.categoryIds[0].isText());
    EXPECT_TRUE(run.categoryIds[1].isInteger());
}

// Children 52 and 51 are passed in list order, not sorted.
TEST(YVCategoryTreeTest, ChildrenWithoutChildrenOfATopLevelTapArePassedInOrder) {
    auto tree = YVCategoryTree::build(flat(R"([{"id":5,"pid":1},{"id":52,"pid":5},{"id":51,"pid":5}])"), Kind::Test);
    EXPECT_EQ(ids(YVCategoryTree::runFor(tree, 5).categoryIds), (std::vector<long long>{52, 51}));
}

// Every id starts folded, including 0 and negative ids, and each flip toggles only that id.
TEST(YVCategoryFoldsTest, FoldFlagsAreKeptByIdForAnyId) {
    YVCategoryFolds folds;
    for (long long id : {0LL, 999LL, 1000LL, 123456789LL, -4LL}) {
        EXPECT_FALSE(folds.isOpen(id));
        folds.flip(id);
        EXPECT_TRUE(folds.isOpen(id)) << id;
    }
    folds.flip(1000);
    EXPECT_FALSE(folds.isOpen(1000));
    EXPECT_TRUE(folds.isOpen(999)) << "flags of other ids are untouched";
}

// Closing section 10 also folds its rows, so reopening it shows row 11 closed again.
TEST(YVCategoryFoldsTest, ReopeningASectionShowsItsRowsFolded) {
    auto tree = YVCategoryTree::build(flat(kFlat), Kind::Practice);
    YVCategoryFolds folds;
    folds.flipSection(*tree[0]);
    folds.flip(11);
    EXPECT_TRUE(folds.isOpen(10));
    EXPECT_TRUE(folds.isOpen(11));
    folds.flipSection(*tree[0]);
    EXPECT_FALSE(folds.isOpen(10));
    folds.flipSection(*tree[0]);
    EXPECT_TRUE(folds.isOpen(10));
    EXPECT_FALSE(folds.isOpen(11)) << "its children were folded on the way";
}

// 3 of 7 is 42.9 and shows "43%"; 1 of 8 is 12.5 and shows "13%". No answers give "0%" even with 2
// right. Ranking is rank/doUsersCount, or "0" when absent. Progress is answered over total capped
// at 1 (30/20 gives 1.0) and 0 for a total of 0, while the text stays "30/20".
TEST(YVCategoryFiguresTest, RightRateRankingAndProgressNeverDivideByZero) {
    struct Case {
        const char* json;
        const char* rate;
        const char* ranking;
        float progress;
        const char* answered;
    } cases[] = {
        {R"({"userDoCount":7,"userDoRightCount":3,"questionCount":14})", "43%", "0", 0.5f, "7/14"},
        {R"({"userDoCount":"8","userDoRightCount":"1","questionCount":"8"})", "13%", "0", 1.0f, "8/8"},
        {R"({"userDoCount":0,"userDoRightCount":2,"questionCount":0})", "0%", "0", 0.0f, "0/0"},
        {R"({"rank":5,"doUsersCount":120,"userDoCount":30,"questionCount":20})", "0%", "5/120", 1.0f, "30/20"},
        {R"({})", "0%", "0", 0.0f, "0/0"},
    };
    for (const auto& c : cases) {
        auto node = YVXingCeCategory::withDict(fnd::json::parse(c.json));
        EXPECT_EQ(YVCategoryFigures::rightRate(*node), c.rate) << c.json;
        EXPECT_EQ(YVCategoryFigures::ranking(*node), c.ranking) << c.json;
        EXPECT_FLOAT_EQ(YVCategoryFigures::progress(*node), c.progress) << c.json;
        EXPECT_EQ(YVCategoryFigures::answeredOfTotal(*node), c.answered) << c.json;
    }
}

// Success needs respCode "000" or 0 and an array as data; the non-object element 7 is skipped,
// leaving 2 nodes. A refusal with respDesc returns that text, and every other failure returns the
// fixed message.
TEST(YVCategoryReplyTest, ARefusalOrDataOfTheWrongTypeIsAFailureWithItsMessage) {
    struct Case {
        const char* json;
        const char* message;  // nullptr: success
        std::size_t nodes;
    } cases[] = {
        {R"({"respCode":"000","data":[{"id":1,"pid":1},7,{"id":2,"pid":1}]})", nullptr, 2},
        {R"({"respCode":0,"data":[]})", nullptr, 0},
        {R"({"respCode":"901","respDesc":"请先登录","data":[]})", "请先登录", 0},
        {R"({"respCode":"500"})", "数据异常,请稍后再试", 0},
        {R"({"respCode":"000","data":{"id":1}})", "数据异常,请稍后再试", 0},
        {R"({"respCode":"000","data":"[]"})", "数据异常,请稍后再试", 0},
        {R"({"respCode":"000"})", "数据异常,请稍后再试", 0},
        {R"({"data":[{"id":1,"pid":1}]})", "数据异常,请稍后再试", 0},
        {R"([1,2])", "数据异常,请稍后再试", 0},
    };
    for (const auto& c : cases) {
        auto nodes = YVCategoryReply::nodesOf(fnd::json::parse(c.json));
        if (c.message) {
            ASSERT_FALSE(nodes) << c.json;
            EXPECT_EQ(nodes.error(), c.message) << c.json;
        } else {
            ASSERT_TRUE(nodes) << c.json;
            EXPECT_EQ(nodes->size(), c.nodes) << c.json;
        }
    }
}

// A reply of 100 000 nodes once held the UI thread for minutes: the nodes
// past the bound are cut, the first ones kept in order.
TEST(YVCategoryReplyTest, AReplyBeyondTheBoundIsCutToItsFirstNodes) {
    // Checks the bound itself, one past it and 100 000. Ids start at 2, so the last kept id is the
    // kept count plus 1; for a bound N the kept ids run from 2 to N+1.
    for (std::size_t count : {ReplyLists::kTreeNodes, ReplyLists::kTreeNodes + 1, std::size_t{100000}}) {
        fnd::Array nodes;
        for (std::size_t n = 0; n < count; ++n)
            nodes.push_back(fnd::Dictionary{{"id", static_cast<long long>(n + 2)}, {"pid", 1}});
        auto read =
            YVCategoryReply::nodesOf(fnd::Value(fnd::Dictionary{{"respCode", "000"}, {"data", fnd::Value(nodes)}}));
        ASSERT_TRUE(read) << count;
        ASSERT_EQ(read->size(), std::min(count, ReplyLists::kTreeNodes)) << count;
        EXPECT_EQ(read->front()->id1.integerValue(), 2);
        EXPECT_EQ(read->back()->id1.integerValue(),
                  static_cast<long long>(std::min(count, ReplyLists::kTreeNodes) + 1));
    }
}

// The index by parent keeps what the scan gave: children in list order,
// parents named by text or number alike, a node under an id that is also a
// top-level parent's.
TEST(YVCategoryTreeTest, ChildrenKeepTheListOrderWhateverTheParentsSpelling) {
    // Node 53 names its parent as " 5" with a leading space and still lands under 5 after 52 and
    // 51; 52's children stay its own, and 61 goes under 6.
    auto tree = YVCategoryTree::build(flat(R"([{"id":5,"pid":1},{"id":52,"pid":"5"},{"id":6,"pid":1},
        {"id":51,"pid":5},{"id":521,"pid":52},{"id":53,"pid":" 5"},{"id":61,"pid":6}])"),
                                      Kind::Practice);
    EXPECT_EQ(ids(tree), (std::vector<long long>{5, 6}));
    EXPECT_EQ(ids(tree[0]->childArray), (std::vector<long long>{52, 51, 53}));
    EXPECT_EQ(ids(tree[0]->childArray[0]->childArray), (std::vector<long long>{521}));
    EXPECT_EQ(ids(tree[1]->childArray), (std::vector<long long>{61}));
}

}  // namespace
