#include <gtest/gtest.h>

#include "platform/security/Digest.h"

namespace {

TEST(DigestTest, Sha256HexOfKnownTexts) {
    EXPECT_EQ(sec::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sec::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sec::sha256Hex(std::string_view("a\0b", 3)).size(), 64u);
}

}  // namespace
