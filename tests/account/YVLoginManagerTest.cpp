// The login-type record and the remembered password: passwords go to the
// credential store, callers see the record whole.
#include <gtest/gtest.h>

#include "account/YVLoginManager.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/CredentialStore.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::dict;

class YVLoginManagerTest : public qd::test::PlatformTest {
protected:
    // Reads the raw archive under "LoginTypePlist", so a test can see what really lands in the
    // defaults, as opposed to loginRead, which returns passwords as well.
    fnd::Value archivedRecord() {
        return fnd::unarchiveObjectWithData(fnd::UserDefaults::standard().dataForKey("LoginTypePlist"));
    }
};

TEST_F(YVLoginManagerTest, TheRecordRoundTripsWithoutPasswordsInTheArchive) {
    fnd::Value record = dict({{"loginType", "user"},
                              {"user", dict({{"uName", "13800138000"}, {"password", "p1"}})},
                              {"sina", dict({{"thirdPartyId", "wb"}})},
                              {"password", "p2"}});
    YVLoginManager::loginWrite(record);

    // loginRead gives back the whole record, passwords included, while the archive lacks both the
    // nested user password and the top-level one.
    EXPECT_EQ(YVLoginManager::loginRead(), record);
    EXPECT_EQ(archivedRecord(), dict({{"loginType", "user"},
                                      {"user", dict({{"uName", "13800138000"}})},
                                      {"sina", dict({{"thirdPartyId", "wb"}})}}));
}

TEST_F(YVLoginManagerTest, ARecordWithoutPasswordsForgetsTheStoredOnes) {
    YVLoginManager::loginWrite(dict({{"loginType", "user"}, {"user", dict({{"uName", "a"}, {"password", "p1"}})}}));
    // What logout leaves.
    fnd::UserDefaults::standard().removeObjectForKey("LoginTypePlist");
    EXPECT_TRUE(YVLoginManager::loginRead().isNil());
    YVLoginManager::loginWrite(dict({{"loginType", ""}}));

    EXPECT_EQ(YVLoginManager::loginRead(), dict({{"loginType", ""}}));
    // A record without passwords also removes the stored credential, so loginRead has no old
    // password to return for the user entry.
    EXPECT_FALSE(sec::CredentialStore::shared().get("LoginTypePlist.user.password"));
}

TEST_F(YVLoginManagerTest, ThePasswordIsStoredOnceWhateverHoldsIt) {
    // Counts every occurrence of "p1" in the credential store's file. A count of 1 means the
    // remembered password and the record's password are held as a single copy.
    auto storedCopies = [] {
        auto content = fnd::readFile(sec::CredentialStore::path()).value_or("");
        std::size_t copies = 0;
        for (auto at = content.find("p1"); at != std::string::npos; at = content.find("p1", at + 1)) ++copies;
        return copies;
    };
    // A password login: remembered, then the record.
    YVLoginManager::setRememberedPassword("p1");
    YVLoginManager::loginWrite(dict({{"loginType", "user"}, {"user", dict({{"uName", "a"}, {"password", "p1"}})}}));
    EXPECT_EQ(storedCopies(), 1u);
    EXPECT_EQ(YVLoginManager::rememberedPassword(), "p1");
    EXPECT_EQ(YVLoginManager::loginRead()["user"]["password"], fnd::Value("p1"));

    // A social login forgets the remembered password, the record keeps its own.
    YVLoginManager::setRememberedPassword(std::nullopt);
    EXPECT_FALSE(YVLoginManager::rememberedPassword());
    EXPECT_EQ(YVLoginManager::loginRead()["user"]["password"], fnd::Value("p1"));
    EXPECT_EQ(storedCopies(), 1u);

    // Logout empties the record and keeps the remembered password.
    YVLoginManager::setRememberedPassword("p1");
    fnd::UserDefaults::standard().removeObjectForKey("LoginTypePlist");
    YVLoginManager::loginWrite(dict({{"loginType", ""}}));
    EXPECT_EQ(YVLoginManager::rememberedPassword(), "p1");
    EXPECT_EQ(storedCopies(), 1u);
}

TEST_F(YVLoginManagerTest, TheRememberedPasswordMovesOutOfTheUserDefaults) {
    auto& defaults = fnd::UserDefaults::standard();
    defaults.setObject("old-plain", "PassWord");

    // The first read returns the plain value found under "PassWord" in the defaults and removes
    // that key there.
    EXPECT_EQ(YVLoginManager::rememberedPassword(), "old-plain");
    EXPECT_TRUE(defaults.objectForKey("PassWord").isNil());

    YVLoginManager::setRememberedPassword(std::nullopt);
    // Clearing after the move leaves nothing to return, so the old defaults value does not come
    // back as the remembered password.
    EXPECT_FALSE(YVLoginManager::rememberedPassword());
}

}  // namespace
