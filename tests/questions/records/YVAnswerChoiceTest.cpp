// The user's choice is the position among the option parts, written and read
// by one rule, whatever parts come before the options.
#include "questions/records/YVAnswerChoice.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "questions/records/YVXingCeDetail.h"

namespace {

// Parts: M material, S stem, O option (R right option).
YVXingCeDetailPtr questionWithParts(std::string_view kinds) {
    // Each part gets an increasing id from 1 and text content made of its own letter, which makes
    // the parts easy to tell apart.
    fnd::Array parts;
    int id = 1;
    for (char kind : kinds) {
        fnd::Dictionary part{{"id", id++}, {"contentType", "1"}, {"content", std::string(1, kind)}};
        // The functionType values are 0 for material, 1 for stem and 2 for any option.
        part.set("functionType", kind == 'M' ? 0 : kind == 'S' ? 1 : 2);
        // Only options carry isRight, as the string "1" or "0".
        if (kind == 'O' || kind == 'R') part.set("isRight", kind == 'R' ? "1" : "0");
        parts.push_back(part);
    }
    return YVXingCeDetail::withDict(fnd::Dictionary{{"questionTitleAnswers", parts}});
}

TEST(YVAnswerChoiceTest, TheChosenPartMapsToItsOptionPositionAndBack) {
    struct Case {
        const char* kinds;
        std::size_t partIndex;
        std::optional<int> position;
    } cases[] = {
        {"SOROO", 1, 0},  // one stem: part 1 is A
        {"SOROO", 4, 3},
        {"MSOROO", 2, 0},  // material and stem: part 2 is still A
        {"MSOROO", 5, 3},
        {"SSSORO", 3, 0},             // three stem parts
        {"ORO", 0, 0},                // no part before the options
        {"MSOROO", 1, std::nullopt},  // a stem is no option
        {"MSOROO", 9, std::nullopt},  // out of range
    };
    for (const auto& c : cases) {
        auto question = questionWithParts(c.kinds);
        // Each case is checked both ways. A part maps to its option position, and that position
        // maps back to the same part. In MSOROO, part 2 is position 0 because two non-option parts
        // come first.
        EXPECT_EQ(YVAnswerChoice::optionPositionOfPart(*question, c.partIndex), c.position)
            << c.kinds << " part " << c.partIndex;
        if (c.position) {
            EXPECT_EQ(YVAnswerChoice::partIndexOfOption(*question, *c.position), c.partIndex);
        }
    }
    auto question = questionWithParts("MSOROO");
    // MSOROO has four options, 0 to 3, so position 4 and position -1 name no part.
    EXPECT_EQ(YVAnswerChoice::partIndexOfOption(*question, 4), std::nullopt);
    EXPECT_EQ(YVAnswerChoice::partIndexOfOption(*question, -1), std::nullopt);
}

TEST(YVAnswerChoiceTest, WritesPositionsInTheOrderChosen) {
    EXPECT_EQ(YVAnswerChoice::encode({}), "");
    EXPECT_EQ(YVAnswerChoice::encode({2}), "2");
    // Positions are joined with "|" in the order chosen, never sorted.
    EXPECT_EQ(YVAnswerChoice::encode({3, 0, 1}), "3|0|1");
}

TEST(YVAnswerChoiceTest, ReadsOnlyPositionsThatNameAnOption) {
    struct Case {
        fnd::Value choice;
        std::vector<int> positions;
    } cases[] = {
        {"", {}},
        {fnd::Value(), {}},
        {"2", {2}},
        {2, {2}},
        {"3|0|1", {3, 0, 1}},
        {"1|1", {1}},
        {"4", {}},
        {"-1|2", {2}},
        {"abc", {}},
        {"1|x|2", {1, 2}},
        {"12abc", {}},
        {" 1 ", {1}},
        {"||0", {0}},
        {fnd::Value::null(), {}},
    };
    for (const auto& c : cases) {
        // Decoding with 4 options: "4" and "-1" are dropped as out of range, "1|1" keeps one 1,
        // and "12abc" is rejected as a whole rather than read as 12. Surrounding spaces and empty
        // pieces are tolerated, a plain number 2 counts like "2", and nil and null give nothing.
        EXPECT_EQ(YVAnswerChoice::decode(c.choice, 4), c.positions) << c.choice.description();
    }
}

TEST(YVAnswerChoiceTest, AWrittenChoiceRestoresTheSameOptionsWithOrWithoutMaterial) {
    for (const char* kinds : {"SOROO", "MSOROO", "MSSORRO", "ORO"}) {
        auto question = questionWithParts(kinds);
        auto options = question->optionParts();
        // The choice is the last option followed by the first. In MSSORRO there are four options,
        // so the choice {3, 0} is written as "3|0".
        std::vector<int> chosen{static_cast<int>(options.size()) - 1, 0};
        auto written = YVAnswerChoice::encode(chosen);
        // Here the overload that takes the question itself bounds the positions by its option
        // count.
        auto restored = YVAnswerChoice::decode(written, *question);
        ASSERT_EQ(restored, chosen) << kinds;
        for (int position : restored) {
            auto part = YVAnswerChoice::partIndexOfOption(*question, position);
            ASSERT_TRUE(part);
            // The part found for each position must be the same option the question lists at that
            // position.
            EXPECT_EQ(question->questionTitleAnswers[*part], options[position]) << kinds;
        }
    }
}

TEST(YVAnswerChoiceTest, AnAnswerIsRightUnlessAChosenOptionIsWrong) {
    // The options are O, R, O, R, so positions 1 and 3 are right.
    auto question = questionWithParts("MSOROR");  // B and D right
    struct Case {
        std::vector<int> chosen;
        int isRight;
    } cases[] = {
        {{1}, 1}, {{0}, 0}, {{1, 3}, 1}, {{3}, 1} /* partial */, {{}, 1} /* empty */, {{1, 2}, 0}, {{9}, 1},
    };
    for (const auto& c : cases) {
        // Only a chosen wrong option makes the answer wrong. Leaving out a right option, choosing
        // nothing, or a position such as 9 with no option still gives 1, while {1, 2} gives 0
        // because option 2 is wrong.
        EXPECT_EQ(YVAnswerChoice::isRight(*question, c.chosen), c.isRight) << YVAnswerChoice::encode(c.chosen);
    }
}

}  // namespace
