// The login records read their flat entries as text: a number the server
// sends becomes its decimal text, so the flat keys a login mirrors
// ("UserID", "ProvinceCount", …) always hold text; lists stay lists.
#include <gtest/gtest.h>

#include "account/QXUserLoginDataModel.h"
#include "core/QXJsonModel.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::dict;

TEST(QXUserLoginRecordsTest, NumbersBecomeTheirDecimalText) {
    auto session = QXJsonModel::modelWithDictionary<QXUserLoginDataModel>(
        dict({{"provinceCount", 2},
              {"sysMsgCount", "5"},
              {"userInfo", dict({{"userId", 10001},
                                 {"sex", 1},
                                 {"nickName", "小考"},
                                 {"provinces", fnd::Value(fnd::Array{fnd::Value("11")})}})}}));
    ASSERT_TRUE(session);
    EXPECT_EQ(session->provinceCount, fnd::Value("2"));
    EXPECT_EQ(session->sysMsgCount, fnd::Value("5"));
    ASSERT_TRUE(session->userInfo);
    EXPECT_EQ(session->userInfo->userId, fnd::Value("10001"));
    EXPECT_EQ(session->userInfo->sex, fnd::Value("1"));
    EXPECT_EQ(session->userInfo->nickName, fnd::Value("小考"));
    EXPECT_EQ(session->userInfo->provinces, fnd::Value(fnd::Array{fnd::Value("11")}));
    EXPECT_TRUE(session->userInfo->email.isNil());
}

}  // namespace
