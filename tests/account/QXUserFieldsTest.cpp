// The fields every user record shares reach all three records, each read by
// its own rule, and survive the login record's archive: a shared field one
// record no longer fills (or no longer converts, or no longer archives)
// fails here by name.
#include "account/QXUserFields.h"

#include <gtest/gtest.h>

#include <boost/mp11/algorithm.hpp>
#include <functional>
#include <string>
#include <vector>

#include "account/QXUserLoginUserInfoModel.h"
#include "account/QXUserModel.h"
#include "account/YVUserInfo.h"
#include "platform/foundation/KeyedArchiver.h"

namespace {

// Each shared field by name, and how to read it from any of the records.
struct SharedField {
    std::string name;
    fnd::Value QXUserFields::*member;
};

std::vector<SharedField> sharedFields() {
    std::vector<SharedField> fields;
    boost::mp11::mp_for_each<boost::describe::describe_members<QXUserFields, boost::describe::mod_public>>(
        [&](auto member) {
            fields.push_back({member.name, member.pointer});
        });
    return fields;
}

// Every shared field as the number 7, as replies often send them.
fnd::Value everyFieldAsSeven() {
    fnd::Dictionary entries;
    for (const auto& field : sharedFields()) entries.set(field.name, fnd::Value(7));
    return fnd::Value(std::move(entries));
}

TEST(QXUserFieldsTest, EverySharedFieldReachesEachRecordByItsOwnRule) {
    auto reply = everyFieldAsSeven();
    auto stored = YVUserInfo::withDict(reply);
    auto other = QXJsonModel::modelWithDictionary<QXUserModel>(reply);
    auto own = QXJsonModel::modelWithDictionary<QXUserLoginUserInfoModel>(reply);
    ASSERT_TRUE(other);
    ASSERT_TRUE(own);

    auto archive = fnd::archivedDataWithRootObject(fnd::Value(std::static_pointer_cast<fnd::Object>(own)));
    ASSERT_TRUE(archive);
    auto restored = fnd::unarchiveObjectWithData(*archive).objectAs<QXUserLoginUserInfoModel>();
    ASSERT_TRUE(restored);

    ASSERT_GE(sharedFields().size(), 25u);
    for (const auto& field : sharedFields()) {
        SCOPED_TRACE(field.name);
        EXPECT_EQ((*stored).*field.member, fnd::Value(7)) << "the stored record keeps entries as they are";
        EXPECT_EQ((*other).*field.member, fnd::Value("7")) << "another user's record reads numbers as text";
        EXPECT_EQ((*own).*field.member, fnd::Value("7")) << "the login record reads numbers as text";
        EXPECT_EQ((*restored).*field.member, fnd::Value("7")) << "the login record's archive keeps the field";
    }
}

}  // namespace
