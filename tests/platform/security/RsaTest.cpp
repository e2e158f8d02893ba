/*
 * Checks the RSA helpers, which cut plaintext into pieces of at most block size less 11 bytes and
 * encrypt each piece as its own PKCS#1 v1.5 block. On the way back, decryption yields nothing
 * unless every block is whole and correctly padded. Each test gets a fresh 1024-bit pair from
 * makeTestKeys, with the DER certificate as the public key and the PKCS#12 bundle as the private
 * key. rawBlock goes to OpenSSL directly with no padding, to build ciphertexts whose plaintext
 * carries chosen, invalid padding that rsaEncrypt would never produce. Empty keys, public-only
 * keys, wrong pass phrases and unreadable files are covered too.
 */
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <numeric>

#include "platform/foundation/FileUtil.h"
#include "platform/security/RsaCipher.h"
#include "platform/security/RsaKey.h"
#include "tests/platform/security/TestKeys.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr const char* kPass = "2580";

fnd::Data bytesOfLength(std::size_t length) {
    fnd::Data bytes(length);
    // The values count up from 1, so a result with missing or reordered bytes differs from the
    // input. As uint8_t they wrap to 0 after 255.
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    return bytes;
}

class RsaTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // If either key fails to load, the ASSERTs below stop the test before any case runs.
        files = qd::test::makeTestKeys(home() / "keys", 1024, kPass);
        publicKey = sec::RsaKey::fromCertificateFile(files.certificate);
        privateKey = sec::RsaKey::fromPkcs12File(files.bundle, kPass);
        ASSERT_TRUE(publicKey);
        ASSERT_TRUE(privateKey);
    }

    // A block that is a valid RSA value but whose padding is not PKCS#1 v1.5
    // encryption padding: the plaintext block is encrypted without padding.
    fnd::Data rawBlock(const fnd::Data& paddedPlain) const {
        // With RSA_NO_PADDING the input must be exactly blockSize bytes and below the modulus; the
        // callers' leading 00 byte keeps it below.
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_pkey(nullptr, publicKey.handle(), nullptr);
        fnd::Data block(publicKey.blockSize());
        std::size_t length = block.size();
        bool ok = EVP_PKEY_encrypt_init(context) == 1 && EVP_PKEY_CTX_set_rsa_padding(context, RSA_NO_PADDING) == 1 &&
                  EVP_PKEY_encrypt(context, block.data(), &length, paddedPlain.data(), paddedPlain.size()) == 1;
        EVP_PKEY_CTX_free(context);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that
        // return void.
        EXPECT_TRUE(ok);
        return block;
    }

    qd::test::TestKeyFiles files;
    sec::RsaKey publicKey;
    sec::RsaKey privateKey;
};

TEST_F(RsaTest, BlockCountFollowsPiecesOfBlockSizeLessEleven) {
    const std::size_t B = publicKey.blockSize();
    ASSERT_EQ(B, 128u);
    ASSERT_EQ(privateKey.blockSize(), B);
    // For a 1024-bit key, P is 117, because PKCS#1 v1.5 encryption padding takes at least 11
    // bytes.
    const std::size_t P = B - 11;
    struct Case {
        std::size_t length;
        std::size_t blocks;
    } cases[] = {{0, 0}, {1, 1}, {P, 1}, {P + 1, 2}, {2 * P, 2}, {2 * P + 1, 3}, {5 * P - 3, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("plaintext of " + std::to_string(c.length) + " bytes");
        fnd::Data plain = bytesOfLength(c.length);
        auto cipher = sec::rsaEncrypt(publicKey, plain);
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(cipher->size(), c.blocks * B);
        auto back = sec::rsaDecrypt(privateKey, *cipher);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, plain);
    }
}

