// Category nodes and paper rows: reading, and the node's dictionary form.
#include "questions/records/YVXingCeCategory.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "questions/records/YVKaoshi.h"

namespace {

TEST(YVXingCeCategoryTest, TheDictionaryFormHoldsOnlyThePresentFields) {
    struct Case {
        const char* json;
        std::size_t keys;
    } cases[] = {
        {R"({"doUsersCount":120,"id":5,"name":"言语理解与表达","pid":1,"questionCount":"40","rank":3,
            "userDoCount":"7","userDoRightCount":3})",
         8},
        {R"({"doUsersCount":120,"id":5,"name":"言语","pid":1,"questionCount":40,"userDoCount":7,"userDoRightCount":3})",
         7},
        {R"({"id":5,"name":null,"pid":1})", 2},
    };
    // Case 1 has eight fields, with questionCount given as the string "40". Case 2 has no rank, so
    // seven. In case 3 the null name is dropped, leaving only id and pid.
    for (const auto& c : cases) {
        auto node = YVXingCeCategory::withDict(fnd::json::parse(c.json));
        auto form = node->dicWithYVXingCeCategory();
        EXPECT_EQ(form.count(), c.keys) << c.json;
        // Reading the form back and writing it again gives an equal form.
        EXPECT_EQ(YVXingCeCategory::withDict(form)->dicWithYVXingCeCategory(), form) << c.json;
    }
    auto full = YVXingCeCategory::withDict(fnd::json::parse(cases[0].json))->dicWithYVXingCeCategory();
    // The keys come in a fixed order, with rank after userDoCount, not in alphabetical order.
    EXPECT_EQ(full.dictionary().keys(), (std::vector<std::string>{"doUsersCount", "id", "name", "pid", "questionCount",
                                                                  "userDoCount", "rank", "userDoRightCount"}));
}

TEST(YVXingCeCategoryTest, TheIdArrivesInId1AndChildrenAreNeverCopied) {
    // The "id" key fills id1, and the string "12" stays a string. The input's own "id1" key, 99,
    // is ignored.
    auto node = YVXingCeCategory::withDict(fnd::json::parse(R"({"id":"12","id1":99,"pid":1})"));
    EXPECT_EQ(node->id1, "12");
    auto wrongKey = YVXingCeCategory::withDict(fnd::json::parse(R"({"id1":99})"));
    EXPECT_TRUE(wrongKey->id1.isNil());

    node->setChildArray({YVXingCeCategory::withDict(fnd::json::parse(R"({"id":13,"pid":12})"))});
    // Children never appear in the dictionary form, and the copy made without them has none.
    EXPECT_TRUE(node->dicWithYVXingCeCategory()["childArray"].isNil());
    EXPECT_FALSE(node->copyWithoutChildren()->hasChildren());
}

TEST(YVKaoshiTest, ReadsThePaperRowAsGiven) {
    auto row = YVKaoshi::withDict(fnd::json::parse(
        R"({"categoryId":1,"doUsersCount":"300","provinceId":11,"questionCount":135,"questionSubjectId":"88",
            "questionSubjectTitle":"2024年国家公务员考试行测（地市级）","questionType":11,"rank":null,"doTime":7200})"));
    // Numbers and strings are kept as given, so "88" stays text while doTime 7200 stays a number.
    EXPECT_EQ(row->questionSubjectId, "88");
    EXPECT_EQ(row->doTime, 7200);
    EXPECT_TRUE(row->rank.isNil());
    // A null rank and an absent score both read as nil.
    EXPECT_TRUE(row->score.isNil());
    EXPECT_EQ(row->questionSubjectTitle, "2024年国家公务员考试行测（地市级）");
}

}  // namespace
