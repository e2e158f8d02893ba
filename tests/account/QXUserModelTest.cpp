// Other users' records inside replies: text fields by key, derived names.
#include "account/QXUserModel.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"

namespace {

// "2" and "1" map to the two sex names and the type names shown. Other codes such as "0" or "3",
// or absent keys, give nil for both.
TEST(QXUserModelTest, ReadsTextFieldsAndDerivesSexAndTypeNames) {
    struct Case {
        const char* json;
        fnd::Value sexName;
        fnd::Value typeName;
    };
    for (const Case& c : {Case{R"({"nickName":"a","sex":"2","type":"2"})", "女", "老师"},
                          Case{R"({"sex":"1","type":"1"})", "男", "普通用户"},
                          Case{R"({"sex":1,"type":2})", "男", "老师"},  // numbers read as their text
                          Case{R"({"sex":"0","type":"3"})", {}, {}}, Case{R"({})", {}, {}}}) {
        auto user = QXJsonModel::modelWithDictionary<QXUserModel>(fnd::json::parse(c.json));
        ASSERT_TRUE(user) << c.json;
        EXPECT_EQ(user->sexName(), c.sexName) << c.json;
        EXPECT_EQ(user->typeName(), c.typeName) << c.json;
    }
}

// The nickName and nickname spellings fill separate fields. A null, an object or a field absent
// from the JSON leaves its field nil, and "unknown" is ignored.
TEST(QXUserModelTest, KeepsBothDisplayNamesAndLeavesOutWhatIsNoText) {
    auto user = QXJsonModel::modelWithDictionary<QXUserModel>(fnd::json::parse(
        R"({"nickName":"Ann","nickname":"ann","headUrl":"http://h/1.png","userId":42,"intro":null,
            "remark":{"x":1},"unknown":"y"})"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->nickName, "Ann");
    EXPECT_EQ(user->nickname, "ann");
    EXPECT_EQ(user->headUrl, "http://h/1.png");
    // The number 42 is kept as its decimal text "42".
    EXPECT_EQ(user->userId, "42");
    EXPECT_TRUE(user->intro.isNil());
    EXPECT_TRUE(user->remark.isNil());
    EXPECT_TRUE(user->email.isNil());
    // A top-level array yields no model at all.
    EXPECT_FALSE(QXJsonModel::modelWithDictionary<QXUserModel>(fnd::json::parse("[1]")));
}

}  // namespace
