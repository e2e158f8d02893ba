// The answer encoding every mock screen shares: a choice is the option's
// position from 0 in decimal; several are joined by "|" in the order they
// were picked ("2|0"). Rightness is one rule for the page, the hall and the
// hand-in: the chosen positions, as a set, equal the right positions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class QXAnswerChoice {
public:
    // The positions of an answer text in the order written; pieces that are
    // not whole numbers are skipped.
    static std::vector<long> positions(std::string_view answer);
    // Whether the answer holds the position as one of its pieces ("12" does
    // not hold 1).
    static bool holds(std::string_view answer, long position);
    // The answer with the position added at the end (unchanged when held).
    static std::string adding(std::string_view answer, long position);
    // Whether the choice is right: the same positions as the right answer,
    // in any order. An empty choice is never right.
    static bool isRight(std::string_view choice, std::string_view rightAnswer);
};
