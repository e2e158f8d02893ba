// Regular expressions with ICU's syntax and meaning (as the original platform's
// predicates use: "\d" is any decimal digit, ASCII or not).
#pragma once

#include <memory>
#include <string_view>

namespace fnd {

class Regex {
public:
    // An invalid pattern makes a regex that matches nothing.
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool isValid() const;
    // The whole text matches (a predicate's MATCHES).
    bool matchesWhole(std::string_view text) const;
    // Some part of the text matches.
    bool search(std::string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One-shot form of Regex(pattern).matchesWhole(text).
bool matchesWhole(std::string_view pattern, std::string_view text);

}  // namespace fnd
