/*
 * Tests the byte encodings: Base64 both ways, strict percent decoding with encoding that keeps
 * only unreserved characters, and lower-case hex. In each table, a case pairs an input with its
 * expected result, or with nullopt where decoding must fail.
 */
#include <gtest/gtest.h>

#include "platform/security/Base64.h"
#include "platform/security/Hex.h"
#include "platform/security/PercentEncoding.h"

namespace {

// Copies the characters as bytes, so a UTF-8 literal becomes its encoded bytes.
fnd::Data bytes(std::string_view text) { return fnd::Data(text.begin(), text.end()); }

TEST(Base64, EncodesPaddedOnOneLine) {
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
    for (const auto& c : cases) {
        EXPECT_EQ(sec::base64Encode(bytes(c.plain)), c.encoded);
        EXPECT_EQ(sec::base64Decode(c.encoded), bytes(c.plain));
    }
    fnd::Data all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::string encoded = sec::base64Encode(all);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    // 256 bytes are 85 groups of three plus one byte left over; each group, and the padded tail,
    // becomes 4 characters, so 86 × 4 = 344.
    EXPECT_EQ(encoded.size(), 344u);
    EXPECT_EQ(sec::base64Decode(encoded), all);
}

// Stray characters are skipped and missing padding is accepted; a tail of a single character after
// whole groups of four, as in "Z" or "Zm9vY", fails.
TEST(Base64, DecodingSkipsCharactersOutsideTheAlphabet) {
    struct Case {
        const char* text;
        std::optional<fnd::Data> plain;
    } cases[] = {
        {"Zm9v\nYmFy", bytes("foobar")},
        {"Zm9v\r\nYmFy\r\n", bytes("foobar")},
        {" Z m 9 v ", bytes("foo")},
        {"*Zm8=*", bytes("fo")},
        {"Zg", bytes("f")},
        {"Zm8", bytes("fo")},
        {"", bytes("")},
        {"\n \t", bytes("")},
        {"Z", std::nullopt},
        {"Zm9vY", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sec::base64Decode(c.text), c.plain) << c.text;
    }
}

TEST(PercentEncoding, DecodingIsStrict) {
    struct Case {
        const char* text;
        std::optional<std::string> decoded;
    } cases[] = {
        {"", ""},
        {"{\"a\":1}", "{\"a\":1}"},  // nothing to decode: unchanged
        {"%7B%7D", "{}"},
        {"%7b%22k%22%3a%22v%22%7d", "{\"k\":\"v\"}"},
        {"a+b", "a+b"},  // "+" is no blank here
        {"a%20b", "a b"},
        {"%E4%B8%AD%e6%96%87", "中文"},
        {"中%25", "中%"},
        {"%", std::nullopt},
        {"abc%2", std::nullopt},
        {"%zz", std::nullopt},
        {"%%41", std::nullopt},
        {"%FF", std::nullopt},     // not UTF-8
        {"%E4%B8", std::nullopt},  // a cut character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sec::percentDecode(c.text), c.decoded) << c.text;
    }
}

// A JSON text holding a percent sign, a plus and non-ASCII text survives encoding and then
// decoding unchanged.
TEST(PercentEncoding, EncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(sec::percentEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(sec::percentEncode("a b+c&d=中"), "a%20b%2Bc%26d%3D%E4%B8%AD");
    std::string json = R"({"name":"张三","note":"50% off + more"})";
    EXPECT_EQ(sec::percentDecode(sec::percentEncode(json)), json);
}

// Digits of either case decode, an odd last digit is dropped and a zero byte ends the text, as
// "486" and "4800656c" show, while a non-hex digit or "ff" gives nullopt.
TEST(Hex, LowerCaseBothWays) {
    EXPECT_EQ(sec::hexString(fnd::Data{0x00, 0x0f, 0xab, 0xff}), "000fabff");
    EXPECT_EQ(sec::hexStringFromString("中A"), "e4b8ad41");
    struct Case {
        const char* hex;
        std::optional<std::string> text;
    } cases[] = {
        {"48656C6c6f", "Hello"}, {"486", "H"},         {"4800656c", "H"},    {"", ""},
        {"e4b8ad", "中"},        {"4g", std::nullopt}, {"ff", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sec::stringFromHexString(c.hex), c.text) << c.hex;
    }
}

}  // namespace
