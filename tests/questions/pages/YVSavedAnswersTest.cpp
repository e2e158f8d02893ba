// The subject's answers as every reader sees them: ids by integer value, the
// last of several elements of one subject, a list kept even when empty.
#include "questions/pages/YVSavedAnswers.h"

#include <gtest/gtest.h>

#include "core/YVPlistFileManager.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

class YVSavedAnswersTest : public qd::test::PlatformTest {
protected:
    // Writes the store as a damaged write may have left it; entries are keyed
    // "<subject>@<user>", and nobody is logged in here.
    static void storeElements(fnd::Array elements) {
        // The whole array is archived as one value and stored under kKaoshiPlist in the standard
        // defaults, the same place the reader loads from.
        auto data = fnd::archivedDataWithRootObject(fnd::Value(std::move(elements)));
        // An ASSERT is allowed here because the helper returns void; a failed archive ends the
        // test before anything is stored.
        ASSERT_TRUE(data);
        fnd::UserDefaults::standard().setObject(fnd::Value(std::move(*data)), YVPlistFileManager::kKaoshiPlist);
    }

    // Builds one answer element: a one-key dictionary whose key is the question id. Its value
    // repeats the id as questionId together with the userChoice.
    static fnd::Value item(const char* questionId, const char* choice) {
        return fnd::Value(
            fnd::Dictionary{{questionId, fnd::Dictionary{{"questionId", questionId}, {"userChoice", choice}}}});
    }
};

TEST_F(YVSavedAnswersTest, TheLastElementOfASubjectIsItsAnswersForEveryReader) {
    // "012@" reads as subject 12 by integer value and comes after "12@", so it is subject 12's
    // last element. It holds only question 2 with choice "2". The non-dictionary "damaged" entry
    // is skipped.
    storeElements({fnd::Value(fnd::Dictionary{{"12@", fnd::Value::array({item("1", "0"), item("2", "1")})}}),
                   fnd::Value(fnd::Dictionary{{"13@", fnd::Value::array({item("1", "3")})}}),
                   fnd::Value(fnd::Dictionary{{"012@", fnd::Value::array({item("2", "2")})}}), fnd::Value("damaged")});
    // One item, from the last element only; the earlier "12@" element with two items is not merged
    // in.
    EXPECT_EQ(YVSavedAnswers::itemsOf(fnd::Value(12)).size(), 1u);
    EXPECT_EQ(YVSavedAnswers::entryFor(fnd::Value("12"), fnd::Value(2))["userChoice"], fnd::Value("2"));
    // Question 1 was answered only in the earlier element, so subject 12 has no entry for it.
    EXPECT_TRUE(YVSavedAnswers::entryFor(fnd::Value(12), fnd::Value(1)).isNil());
    // Ids come back as integers, so "1" in the store becomes 1.
    EXPECT_EQ(YVSavedAnswers::answeredQuestionIds(fnd::Value(13)), (std::set<long long>{1}));
    EXPECT_TRUE(YVSavedAnswers::itemsOf(fnd::Value(14)).empty());
}

TEST_F(YVSavedAnswersTest, ASubjectWithAnEmptiedListStillHasItsList) {
    // Checked before anything is stored: an empty store has no list for 40.
    EXPECT_FALSE(YVSavedAnswers::hasItems(fnd::Value(40)));
    storeElements({fnd::Value(fnd::Dictionary{{"40@", fnd::Value(fnd::Array{})}})});
    // A subject id given as the string "40" matches the stored key for 40, and an empty array
    // still counts as a list.
    EXPECT_TRUE(YVSavedAnswers::hasItems(fnd::Value("40")));
    EXPECT_TRUE(YVSavedAnswers::itemsOf(fnd::Value(40)).empty());
    EXPECT_FALSE(YVSavedAnswers::hasItems(fnd::Value(41)));
}

TEST_F(YVSavedAnswersTest, AWriteReplacesTheQuestionsEarlierAnswerAndIsOnDiskAtOnce) {
    // Each write goes straight to the store. The third uses string forms, "50" and "7", for ids
    // that were first written as integers.
    YVSavedAnswers::write(fnd::Value(50), fnd::Value(fnd::Dictionary{{"questionId", 7}, {"userChoice", "0"}}));
    YVSavedAnswers::write(fnd::Value(50), fnd::Value(fnd::Dictionary{{"questionId", 8}, {"userChoice", "1"}}));
    YVSavedAnswers::write(fnd::Value("50"), fnd::Value(fnd::Dictionary{{"questionId", "7"}, {"userChoice", "2"}}));
    // Resetting drops the in-memory defaults, so what follows reads only what the writes put in
    // the file.
    fnd::UserDefaults::resetStandard();  // read back from the file
    auto items = YVSavedAnswers::itemsOf(fnd::Value(50));
    // Two items, not three: the third write replaced question 7's entry because "7" and 7 are the
    // same id.
    ASSERT_EQ(items.size(), 2u);
    // The replacing entry now comes after question 8's entry, so the order is 8, then 7.
    EXPECT_EQ(items[1].dictionary().begin()->first, "7");
    EXPECT_EQ(YVSavedAnswers::entryFor(fnd::Value(50), fnd::Value(7))["userChoice"], fnd::Value("2"));
}

}  // namespace
