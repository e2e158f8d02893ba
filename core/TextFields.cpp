/*
 * Turns reply entries that come as text or numbers into text or checked counts: onlyText feeds
 * textOrEmpty, and countOf feeds countOrZero and countOrEmpty, which differ only in what a refused
 * count becomes.
 */
#include "core/TextFields.h"

#include <cmath>

namespace textfields {

fnd::Value numberAsText(const fnd::Value& value) { return value.isNumber() ? fnd::Value(value.stringValue()) : value; }

fnd::Value onlyText(const fnd::Value& value) {
    if (value.isText()) return value;
    if (value.isNumber()) return fnd::Value(value.stringValue());
    return {};
}

std::string textOrEmpty(const fnd::Value& value) {
    fnd::Value text = onlyText(value);
    return text.isText() ? text.text() : std::string();
}

std::optional<long long> countOf(const fnd::Value& value) {
    if (value.isInteger()) {
        const long long number = value.integerValue();
        if (number < 0 || number > kMostCount) return {};
        return number;
    }
    if (value.isReal()) {
        const double number = value.doubleValue();
        // The negated range test also refuses NaN, which fails every comparison; the floor test
        // refuses fractions, so 3.0 gives 3 and 2.5 nothing.
        if (!(number >= 0 && number <= static_cast<double>(kMostCount)) || number != std::floor(number)) return {};
        return static_cast<long long>(number);
    }
    if (!value.isText()) return {};
    const std::string& text = value.text();
    // Twelve digits reach at most 999,999,999,999, which is kMostCount, so the sum below cannot
    // overflow; leading zeros pass, "007" giving 7.
    if (text.empty() || text.size() > 12) return {};
    long long count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return {};
        count = count * 10 + (c - '0');
    }
    return count;
}

std::string countOrZero(const fnd::Value& value) {
    auto count = countOf(value);
    return count ? std::to_string(*count) : "0";
}

std::string countOrEmpty(const fnd::Value& value) {
    auto count = countOf(value);
    return count ? std::to_string(*count) : std::string();
}

}  // namespace textfields
