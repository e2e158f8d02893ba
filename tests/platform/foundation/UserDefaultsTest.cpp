#include <gtest/gtest.h>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

using fnd::Dictionary;
using fnd::UserDefaults;
using fnd::Value;

namespace {

class UserDefaultsTest : public qd::test::PlatformTest {};

TEST_F(UserDefaultsTest, TypedValuesSurviveARestartOfTheStore) {
    std::string longKey = "up5/user/login_" + std::string(5000, 'k') + "_cacheToken";
    {
        auto& defaults = UserDefaults::standard();
        defaults.setObject("token", longKey);
        defaults.setInteger(42, "count");
        defaults.setBool(true, "flag");
        defaults.setDouble(2.5, "ratio");
        defaults.setObject(fnd::Data{0, 1, 255}, "bytes");
        defaults.setObject(Value::array({Dictionary{{"7", "300"}}}), "kaoshiTimePlist");
        ASSERT_TRUE(defaults.synchronize());
    }
    UserDefaults::resetStandard();
    auto& reopened = UserDefaults::standard();
    EXPECT_EQ(reopened.stringForKey(longKey), "token");
    EXPECT_EQ(reopened.integerForKey("count"), 42);
    EXPECT_TRUE(reopened.boolForKey("flag"));
    EXPECT_EQ(reopened.doubleForKey("ratio"), 2.5);
    EXPECT_EQ(reopened.dataForKey("bytes"), (fnd::Data{0, 1, 255}));
    EXPECT_EQ(reopened.objectForKey("kaoshiTimePlist").at(0)["7"].text(), "300");
}

TEST_F(UserDefaultsTest, SettingNothingRemovesTheKey) {
    auto& defaults = UserDefaults::standard();
    defaults.setObject("x", "UserID");
    defaults.setObject(Value(), "UserID");
    EXPECT_TRUE(defaults.objectForKey("UserID").isNil());
    EXPECT_FALSE(defaults.stringForKey("UserID").has_value());
}

TEST_F(UserDefaultsTest, UnsavedChangesAreWrittenWhenTheStoreGoesAway) {
    UserDefaults::standard().setObject("kept", "isFirst");
    UserDefaults::resetStandard();
    EXPECT_EQ(UserDefaults::standard().stringForKey("isFirst"), "kept");
}

TEST_F(UserDefaultsTest, RegisteredDefaultsAnswerButAreNotStored) {
    auto& defaults = UserDefaults::standard();
    defaults.registerDefaults(Dictionary{{"ISEnableChooseCollectField", "1"}});
    EXPECT_EQ(defaults.stringForKey("ISEnableChooseCollectField"), "1");
    defaults.setObject("0", "ISEnableChooseCollectField");
    EXPECT_EQ(defaults.stringForKey("ISEnableChooseCollectField"), "0");
    defaults.synchronize();
    UserDefaults::resetStandard();
    EXPECT_EQ(UserDefaults::standard().stringForKey("ISEnableChooseCollectField"), "0");
    UserDefaults::standard().removeObjectForKey("ISEnableChooseCollectField");
    EXPECT_TRUE(UserDefaults::standard().objectForKey("ISEnableChooseCollectField").isNil());
}

TEST_F(UserDefaultsTest, RefusesObjectsAndNullsInsteadOfStoringThem) {
    auto& defaults = UserDefaults::standard();
    EXPECT_FALSE(defaults.setObject(Value(std::make_shared<fnd::Object>()), "o"));
    EXPECT_FALSE(defaults.setObject(Value::array({Value::null()}), "n"));
    EXPECT_TRUE(defaults.objectForKey("o").isNil());
    EXPECT_TRUE(defaults.objectForKey("n").isNil());
}

TEST_F(UserDefaultsTest, ADamagedFileStartsEmptyInsteadOfCrashing) {
    auto file = UserDefaults::standard().file();
    UserDefaults::resetStandard();
    ASSERT_TRUE(fnd::writeFileAtomically(file, "QDKA\x01garbage"));
    EXPECT_TRUE(UserDefaults::standard().dictionaryRepresentation().empty());
    UserDefaults::standard().setObject("again", "k");
    EXPECT_TRUE(UserDefaults::standard().synchronize());
}

TEST_F(UserDefaultsTest, TheFileIsPrivateToTheUser) {
    auto& defaults = UserDefaults::standard();
    defaults.setObject("secret-ish", "UserLoginTokenKey");
    ASSERT_TRUE(defaults.synchronize());
    auto permissions = std::filesystem::status(defaults.file()).permissions();
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

}  // namespace

namespace {

// What another process would read from the file now.
Value onDisk(const std::filesystem::path& file, std::string_view key) { return UserDefaults(file).objectForKey(key); }

TEST_F(UserDefaultsTest, ABatchReachesTheFileWholeAtItsEnd) {
    auto& defaults = UserDefaults::standard();
    auto file = defaults.file();
    {
        UserDefaults::Batch session(defaults);
        defaults.setObject("token", "UserLoginTokenKey");
        ASSERT_TRUE(defaults.synchronize());
        {
            UserDefaults::Batch inner(defaults);
            defaults.setObject("42", "UserID");
        }
        // Neither the inner batch's end nor synchronize wrote a part of the event.
        EXPECT_TRUE(onDisk(file, "UserLoginTokenKey").isNil());
        EXPECT_TRUE(onDisk(file, "UserID").isNil());
        defaults.setObject("{}", "UserLoginUserInfoKey");
    }
    EXPECT_EQ(onDisk(file, "UserLoginTokenKey").text(), "token");
    EXPECT_EQ(onDisk(file, "UserID").text(), "42");
    EXPECT_EQ(onDisk(file, "UserLoginUserInfoKey").text(), "{}");
}

TEST_F(UserDefaultsTest, TemporaryFilesOfWritesCutShortAreRemovedOnStart) {
    auto file = UserDefaults::standard().file();
    UserDefaults::standard().setObject("kept", "k");
    ASSERT_TRUE(UserDefaults::standard().synchronize());
    UserDefaults::resetStandard();
    auto orphan = file;
    orphan += ".tmp123456";
    auto stranger = file.parent_path() / "other.defaults.tmp99";
    auto lookalike = file;
    lookalike += ".tmp12x";
    for (const auto& path : {orphan, stranger, lookalike}) ASSERT_TRUE(fnd::writeFileAtomically(path, "half"));

    EXPECT_EQ(UserDefaults::standard().stringForKey("k"), "kept");
    EXPECT_FALSE(std::filesystem::exists(orphan));
    EXPECT_TRUE(std::filesystem::exists(stranger));
    EXPECT_TRUE(std::filesystem::exists(lookalike));
}

}  // namespace
