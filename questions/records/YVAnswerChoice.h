// The one rule for the user's choice of a question, used wherever a choice
// is written or restored: each chosen option is its position among the
// question's option parts, counted from 0, whatever material or stem parts
// come before the options; several are joined by "|" in the order they were
// chosen ("2", "0|3"); no choice is the empty text.
//
// Reading is strict: a piece that is not a decimal number, or that names no
// option of the question, is skipped rather than read as option A, and a
// repeated piece counts once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class YVXingCeDetail;

class YVAnswerChoice {
public:
    // The option position of the part at `partIndex` in the part list;
    // nothing when that part is no option or the index is out of range.
    static std::optional<int> optionPositionOfPart(const YVXingCeDetail& question, std::size_t partIndex);
    // The part-list index of the option at `position`; nothing when out of range.
    static std::optional<std::size_t> partIndexOfOption(const YVXingCeDetail& question, int position);

    // "%d" of each position joined by "|", in the order given.
    static std::string encode(const std::vector<int>& positions);
    // The positions written in a choice (text or a single number), in order,
    // keeping only those below `optionCount`.
    static std::vector<int> decode(const fnd::Value& userChoice, std::size_t optionCount);
    // decode against the question's own options.
    static std::vector<int> decode(const fnd::Value& userChoice, const YVXingCeDetail& question);

    // The "isRight" of an answer: 1 unless one of the chosen options is a
    // wrong one (so a partial or an empty choice counts as right).
    static int isRight(const YVXingCeDetail& question, const std::vector<int>& positions);
};
