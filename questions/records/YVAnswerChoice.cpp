/*
 * Converts between a question's part list and option positions, and between a list of positions
 * and the "|"-joined choice text. optionPositionOfPart and partIndexOfOption count only the parts
 * whose isOption holds, so material and stem parts before the options do not shift the numbering.
 * decode checks each piece with strictNumber against the count from optionParts, and isRight looks
 * positions up in that same option list, so encode, decode and isRight all use one numbering.
 */
#include "questions/records/YVAnswerChoice.h"

#include <algorithm>
#include <charconv>

#include "platform/foundation/Format.h"
#include "questions/records/YVXingCeDetail.h"

namespace {

// A whole decimal number (surrounding blanks allowed), else nothing.
std::optional<int> strictNumber(std::string_view piece) {
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    int number = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    // The piece must be used up to its last character: "3a" stops at 'a' and is rejected, and a
    // value too large for int makes from_chars report an error, which is rejected too.
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return number;
}

}  // namespace

std::optional<int> YVAnswerChoice::optionPositionOfPart(const YVXingCeDetail& question, std::size_t partIndex) {
    const auto& parts = question.questionTitleAnswers;
    // A stem or material index gives nothing rather than being taken for option 0.
    if (partIndex >= parts.size() || !parts[partIndex]->isOption()) return std::nullopt;
    int position = 0;
    // Example: with parts material, stem, option, option, index 3 has one option before it, so its
    // position is 1.
    for (std::size_t i = 0; i < partIndex; ++i) {
        if (parts[i]->isOption()) ++position;
    }
    return position;
}

std::optional<std::size_t> YVAnswerChoice::partIndexOfOption(const YVXingCeDetail& question, int position) {
    if (position < 0) return std::nullopt;
    int seen = 0;
    const auto& parts = question.questionTitleAnswers;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]->isOption()) continue;
        // `seen` counts the options met so far; position 1 in the example above returns part index
        // 3.
        if (seen++ == position) return i;
    }
    return std::nullopt;
}

std::string YVAnswerChoice::encode(const std::vector<int>& positions) {
    std::string out;
    for (int position : positions) {
        if (!out.empty()) out += '|';
        out += fnd::format("%d", position);
    }
    return out;
}

std::vector<int> YVAnswerChoice::decode(const fnd::Value& userChoice, std::size_t optionCount) {
    std::vector<int> positions;
    // A value that is neither text nor an integer decodes to no positions.
    if (!userChoice.isText() && !userChoice.isInteger()) return positions;
    std::string text = userChoice.stringValue();
    std::string_view rest = text;
    while (!rest.empty()) {
        auto bar = rest.find('|');
        auto number = strictNumber(rest.substr(0, bar));
        // A trailing bar ends the loop with no empty piece ("0|" gives [0]), while a leading bar
        // gives an empty piece that strictNumber rejects ("|1" gives [1]).
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        // Example with 4 options: "2|x|2|9" gives [2], because "x" is no number, the second "2"
        // repeats and 9 names no option.
        if (!number || *number < 0 || static_cast<std::size_t>(*number) >= optionCount) continue;
        if (std::find(positions.begin(), positions.end(), *number) == positions.end()) positions.push_back(*number);
    }
    return positions;
}

std::vector<int> YVAnswerChoice::decode(const fnd::Value& userChoice, const YVXingCeDetail& question) {
    return decode(userChoice, question.optionParts().size());
}

// A position outside the option list is passed over, not counted as wrong: [0, 7] with option 0
// right gives 1.
int YVAnswerChoice::isRight(const YVXingCeDetail& question, const std::vector<int>& positions) {
    auto options = question.optionParts();
    for (int position : positions) {
        if (position >= 0 && static_cast<std::size_t>(position) < options.size() &&
            !options[position]->isRightOption()) {
            return 0;
        }
    }
    return 1;
}
