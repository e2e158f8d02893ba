/*
 * Parses, tests and extends "|"-joined answer texts. holds, adding and isRight all go through
 * positions, so one parsing rule applies everywhere.
 */
#include "mocks/page/QXAnswerChoice.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "platform/foundation/Text.h"

std::vector<long> QXAnswerChoice::positions(std::string_view answer) {
    std::vector<long> found;
    for (const std::string& piece : fnd::text::split(answer, "|")) {
        long value = 0;
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars must consume the whole piece, so " 2", "2a", "" and "-1" are dropped. As a
        // result, "2|x|0" gives 2 then 0.
        if (error == std::errc{} && end == piece.data() + piece.size() && !piece.empty() && value >= 0)
            found.push_back(value);
    }
    return found;
}

bool QXAnswerChoice::holds(std::string_view answer, long position) {
    auto all = positions(answer);
    return std::find(all.begin(), all.end(), position) != all.end();
}

std::string QXAnswerChoice::adding(std::string_view answer, long position) {
    if (holds(answer, position)) return std::string(answer);
    std::string added(answer);
    // For example, adding("2", 0) gives "2|0", and adding("", 3) gives "3".
    if (!added.empty()) added += '|';
    return added + std::to_string(position);
}

bool QXAnswerChoice::isRight(std::string_view choice, std::string_view rightAnswer) {
    auto chosen = positions(choice);
    if (chosen.empty()) return false;
    auto right = positions(rightAnswer);
    // Duplicates and order do not matter, so "0|2|0" is right against "2|0".
    return std::set<long>(chosen.begin(), chosen.end()) == std::set<long>(right.begin(), right.end());
}
