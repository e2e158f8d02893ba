/*
 * Checks that the shared KeyStore loads the server's public key and the client's private key from
 * a folder named in Settings. It also checks that missing or unreadable keys are reported through
 * the log sink and problems(), and how the key paths come from settings and the environment. Every
 * log line goes into a global vector, and the shared store is reset before and after each test so
 * that keys and problems never carry over. makeKeys writes each pair under the file names the
 * store looks for and keeps the halves the store never loads, so a test can check the other side
 * of each exchange.
 */
#include <stdlib.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/security/KeyStore.h"
#include "platform/security/RsaCipher.h"
#include "tests/platform/security/TestKeys.h"
#include "tests/support/TestEnvironment.h"

namespace {

// recordLog takes this lock for each append; the test bodies read gLogLines directly once the
// logging calls have returned.
std::mutex gLogMutex;
std::vector<std::string> gLogLines;

void recordLog(std::string_view line) {
    std::lock_guard lock(gLogMutex);
    gLogLines.emplace_back(line);
}

class KeyStoreTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Cleared before the sink is installed, so the exact line counts the tests check cover
        // only their own logging.
        gLogLines.clear();
        fnd::setLogSink(recordLog);
        // The store is process-wide, so a key or problem list left by an earlier test would
        // otherwise change what load() returns.
        sec::KeyStore::shared().reset();
        // Only a path here: makeKeys creates the folder, so a test that never calls it leaves the
        // folder absent.
        keysFolder = home() / "keys";
    }
    void TearDown() override {
        fnd::setLogSink(nullptr);
        sec::KeyStore::shared().reset();
        PlatformTest::TearDown();
    }

    // The two pairs as the application has them: the server's certificate and the client's bundle.
    void makeKeys(const std::string& passPhrase) {
        auto server = qd::test::makeTestKeys(keysFolder, 1024, passPhrase, "server");
        auto client = qd::test::makeTestKeys(keysFolder, 1024, passPhrase, "client");
        // These renames give the default names the store resolves; the halves it never loads keep
        // their stem names, as server.p12 and client.der.
        std::filesystem::rename(server.certificate, keysFolder / "server_public_key.der");
        std::filesystem::rename(client.bundle, keysFolder / "client_private_key.p12");
        serverBundle = server.bundle;
        clientCertificate = client.certificate;
    }

    // Joins every line, each ending in a newline, so a failing assertion can print the whole log
    // and the pass-phrase test can search all of it at once.
    std::string allLogText() const {
        std::string text;
        for (const auto& line : gLogLines) text += line + "\n";
        return text;
    }

    std::filesystem::path keysFolder;
    std::filesystem::path serverBundle;
    std::filesystem::path clientCertificate;
};

TEST_F(KeyStoreTest, LoadsBothKeysNamedByTheSettings) {
    makeKeys("2580");
    fnd::Settings::shared().set("security.keysFolder", keysFolder.string());
    auto& store = sec::KeyStore::shared();
    ASSERT_TRUE(store.load()) << allLogText();
    EXPECT_TRUE(store.problems().empty());
    // A load that succeeds logs nothing at all.
    EXPECT_TRUE(gLogLines.empty()) << allLogText();

    // Requests go to the server's key, replies come back with the client's.
    fnd::Data request{'{', '}'};
    auto encrypted = sec::rsaEncrypt(store.serverPublicKey(), request);
    ASSERT_TRUE(encrypted.has_value());
    auto server = sec::RsaKey::fromPkcs12File(serverBundle, "2580");
    EXPECT_EQ(sec::rsaDecrypt(server, *encrypted), request);
    auto reply = sec::rsaEncrypt(sec::RsaKey::fromCertificateFile(clientCertificate), request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(sec::rsaDecrypt(store.clientPrivateKey(), *reply), request);
}

// makeKeys is not called, so neither key file exists.
TEST_F(KeyStoreTest, MissingKeysAreReportedOnceWithTheirPaths) {
    fnd::Settings::shared().set("security.keysFolder", keysFolder.string());
    auto& store = sec::KeyStore::shared();
    EXPECT_FALSE(store.load());
    // The second load must not log again; the count of 2 below covers both calls, one line per
    // missing key.
    EXPECT_FALSE(store.load());
    EXPECT_FALSE(store.serverPublicKey());
    EXPECT_FALSE(store.clientPrivateKey());
    ASSERT_EQ(gLogLines.size(), 2u) << allLogText();
    // The server key is reported first, then the client key.
    EXPECT_NE(gLogLines[0].find((keysFolder / "server_public_key.der").string()), std::string::npos);
    EXPECT_NE(gLogLines[1].find((keysFolder / "client_private_key.p12").string()), std::string::npos);
    EXPECT_EQ(store.problems().size(), 2u);

    // After a reset the keys are looked for again: now they are there.
    makeKeys("2580");
    // reset() also forgets which problems were already reported, so this load looks again and
    // succeeds without adding a line.
    store.reset();
    EXPECT_TRUE(store.load());
    EXPECT_EQ(gLogLines.size(), 2u);
}

TEST_F(KeyStoreTest, AWrongPassPhraseIsReportedWithoutThePassPhrase) {
    makeKeys("7391");
    fnd::Settings::shared().set("security.keysFolder", keysFolder.string());
    // This differs from the pass phrase the bundle was made with. The server certificate needs
    // none, so it still loads.
    fnd::Settings::shared().set("security.clientKeyPassword", "4826");
    auto& store = sec::KeyStore::shared();
    EXPECT_FALSE(store.load());
    EXPECT_TRUE(store.serverPublicKey());
    EXPECT_FALSE(store.clientPrivateKey());
    ASSERT_EQ(gLogLines.size(), 1u) << allLogText();
    EXPECT_NE(gLogLines[0].find("pass phrase"), std::string::npos);
    // Neither the configured pass phrase nor the real one may appear in any logged line.
    EXPECT_EQ(allLogText().find("4826"), std::string::npos);
    EXPECT_EQ(allLogText().find("7391"), std::string::npos);
}

TEST_F(KeyStoreTest, ResolvesTheFolderAndFileNames) {
    auto& settings = fnd::Settings::shared();
    // The shipped settings leave the folder to the development default.
    ::setenv("QD_KEYS_DIR", "/opt/dev-keys", 1);
    EXPECT_EQ(sec::KeyStore::serverPublicKeyPath(), "/opt/dev-keys/server_public_key.der");
    ::unsetenv("QD_KEYS_DIR");
    ::setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(sec::KeyStore::clientPrivateKeyPath(), "/data/quorexdurel/dev-keys/client_private_key.p12");
    // An absolute file setting is used as it stands, and a relative one is joined to keysFolder:
    // mine.p12 becomes /etc/qd/mine.p12.
    settings.set("security.keysFolder", "/etc/qd");
    settings.set("security.serverPublicKey", "/srv/server.der");
    settings.set("security.clientPrivateKey", "mine.p12");
    EXPECT_EQ(sec::KeyStore::serverPublicKeyPath(), "/srv/server.der");
    EXPECT_EQ(sec::KeyStore::clientPrivateKeyPath(), "/etc/qd/mine.p12");
}

}  // namespace
