/*
 * Exercises fnd::json in both directions. Parsing keeps key order and tells text, integer, real,
 * bool and null apart. Malformed input, trailing text and nesting that is too deep give a nil
 * Value. Writing is compact and gives no result for anything JSON cannot hold, and parsing then
 * writing reproduces the input text exactly.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "platform/foundation/Object.h"

using fnd::Dictionary;
using fnd::Value;
namespace json = fnd::json;

TEST(Json, ParsesKeepingOrderKindsAndNulls) {
    Value v = json::parse(R"({"respCode":"000","z":1,"a":[true,null,2.5],"n":null,"big":18446744073709551615})");
    ASSERT_TRUE(v.isDictionary());
    EXPECT_EQ(v.dictionary().keys(), (std::vector<std::string>{"respCode", "z", "a", "n", "big"}));
    EXPECT_TRUE(v["respCode"].isText());
    EXPECT_TRUE(v["z"].isInteger());
    EXPECT_TRUE(v["a"].at(0).isBool());
    EXPECT_TRUE(v["a"].at(1).isNull());
    EXPECT_TRUE(v["a"].at(2).isReal());
    EXPECT_TRUE(v["n"].isNull());
    // 18446744073709551615 is the largest unsigned 64-bit value; the parser reads it as a real,
    // not an integer.
    EXPECT_TRUE(v["big"].isReal());
}

TEST(Json, RefusesWhatIsNotJson) {
    for (const char* text : {"", "{", "not json", "{\"a\":1,}", "[1] trailing", "{'a':1}"})
        EXPECT_TRUE(json::parse(text).isNil()) << text;
}

TEST(Json, RefusesNestingBeyondTheLimit) {
    // A hundred thousand open brackets must be refused by the depth limit rather than followed
    // down, while a hundred closed levels parse.
    std::string deep(100000, '[');
    EXPECT_TRUE(json::parse(deep).isNil());
    std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(json::parse(fine).isArray());
}

TEST(Json, WritesCompactly) {
    Value v(Dictionary{{"text", "中文 \"q\""},
                       {"n", 12},
                       {"r", 0.5},
                       {"list", Value::array({true, Value::null()})},
                       {"empty", Dictionary{}}});
    EXPECT_EQ(json::write(v).value(), R"({"text":"中文 \"q\"","n":12,"r":0.5,"list":[true,null],"empty":{}})");
    EXPECT_EQ(json::write(Value(Dictionary{})).value(), "{}");
}

TEST(Json, WritesNothingForWhatJsonCannotCarry) {
    struct Thing : fnd::Object {};
    // A default Value writes nothing, unlike Value::null(), which writes null in the test above.
    EXPECT_FALSE(json::write(Value()).has_value());
    // A plain object, raw bytes, infinity or invalid UTF-8 fails the whole write, even when nested
    // inside a dictionary or an array.
    EXPECT_FALSE(json::write(Value(Dictionary{{"o", Value(std::make_shared<Thing>())}})).has_value());
    EXPECT_FALSE(json::write(Value::array({Value(fnd::Data{1})})).has_value());
    EXPECT_FALSE(json::write(Value(1.0 / 0.0)).has_value());
    EXPECT_FALSE(json::write(Value(std::string("\xff\xfe"))).has_value());
}

TEST(Json, RoundTrips) {
    const char* text = R"({"data":{"list":[{"id":1,"name":"甲"},{"id":2,"name":"乙"}],"page":1},"ok":false})";
    EXPECT_EQ(json::write(json::parse(text)).value(), text);
}
