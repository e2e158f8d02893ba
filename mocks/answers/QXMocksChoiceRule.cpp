/*
 * Parses both "|"-joined texts into sets of positions and compares the sets, so the order of the
 * pieces and any repeats do not matter.
 */
#include "mocks/answers/QXMocksChoiceRule.h"

#include <charconv>
#include <optional>
#include <set>

namespace {

// The positions of a "|"-joined text; nothing when a piece is not a number.
std::optional<std::set<long>> positionsOf(std::string_view text) {
    std::set<long> positions;
    while (!text.empty()) {
        size_t bar = text.find('|');
        std::string_view piece = text.substr(0, bar);
        long position = 0;
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), position);
        // A piece with anything after its digits, or an empty piece at the start or middle as in
        // "0||2", fails the whole text; a single trailing "|" does not, since the rest after it is
        // empty.
        if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
        positions.insert(position);
        text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
    }
    return positions;
}

}  // namespace

bool QXMocksChoiceRule::isRight(std::string_view choice, std::string_view rightAnswer) {
    auto chosen = positionsOf(choice);
    auto right = positionsOf(rightAnswer);
    // An empty choice parses to an empty set, which is never right; a failed parse on either side
    // also gives false.
    return chosen && right && !chosen->empty() && *chosen == *right;
}
