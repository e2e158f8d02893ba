// The encryption road end to end through our own layers: parameters encrypted
// with the server's key by sec::, posted by net::, decrypted by the sample
// server, and its encrypted reply decrypted with the client's key.
#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/SessionManager.h"
#include "platform/security/Base64.h"
#include "platform/security/KeyStore.h"
#include "platform/security/PercentEncoding.h"
#include "platform/security/RsaCipher.h"
#include "tests/support/SampleServer.h"

namespace {

// Every case needs both keys, so the assert in SetUp stops the case before its body when the
// sample server's keys folder cannot be loaded.
class EncryptedRoundTripTest : public qd::test::SampleServerTest {
protected:
    void SetUp() override {
        SampleServerTest::SetUp();
        fnd::Settings::shared().set("security.keysFolder", server().keysDir().string());
        // Reset drops whatever the store held before, so load reads the folder just set.
        sec::KeyStore::shared().reset();
        ASSERT_TRUE(sec::KeyStore::shared().load()) << "development keys missing in " << server().keysDir();
    }

    // Posts {"data": base64(blocks)} and waits for the reply.
    fnd::Value post(const std::string& path, const fnd::Value& parameters) {
        std::string json = fnd::json::write(parameters).value();
        // The JSON text is encrypted as raw bytes with the server's public key, then
        // base64-encoded into the one data field of the form.
        auto blocks = sec::rsaEncrypt(sec::KeyStore::shared().serverPublicKey(),
                                      {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()});
        EXPECT_TRUE(blocks);
        fnd::Value reply;
        // Either block sets done, so a failed request also ends the wait, and reply then stays
        // empty.
        bool done = false;
        // A plain session manager on the server's base URL, not the application client, keeps only
        // net:: and sec:: on the road.
        net::SessionManager session(server().baseUrl());
        session.POST(
            path, fnd::Value(fnd::Dictionary{{"data", sec::base64Encode(*blocks)}}),
            [&](const net::DataTaskPtr&, const fnd::Value& r) { reply = r, done = true; },
            [&](const net::DataTaskPtr&, const net::ErrorPtr&) { done = true; });
        // runUntil returns false when 10 seconds pass without either block running.
        EXPECT_TRUE(fnd::RunLoop::main().runUntil([&] { return done; }, 10));
        return reply;
    }
};

TEST_F(EncryptedRoundTripTest, TheServerReadsOurBlocksAndWeReadItsReply) {
    // Long enough to need several blocks.
    std::string text(400, 'x');
    fnd::Value reply = post("up5/user/bindCheck", fnd::Value(fnd::Dictionary{{"text", text}, {"typ", 1}, {"func", 3}}));
    ASSERT_TRUE(reply["data"].isText());

    // The server records what it decrypted: encrypted marks a request read from blocks, and data
    // holds the decoded parameters.
    auto recorded = server().requests("up5/user/bindCheck").at(0);
    EXPECT_TRUE(recorded["encrypted"].boolValue());
    EXPECT_EQ(recorded["data"]["text"].text(), text);
    EXPECT_EQ(recorded["data"]["func"].integerValue(), 3);

    // The reply is undone in the reverse order of the server's encoding: base64, then RSA with the
    // client's private key, then percent-decoding, then JSON.
    auto cipher = sec::base64Decode(reply["data"].text());
    ASSERT_TRUE(cipher);
    auto plain = sec::rsaDecrypt(sec::KeyStore::shared().clientPrivateKey(), *cipher);
    ASSERT_TRUE(plain);
    auto decoded = sec::percentDecode(std::string(plain->begin(), plain->end()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(fnd::json::parse(*decoded)["bindStatus"], fnd::Value(false));
}

TEST_F(EncryptedRoundTripTest, ABlockTamperedOnTheWayIsRefusedByTheServer) {
    std::string json = R"({"text":"13812345678"})";
    auto blocks = *sec::rsaEncrypt(sec::KeyStore::shared().serverPublicKey(),
                                   {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()});
    // XOR with 0x5a changes bits of the middle byte of the ciphertext, leaving everything else
    // intact.
    blocks[blocks.size() / 2] ^= 0x5a;
    bool done = false;
    fnd::Value reply;
    net::SessionManager session(server().baseUrl());
    session.POST(
        "up5/user/bind", fnd::Value(fnd::Dictionary{{"data", sec::base64Encode(blocks)}}),
        [&](const net::DataTaskPtr&, const fnd::Value& r) { reply = r, done = true; },
        [&](const net::DataTaskPtr&, const net::ErrorPtr&) { done = true; });
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return done; }, 10));
    // Either block may end the request; the checks are only that the reply's respCode is not "000"
    // (an empty reply also passes) and that the server recorded no decoded data.
    EXPECT_NE(reply["respCode"].text(), "000");
    EXPECT_TRUE(server().requests("up5/user/bind").at(0)["data"].isNull());
}

}  // namespace
