/*
 * Wraps a compiled ICU pattern behind a pointer to Impl. Each match converts the UTF-8 text to a
 * UnicodeString and makes a fresh matcher, so a Regex keeps no match state between calls.
 */
#include "platform/foundation/Regex.h"

#include <unicode/regex.h>

namespace fnd {

namespace {
icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}
}  // namespace

struct Regex::Impl {
    std::unique_ptr<icu::RegexPattern> pattern;
};

Regex::Regex(std::string_view pattern) : impl_(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError error;
    impl_->pattern.reset(icu::RegexPattern::compile(unicode(pattern), 0, error, status));
    // On a compile error the pattern is dropped, so isValid is false and both matching methods
    // return false.
    if (U_FAILURE(status)) impl_->pattern.reset();
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::isValid() const { return impl_->pattern != nullptr; }

bool Regex::matchesWhole(std::string_view text) const {
    if (!impl_->pattern) return false;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString input = unicode(text);
    std::unique_ptr<icu::RegexMatcher> matcher(impl_->pattern->matcher(input, status));
    if (U_FAILURE(status)) return false;
    // matches succeeds only if the whole input matches, while find in search stops at the first
    // match anywhere; a failed status counts as no match.
    bool result = matcher->matches(status);
    return U_SUCCESS(status) && result;
}

bool Regex::search(std::string_view text) const {
    if (!impl_->pattern) return false;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString input = unicode(text);
    std::unique_ptr<icu::RegexMatcher> matcher(impl_->pattern->matcher(input, status));
    if (U_FAILURE(status)) return false;
    bool result = matcher->find(status);
    return U_SUCCESS(status) && result;
}

bool matchesWhole(std::string_view pattern, std::string_view text) { return Regex(pattern).matchesWhole(text); }

}  // namespace fnd
