/*
 * Tests fnd::Value and fnd::Dictionary by what their readers, texts and edits return. A
 * parameterised suite gives each ReadingCase's value to integerValue, boolValue and doubleValue
 * and compares the results with the case's expected figures; three instantiations cover texts,
 * numbers and other kinds. Plain tests then check intValue clamping, texts and descriptions, null
 * against nil, equality, copies that share no changes, shared data bytes, and dictionary order
 * through edits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>

#include "platform/foundation/Value.h"

using fnd::Dictionary;
using fnd::Value;

namespace {

// One value and the figure each of the three readers should return for it.
struct ReadingCase {
    Value value;
    long long integer;
    bool boolean;
    double real;
};

// gtest calls PrintTo to name a failing parameter, so a failure shows the value's description
// rather than the struct's raw bytes.
void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.value.description(); }

class ValueReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ValueReading, FollowsThePlatformRules) {
    const auto& c = GetParam();
    EXPECT_EQ(c.value.integerValue(), c.integer) << c.value.description();
    EXPECT_EQ(c.value.boolValue(), c.boolean) << c.value.description();
    EXPECT_DOUBLE_EQ(c.value.doubleValue(), c.real) << c.value.description();
}

// Texts are read from their leading number. "12abc" gives 12. "3.75" gives integer 3 but double
// 3.75. "1e3" gives integer 1, since the integer reading stops at 'e', but double 1000. "YES" and
// "true" are true while both numbers stay 0. Twenty nines clamp to LLONG_MAX or LLONG_MIN.
INSTANTIATE_TEST_SUITE_P(Texts, ValueReading,
                         ::testing::Values(ReadingCase{"000", 0, false, 0.0}, ReadingCase{"12abc", 12, true, 12.0},
                                           ReadingCase{"  -42", -42, true, -42.0}, ReadingCase{"+7", 7, true, 7.0},
                                           ReadingCase{"abc", 0, false, 0.0}, ReadingCase{"", 0, false, 0.0},
                                           ReadingCase{"3.75", 3, true, 3.75}, ReadingCase{"1e3", 1, true, 1000.0},
                                           ReadingCase{"YES", 0, true, 0.0}, ReadingCase{"true", 0, true, 0.0},
                                           ReadingCase{"no", 0, false, 0.0}, ReadingCase{"-0009", -9, true, -9.0},
                                           ReadingCase{"99999999999999999999", LLONG_MAX, true, 1e20},
                                           ReadingCase{"-99999999999999999999", LLONG_MIN, true, -1e20},
                                           // Beyond double's range, as strtod reads it.
                                           ReadingCase{"1e400", 1, true, HUGE_VAL},
                                           ReadingCase{"-2.5e999x", -2, true, -HUGE_VAL},
                                           ReadingCase{"1e-400", 1, true, 0.0}));

// Doubles lose their fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. 1e30 clamps to
// LLONG_MAX.
INSTANTIATE_TEST_SUITE_P(Numbers, ValueReading,
                         ::testing::Values(ReadingCase{Value(true), 1, true, 1.0}, ReadingCase{Value(0), 0, false, 0.0},
                                           ReadingCase{Value(2.9), 2, true, 2.9},
                                           ReadingCase{Value(-2.9), -2, true, -2.9},
                                           ReadingCase{Value(1e30), LLONG_MAX, true, 1e30}));

// Nil, null and arrays all read as 0 and false.
INSTANTIATE_TEST_SUITE_P(Others, ValueReading,
                         ::testing::Values(ReadingCase{Value(), 0, false, 0.0},
                                           ReadingCase{Value::null(), 0, false, 0.0},
                                           ReadingCase{Value::array({1, 2}), 0, false, 0.0}));

// 4294967296 is 2^32, past INT_MAX, and -5000000000 is below INT_MIN, so each clamps to the
// nearest int bound.
TEST(Value, IntValueClampsTo32Bits) {
    EXPECT_EQ(Value("4294967296").intValue(), INT_MAX);
    EXPECT_EQ(Value(-5000000000LL).intValue(), INT_MIN);
}

// Nil describes as "(null)" and null as "<null>". Data prints in hex, grouped by four bytes.
// Dictionary keys and texts with spaces are quoted.
TEST(Value, TextsAndDescriptions) {
    EXPECT_EQ(Value().description(), "(null)");
    EXPECT_EQ(Value::null().description(), "<null>");
    EXPECT_EQ(Value(12).stringValue(), "12");
    EXPECT_EQ(Value(0.5).stringValue(), "0.5");
    EXPECT_EQ(Value(3.0).stringValue(), "3");
    EXPECT_EQ(Value(true).stringValue(), "1");
    EXPECT_EQ(Value("text").stringValue(), "text");
    EXPECT_EQ(Value(fnd::Data{0xde, 0xad, 0xbe, 0xef, 0x01}).description(), "<deadbeef 01>");
    EXPECT_EQ(Value(Dictionary{{"a", 1}, {"b c", "x y"}}).description(), "{\n    a = 1;\n    \"b c\" = \"x y\";\n}");
}

TEST(Value, NullPointerTextIsNil) {
    const char* nothing = nullptr;
    EXPECT_TRUE(Value(nothing).isNil());
}

// Indexing returns a stored null as null, while safeObjectForKey turns it into nil like a missing
// key. Indexing a non-dictionary gives nil.
TEST(Value, SafeObjectForKeyReadsNullAsNil) {
    Value reply(Dictionary{{"gone", Value::null()}, {"count", 3}});
    EXPECT_TRUE(reply["gone"].isNull());
    EXPECT_TRUE(reply.safeObjectForKey("gone").isNil());
    EXPECT_TRUE(reply.safeObjectForKey("missing").isNil());
    EXPECT_EQ(reply.safeObjectForKey("count").integerValue(), 3);
    EXPECT_TRUE(Value("not a dictionary")["key"].isNil());
}

// Numbers compare across bool, int and double, but never equal text. Dictionary order is ignored,
// array order is not, and nil differs from null.
TEST(Value, EqualityFollowsIsEqual) {
    EXPECT_EQ(Value(1), Value(true));
    EXPECT_EQ(Value(2), Value(2.0));
    EXPECT_FALSE(Value("2") == Value(2));
    EXPECT_EQ(Value(Dictionary{{"a", 1}, {"b", 2}}), Value(Dictionary{{"b", 2}, {"a", 1}}));
    EXPECT_FALSE(Value::array({1, 2}) == Value::array({2, 1}));
    EXPECT_FALSE(Value() == Value::null());
}

// The copy's list is changed and set back into the copy; the original still holds its one element.
TEST(Value, CopiesDoNotShareChanges) {
    Value original(Dictionary{{"list", Value::array({1})}});
    Value copy = original;
    Value list = copy["list"];
    list.mutableArray().push_back(2);
    copy.mutableDictionary().set("list", list);
    EXPECT_EQ(original["list"].count(), 1u);
    EXPECT_EQ(copy["list"].count(), 2u);
}

// A reply's bytes handed out shared (a picture kept, written and decoded
// from one buffer) are the value's own, and never change under their holder.
TEST(Value, SharedDataIsTheValuesOwnAndNeverChangesUnderItsHolder) {
    // The shared pointer is the value's own buffer. After mutableData the value has 4 bytes while
    // the holder still sees the 3 it was given. A text has no data, so it gives nullptr.
    Value reply(fnd::Data{'j', 'p', 'g'});
    fnd::SharedData shared = reply.sharedData();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared.get(), &reply.data()) << "not a copy";
    reply.mutableData().push_back('!');
    EXPECT_EQ(*shared, (fnd::Data{'j', 'p', 'g'}));
    EXPECT_EQ(reply.data().size(), 4u);
    EXPECT_EQ(Value("text").sharedData(), nullptr);
}

// Setting an existing key keeps its place, setting nil removes "m", and the new key "b" goes last.
TEST(Dictionary, KeepsInsertionOrderAndSettingNilRemoves) {
    Dictionary d{{"z", 1}, {"a", 2}, {"m", 3}};
    d.set("a", 20);
    d.set("m", Value());
    d.set("b", 4);
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"z", "a", "b"}));
    EXPECT_EQ(d["a"].integerValue(), 20);
}

// Removing and setting k10 again moves it to the end. Edits after the copy stay on their own side:
// d lacks "extra" and the copy keeps k10 as 10.
TEST(Dictionary, LargeDictionariesStayConsistentThroughEdits) {
    Dictionary d;
    for (int i = 0; i < 200; ++i) d.set("k" + std::to_string(i), i);
    Dictionary copy = d;
    d.remove("k10");
    d.set("k10", -1);
    copy.set("extra", 1);
    EXPECT_EQ(d["k10"].integerValue(), -1);
    EXPECT_EQ(d.keys().back(), "k10");
    EXPECT_EQ(d["k199"].integerValue(), 199);
    EXPECT_EQ(copy["k10"].integerValue(), 10);
    EXPECT_TRUE(d["extra"].isNil());
    EXPECT_EQ(copy["extra"].integerValue(), 1);
}

}  // namespace
