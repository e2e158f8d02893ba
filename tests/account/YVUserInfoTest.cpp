// The logged-in user's own record for the older screens, from "UserInfo".
#include "account/YVUserInfo.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"

namespace {

TEST(YVUserInfoTest, ReadsEachFieldByItsNameAndNullsAsNothing) {
    auto info = YVUserInfo::withDict(fnd::json::parse(
        R"({"userId":7,"userName":"u","email":null,"nickname":"n","nickName":"other","basicWorkYear":"3",
            "telphone":"13800000000"})"));
    // The id was sent as the number 7 and reads back as 7.
    EXPECT_EQ(info->userId, 7);
    EXPECT_EQ(info->userName, "u");
    EXPECT_TRUE(info->email.isNil()) << "a null entry reads as nothing";
    // The "nickName" entry with its other value is ignored.
    EXPECT_EQ(info->nickname, "n") << "the display name is the lower-case key";
    EXPECT_EQ(info->basicWorkYear, "3");
    EXPECT_EQ(info->telphone, "13800000000");
    // A key missing from the dictionary also reads as nil, the same as the explicit null for
    // email.
    EXPECT_TRUE(info->birthday.isNil());

    // A nil value in place of a dictionary still yields an object, since the next line reads
    // userId through it; that field comes back nil.
    auto empty = YVUserInfo::withDict(fnd::Value());
    EXPECT_TRUE(empty->userId.isNil());
}

}  // namespace
