/*
 * Keeps the text together with a list of runs that cover it end to end in UTF-16 units. Every
 * range edit goes through apply: split makes run boundaries at both ends of the range, the runs
 * between them are changed, and coalesce joins equal neighbours so runs() stays minimal. Appending
 * shifts the other string's runs by the current length before joining the texts.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>

#include "platform/foundation/Text.h"

namespace ui {

// Each optional that `other` sets overwrites this one's value; underline and strike-through are
// ORed, so a merge can turn them on but never off.
void TextAttributes::merge(const TextAttributes& other) {
    if (other.font) font = other.font;
    if (other.foregroundColor) foregroundColor = other.foregroundColor;
    if (other.backgroundColor) backgroundColor = other.backgroundColor;
    if (other.kern) kern = other.kern;
    if (other.lineSpacing) lineSpacing = other.lineSpacing;
    if (other.lineHeight) lineHeight = other.lineHeight;
    if (other.alignment) alignment = other.alignment;
    underline = underline || other.underline;
    strikethrough = strikethrough || other.strikethrough;
    if (other.link) link = other.link;
}

AttributedString::AttributedString(std::string text, TextAttributes attributes)
    : text_(std::move(text)), length_(fnd::text::utf16Length(text_)) {
    // Empty text gets no run, so runs() is empty and attributesAtIndex returns empty attributes.
    if (length_ > 0) runs_.push_back({{0, length_}, std::move(attributes)});
}

// If `at` falls inside a run, that run is cut in two with copied attributes; for example, run
// {0,10} split at 4 becomes {0,4} and {4,6}, and 1 is returned. At the text's end no run starts,
// so runs_.size() comes back, which apply treats as the exclusive end.
std::size_t AttributedString::split(std::size_t at) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        Run& run = runs_[i];
        if (run.range.location == at) return i;
        if (at > run.range.location && at < run.range.end()) {
            Run tail{{at, run.range.end() - at}, run.attributes};
            run.range.length = at - run.range.location;
            runs_.insert(runs_.begin() + static_cast<long>(i) + 1, tail);
            return i + 1;
        }
    }
    return runs_.size();
}

template <class F>
void AttributedString::apply(Range range, F&& change) {
    // The end is clipped to the length: with length 10, range {8,5} ends at 10, and a range
    // starting at or past the end changes nothing.
    std::size_t end = std::min(range.end(), length_);
    if (range.location >= end) return;
    std::size_t first = split(range.location);
    // Splitting at the end only inserts a run after `first`, so `first` stays valid.
    std::size_t last = split(end);
    for (std::size_t i = first; i < last; ++i) change(runs_[i].attributes);
    coalesce();
}

void AttributedString::addAttributes(const TextAttributes& attributes, Range range) {
    apply(range, [&](TextAttributes& existing) { existing.merge(attributes); });
}

void AttributedString::setAttributes(const TextAttributes& attributes, Range range) {
    apply(range, [&](TextAttributes& existing) { existing = attributes; });
}

void AttributedString::append(const AttributedString& other) {
    for (const Run& run : other.runs_) {
        // Offsets are moved past the current text; length_ is still the old length here.
        runs_.push_back({{run.range.location + length_, run.range.length}, run.attributes});
    }
    text_ += other.text_;
    length_ += other.length_;
    coalesce();
}

void AttributedString::append(std::string_view text, const TextAttributes& attributes) {
    append(AttributedString(std::string(text), attributes));
}

TextAttributes AttributedString::attributesAtIndex(std::size_t index) const {
    for (const Run& run : runs_) {
        if (index >= run.range.location && index < run.range.end()) return run.attributes;
    }
    // An index outside every run, including any index into empty text, gives empty attributes.
    return {};
}

AttributedString AttributedString::withDefaults(const TextAttributes& base) const {
    // Base attributes sit under the whole text, and each run's own values are merged over them and
    // win.
    AttributedString result(text_, base);
    for (const auto& run : runs_) result.addAttributes(run.attributes, run.range);
    return result;
}

void AttributedString::coalesce() {
    std::vector<Run> joined;
    for (Run& run : runs_) {
        // Only adjacent runs are compared, since joining must keep the runs in order.
        if (!joined.empty() && joined.back().attributes == run.attributes) {
            joined.back().range.length += run.range.length;
        } else {
            joined.push_back(std::move(run));
        }
    }
    runs_ = std::move(joined);
}

}  // namespace ui
