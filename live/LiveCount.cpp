#include "live/LiveCount.h"

#include <cctype>
#include <cmath>

namespace {

// A text whose reading gives a number: blanks, an optional sign, a digit.
bool textHoldsANumber(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
}

}  // namespace

std::optional<long long> liveCount(const fnd::Value& value) {
    if (value.isReal()) {
        // A real beyond the range would read clamped: refused before that.
        const double number = value.doubleValue();
        if (!std::isfinite(number) || number < 0 || number > double(kMostLiveCount)) return std::nullopt;
    } else if (value.isText()) {
        if (!textHoldsANumber(value.text())) return std::nullopt;
    } else if (!value.isInteger()) {
        return std::nullopt;
    }
    const long long count = value.integerValue();
    if (count < 0 || count > kMostLiveCount) return std::nullopt;
    return count;
}
