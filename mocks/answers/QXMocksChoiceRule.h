// Whether a candidate's choice is the right answer: both texts are sets of
// option positions joined by "|" ("0|2"), compared as sets, so the order in
// which the options were picked does not matter ("2|0" is right for "0|2").
// An empty choice is never right; a right answer with no option makes
// nothing right. The hand-in's grader on the server applies the same rule.
#pragma once

#include <string_view>

class QXMocksChoiceRule {
public:
    static bool isRight(std::string_view choice, std::string_view rightAnswer);
};
