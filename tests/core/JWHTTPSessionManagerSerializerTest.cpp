// The request and reply serializers and the RSA helper on the development
// key pair: block boundaries, the empty body, and the decoding of reply data.
#include <gtest/gtest.h>

#include "core/JWHTTPSessionManagerError.h"
#include "core/JWHTTPSessionManagerRequestSerializer.h"
#include "core/JWHTTPSessionManagerResponseSerializer.h"
#include "core/QXRSAEncryptor.h"
#include "platform/foundation/Settings.h"
#include "platform/security/Base64.h"
#include "platform/security/KeyStore.h"
#include "platform/security/RsaCipher.h"
#include "tests/support/SampleServer.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::dict;

class SerializerTest : public qd::test::PlatformTest {
protected:
    // The key folder is pointed at the sample server's development keys before the store is reset
    // and loaded, so no store loaded by an earlier test is reused. A failed load ends SetUp with a
    // fatal failure and the test body is skipped.
    void SetUp() override {
        PlatformTest::SetUp();
        fnd::Settings::shared().set("security.keysFolder", qd::test::SampleServer::defaultKeysDir().string());
        sec::KeyStore::shared().reset();
        ASSERT_TRUE(sec::KeyStore::shared().load()) << "development keys missing";
        encryptor = QXRSAEncryptor::withApplicationKeys();
    }
    void TearDown() override {
        // Resetting again keeps these keys from leaking into later tests, which load their own.
        sec::KeyStore::shared().reset();
        PlatformTest::TearDown();
    }

