// Text with attributes over ranges: font, colours, underline, strike-through,
// kerning, paragraph spacing and links. Ranges count UTF-16 units, as the screens
// compute them. Attributes added over a range merge into what is there
// (a later value wins for the same attribute).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextStyle.h"

namespace ui {

struct Range {
    std::size_t location = 0;
    std::size_t length = 0;
    std::size_t end() const { return location + length; }
    bool operator==(const Range&) const = default;
};

// Every member has an initializer, so that a designated initializer naming
// only some of them leaves the rest empty without a compiler warning.
struct TextAttributes {
    std::optional<Font> font{};
    std::optional<Color> foregroundColor{};
    std::optional<Color> backgroundColor{};
    std::optional<double> kern{};
    std::optional<double> lineSpacing{};
    // Every line of the paragraph exactly this many points tall (the
    // platform's minimum and maximum line height both set to it), the extra
    // room shared above and below the glyphs.
    std::optional<double> lineHeight{};
    std::optional<TextAlignment> alignment{};
    bool underline = false;
    bool strikethrough = false;
    // The address a tap on the text opens (links of HTML texts).
    std::optional<std::string> link{};

    // Sets what `other` sets.
    void merge(const TextAttributes& other);
    bool operator==(const TextAttributes&) const = default;
};

class AttributedString {
public:
    struct Run {
        Range range;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, TextAttributes attributes = {});

    const std::string& string() const { return text_; }
    // In UTF-16 units.
    std::size_t length() const { return length_; }

    // Ranges beyond the end are cut to it.
    void addAttributes(const TextAttributes& attributes, Range range);
    void setAttributes(const TextAttributes& attributes, Range range);
    void append(const AttributedString& other);
    void append(std::string_view text, const TextAttributes& attributes = {});
    TextAttributes attributesAtIndex(std::size_t index) const;
    // A copy with the base attributes under every run (what a label draws
    // with its own font and colour).
    AttributedString withDefaults(const TextAttributes& base) const;

    // Consecutive runs covering the whole text, neighbours with equal attributes joined.
    const std::vector<Run>& runs() const { return runs_; }

    bool operator==(const AttributedString&) const = default;

private:
    // Makes `at` a run boundary; returns the index of the run starting there.
    std::size_t split(std::size_t at);
    void coalesce();
    template <class F>
    void apply(Range range, F&& change);

    std::string text_;
    std::size_t length_ = 0;
    std::vector<Run> runs_;
};

}  // namespace ui