TEST_F(RsaTest, EachPieceIsABlockOfItsOwn) {
    // The second block of B - 10 bytes holds exactly the last byte.
    const std::size_t B = publicKey.blockSize();
    // B − 10 is 118 bytes, one more than P, so the first piece holds 117 bytes and the second
    // holds 1.
    fnd::Data plain = bytesOfLength(B - 10);
    auto cipher = sec::rsaEncrypt(publicKey, plain);
    ASSERT_TRUE(cipher.has_value());
    // The second block decrypts on its own because no block depends on the one before it.
    auto second = sec::rsaDecrypt(privateKey, std::span(*cipher).subspan(B));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, fnd::Data{plain.back()});
}

TEST_F(RsaTest, LargerKeysGiveLargerBlocks) {
    auto large = qd::test::makeTestKeys(home() / "keys", 2048, kPass, "large");
    auto largePublic = sec::RsaKey::fromCertificateFile(large.certificate);
    auto largePrivate = sec::RsaKey::fromPkcs12File(large.bundle, kPass);
    ASSERT_EQ(largePublic.blockSize(), 256u);
    // For 2048 bits, B is 256 and P is 245, so 246 bytes need two blocks, or 512 bytes.
    fnd::Data plain = bytesOfLength(245 + 1);
    auto cipher = sec::rsaEncrypt(largePublic, plain);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(cipher->size(), 512u);
    EXPECT_EQ(sec::rsaDecrypt(largePrivate, *cipher), plain);
    // The other pair's key cannot read it.
    EXPECT_FALSE(sec::rsaDecrypt(privateKey, *cipher).has_value());
}

TEST_F(RsaTest, ABadBlockMakesTheWholeDecryptionNothing) {
    const std::size_t B = publicKey.blockSize();
    // Signature-style padding with a zero at B − 4, leaving a three-byte message: well formed, but
    // not the 00 02 form that encryption uses.
    fnd::Data typeOnePadding(B, 0xff);  // signature padding: 00 01 ff .. ff 00 message
    typeOnePadding[0] = 0x00;
    typeOnePadding[1] = 0x01;
    typeOnePadding[B - 4] = 0x00;
    fnd::Data noSeparator(B, 0x5a);  // 00 02 and no zero after the random bytes
    noSeparator[0] = 0x00;
    noSeparator[1] = 0x02;
    // The zero at index 5 leaves only three random bytes (indices 2 to 4) after 00 02, fewer than
    // the eight required.
    fnd::Data shortRandom(B, 0x5a);  // 00 02, then a zero too early (fewer than 8 padding bytes)
    shortRandom[0] = 0x00;
    shortRandom[1] = 0x02;
    shortRandom[5] = 0x00;
    // The all-zero and one values are used as ciphertexts directly: 0 and 1 are their own powers,
    // so they decrypt to 00…00 and 00…01, neither of which starts with 00 02.
    fnd::Data one(B, 0x00);
    one[B - 1] = 0x01;
    struct Case {
        const char* name;
        fnd::Data block;
    } cases[] = {{"all zero", fnd::Data(B, 0x00)},
                 {"the value one", one},
                 {"signature padding", rawBlock(typeOnePadding)},
                 {"no separator", rawBlock(noSeparator)},
                 {"padding too short", rawBlock(shortRandom)},
                 {"above the modulus", fnd::Data(B, 0xff)}};
    // The good block goes first, so a decoder that handed back the blocks it read before a bad one
    // would fail here.
    auto good = sec::rsaEncrypt(publicKey, bytesOfLength(50));
    ASSERT_TRUE(good.has_value());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(sec::rsaDecrypt(privateKey, c.block).has_value());
        // A good block before a bad one yields nothing either, not the good part.
        fnd::Data joined = *good;
        joined.insert(joined.end(), c.block.begin(), c.block.end());
        EXPECT_FALSE(sec::rsaDecrypt(privateKey, joined).has_value());
    }
}