    // Base64 blocks the client's key decrypts (its public half encrypts them).
    std::string forClient(std::string_view text) {
        // The text is encrypted with the helper's private key and the blocks are joined into one
        // Base64 string, standing in for reply data the server would send.
        auto blocks =
            sec::rsaEncrypt(encryptor->privateKey, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        EXPECT_TRUE(blocks);
        return sec::base64Encode(*blocks);
    }

    fnd::Value decodeData(const std::string& base64, net::ErrorPtr& error) {
        // The Base64 text is wrapped in a success reply under an encrypted path, so the response
        // serializer decrypts its data field; any failure is reported through error.
        return JWHTTPSessionManagerResponseSerializer().decodeParametersByEncodedParameters(
            dict({{"respCode", "000"}, {"data", base64}}), "up5/user/bind", error);
    }

    std::shared_ptr<QXRSAEncryptor> encryptor;
};

TEST_F(SerializerTest, PlaintextIsCutIntoPiecesOfTheBlockSizeLessEleven) {
    std::size_t block = encryptor->publicKey.blockSize();
    ASSERT_GT(block, 11u);
    struct Row {
        std::size_t length;
        std::size_t blocks;
    } rows[] = {{0, 0}, {1, 1}, {block - 11, 1}, {block - 10, 2}, {2 * (block - 11), 2}};
    for (const auto& row : rows) {
        auto cipher = encryptor->rsaEncryptString(std::string(row.length, 'a'));
        ASSERT_TRUE(cipher) << row.length;
        // The cipher comes back as one Base64 line with no breaks, and it decodes to exactly
        // row.blocks whole blocks.
        EXPECT_EQ(cipher->find('\n'), std::string::npos);
        EXPECT_EQ(sec::base64Decode(*cipher)->size(), row.blocks * block) << row.length;
    }
}

TEST_F(SerializerTest, RequestBodiesWrapTheJsonTextInOneDataField) {
    JWHTTPSessionManagerRequestSerializer serializer;
    net::ErrorPtr error;
    // The parameters' JSON text becomes the string value of a single data field, and no parameters
    // give "{}".
    EXPECT_EQ(serializer.encodeParametersByDecodedParameters(dict({{"a", 1}}), error), dict({{"data", R"({"a":1})"}}));
    EXPECT_EQ(serializer.encodeParametersByDecodedParameters(fnd::Value(), error), dict({{"data", "{}"}}));
    // No JSON form (data inside) falls back to "{}".
    EXPECT_EQ(serializer.encodeParametersByDecodedParameters(dict({{"raw", fnd::Data{1}}}), error),
              dict({{"data", "{}"}}));
    // The overload that takes an encrypted path sends an empty data string for no parameters,
    // where the plain overload sends "{}".
    EXPECT_EQ(serializer.encodeParametersByDecodedParameters(fnd::Value(), "up5/user/bind", error),
              dict({{"data", ""}}));
    // One error variable is shared by all four calls, so this checks that none of them set it.
    EXPECT_FALSE(error);
}

TEST_F(SerializerTest, ReplyDataIsDecryptedPercentDecodedAndParsed) {
    struct Row {
        const char* name;
        std::string base64;
        fnd::Value data;
    } rows[] = {
        {"percent-encoded object", forClient("%7B%22code%22%3A%22%E9%AA%8C%20%E8%AF%81%22%7D"),
         dict({{"code", "验 证"}})},
        {"empty object", forClient("%7B%7D"), dict({})},
        {"no percent sequences", forClient(R"({"n":5})"), dict({{"n", 5}})},
    };
    // Each row's text is encrypted for the client and must come back decrypted, percent-decoded
    // and parsed into data, while respCode stays "000". For example, "%7B%7D" becomes "{}", an
    // empty object.
    for (auto& row : rows) {
        net::ErrorPtr error;
        fnd::Value reply = decodeData(row.base64, error);
        EXPECT_FALSE(error) << row.name;
        EXPECT_EQ(reply["data"], row.data) << row.name;
        EXPECT_EQ(reply["respCode"].stringValue(), "000") << row.name;
    }
}

TEST_F(SerializerTest, Base64WithLineBreaksAndBlanksDecodesAlike) {
    std::string base64 = forClient("%7B%22a%22%3A1%7D");
    std::string wrapped;
    // A space goes after every 16th character and a CRLF after every 32nd: i=15 gets a space, i=31
    // a CRLF, i=47 a space, i=63 a CRLF. The decoder must skip both.
    for (std::size_t i = 0; i < base64.size(); ++i) {
        wrapped += base64[i];
        if (i % 16 == 15) wrapped += i % 32 == 31 ? "\r\n" : " ";
    }
    net::ErrorPtr error;
    EXPECT_EQ(decodeData(wrapped, error)["data"], dict({{"a", 1}}));
    EXPECT_FALSE(error);
}

TEST_F(SerializerTest, UnreadableReplyDataIsAnErrorNotAnEmptySuccess) {
    std::string base64 = forClient("%7B%22a%22%3A1%7D");
    std::string cutShort = base64.substr(0, base64.size() / 2);
    // Four unreadable inputs are tried: Base64 cut mid-block, a bad percent escape, text that is
    // not JSON, and text that is not Base64. Each must give a nil reply and a DecryptionFailed
    // error rather than an empty success.
    for (const std::string& text : {cutShort, forClient("%zz"), forClient("{not json"), std::string("!!!")}) {
        net::ErrorPtr error;
        EXPECT_TRUE(decodeData(text, error).isNil()) << text;
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(error->code(), jwerror::DecryptionFailed);
    }
}

TEST_F(SerializerTest, RepliesWithoutTextDataPassUnchanged) {
    JWHTTPSessionManagerResponseSerializer serializer;
    // Three replies are tried: one with no data, one with an object as data under a failure code,
    // and one with a number as data. Each is returned exactly as given, with no decryption
    // attempted.
    for (const fnd::Value& reply :
         {dict({{"respCode", "000"}}), dict({{"respCode", "400"}, {"data", dict({{"e", 1}})}}),
          dict({{"respCode", "000"}, {"data", 7}})}) {
        net::ErrorPtr error;
        EXPECT_EQ(serializer.decodeParametersByEncodedParameters(reply, "up5/user/bind", error), reply);
        EXPECT_FALSE(error);
    }
}

TEST_F(SerializerTest, HexHelpers) {
    EXPECT_EQ(QXRSAEncryptor::hexStringFromData({0x00, 0x0f, 0xa0}), "000fa0");
    EXPECT_EQ(QXRSAEncryptor::hexStringFromString("Az"), "417a");
    // The odd trailing digit is dropped and uppercase hex is accepted: "417A7" reads as 41 7A,
    // giving "Az".
    EXPECT_EQ(QXRSAEncryptor::stringFromHexString("417A7"), "Az");
}

}  // namespace
