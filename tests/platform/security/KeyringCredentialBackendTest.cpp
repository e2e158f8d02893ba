// The keyring backend against a real Secret Service. It runs only inside the
// session that tests/platform/security/CMakeLists.txt starts (a private
// D-Bus session with gnome-keyring unlocked), marked by QD_KEYRING_TEST=1;
// elsewhere it is skipped, and the file backend is what the other tests use.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/Settings.h"
#include "platform/security/CredentialStore.h"
#include "platform/security/KeyringCredentialBackend.h"
#include "tests/support/TestEnvironment.h"

namespace {

class KeyringCredentialBackendTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        const char* marked = std::getenv("QD_KEYRING_TEST");
        if (!marked || std::string(marked) != "1") GTEST_SKIP() << "no private keyring session";
        PlatformTest::SetUp();
        fnd::Settings::shared().set("security.credentialStore", "auto");
    }
};

TEST_F(KeyringCredentialBackendTest, SecretsGoToTheKeyringPerHomeAndNeverToTheFile) {
    auto& store = sec::CredentialStore::shared();
    ASSERT_STREQ(store.backendName(), "keyring");
    ASSERT_TRUE(store.set("PassWord", "s3cret"));
    EXPECT_EQ(store.get("PassWord"), "s3cret");
    EXPECT_FALSE(std::filesystem::exists(sec::CredentialStore::path()));

    // Another home does not see it.
    auto other = sec::KeyringCredentialBackend::connect((home() / "other").string());
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->get("PassWord"));

    auto key = store.installationKey("cacheTokenKey");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->size(), 64u);
    EXPECT_TRUE(store.remove("PassWord"));
    EXPECT_FALSE(store.get("PassWord"));
    EXPECT_TRUE(store.removeAll());
    EXPECT_FALSE(store.get("cacheTokenKey"));
}

}  // namespace