TEST_F(RsaTest, AShortLastPieceFails) {
    auto cipher = sec::rsaEncrypt(publicKey, bytesOfLength(200));
    ASSERT_TRUE(cipher.has_value());
    // 200 bytes make 2 blocks, or 256 bytes; dropping one byte leaves 255, which is not a multiple
    // of 128.
    fnd::Data cut(cipher->begin(), cipher->end() - 1);
    EXPECT_FALSE(sec::rsaDecrypt(privateKey, cut).has_value());
    // A block that starts with a zero byte still holds the same number without
    // it, and RSA alone would read that; the block rule must not.
    fnd::Data plain = bytesOfLength(20);
    std::optional<fnd::Data> leadingZero;
    // The padding is random, so each call gives a new block; this retries until one happens to
    // start with a zero byte.
    for (int attempt = 0; attempt < 20000 && !leadingZero; ++attempt) {
        auto block = sec::rsaEncrypt(publicKey, plain);
        if (block && block->front() == 0) leadingZero = block;
    }
    ASSERT_TRUE(leadingZero.has_value());
    EXPECT_EQ(sec::rsaDecrypt(privateKey, *leadingZero), plain);
    // The 127 remaining bytes hold the same number, but their length is not a multiple of B, so
    // they must be refused.
    EXPECT_FALSE(sec::rsaDecrypt(privateKey, std::span(*leadingZero).subspan(1)).has_value());
    fnd::Data longer = *cipher;
    // 257 bytes: two whole blocks and one extra byte.
    longer.push_back(0x01);
    EXPECT_FALSE(sec::rsaDecrypt(privateKey, longer).has_value());
}

TEST_F(RsaTest, EmptyKeysAndPublicOnlyKeysGiveNothing) {
    fnd::Data plain = bytesOfLength(10);
    // A default-constructed RsaKey is empty and gives nothing in either direction.
    EXPECT_FALSE(sec::rsaEncrypt(sec::RsaKey(), plain).has_value());
    EXPECT_FALSE(sec::rsaDecrypt(sec::RsaKey(), plain).has_value());
    auto cipher = sec::rsaEncrypt(publicKey, plain);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_FALSE(sec::rsaDecrypt(publicKey, *cipher).has_value());
    // The private key also encrypts (it holds the public half).
    auto again = sec::rsaEncrypt(privateKey, plain);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(sec::rsaDecrypt(privateKey, *again), plain);
}

TEST_F(RsaTest, AWrongPassPhraseGivesNothingAndSaysSo) {
    // The cases include an empty pass phrase and one that begins with the right pass phrase.
    for (const char* wrong : {"0000", "", "25800"}) {
        SCOPED_TRACE(wrong);
        std::string error;
        auto key = sec::RsaKey::fromPkcs12File(files.bundle, wrong, &error);
        EXPECT_FALSE(key);
        EXPECT_NE(error.find("pass phrase"), std::string::npos) << error;
    }
}

TEST_F(RsaTest, KeysThatCannotBeReadSayWhy) {
    auto garbage = home() / "garbage.bin";
    ASSERT_TRUE(fnd::writeFileAtomically(garbage, "not a key at all"));
    struct Case {
        const char* name;
        std::filesystem::path path;
        const char* expected;
    } certificates[] = {{"missing", home() / "nowhere.der", "no such file"},
                        {"garbage", garbage, "not a DER X.509 certificate"},
                        {"a bundle", files.bundle, "not a DER X.509 certificate"}};
    for (const auto& c : certificates) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(sec::RsaKey::fromCertificateFile(c.path, &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string error;
    // The opposite mix-up: a certificate file read as a bundle.
    EXPECT_FALSE(sec::RsaKey::fromPkcs12File(files.certificate, kPass, &error));
    EXPECT_NE(error.find("not a PKCS#12 bundle"), std::string::npos) << error;
    // Empty in-memory data fails to load, both as a bundle and as a certificate.
    EXPECT_FALSE(sec::RsaKey::fromPkcs12(fnd::Data{}, kPass));
    EXPECT_FALSE(sec::RsaKey::fromCertificate(fnd::Data{}));
}

}  // namespace
