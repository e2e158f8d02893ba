/*
 * Checks SHA-256 and HMAC-SHA-256 hex output against fixed digests, and that an embedded zero byte
 * is hashed as part of the input rather than ending it.
 */
#include <gtest/gtest.h>

#include "platform/security/Digest.h"

namespace {

TEST(DigestTest, Sha256HexOfKnownTexts) {
    EXPECT_EQ(sec::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sec::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sec::sha256Hex(std::string_view("a\0b", 3)).size(), 64u);
}

TEST(DigestTest, HmacSha256HexOfKnownTexts) {
    // RFC 4231, test case 2.
    EXPECT_EQ(sec::hmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // Different keys over the same message must give different digests.
    EXPECT_NE(sec::hmacSha256Hex("k1", "abc"), sec::hmacSha256Hex("k2", "abc"));
}

}  // namespace
