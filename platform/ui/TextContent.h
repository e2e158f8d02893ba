// The text a label or text view shows: plain text, or attributed text with
// its characters kept as the plain text too. Setting either replaces the other.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"

namespace ui {

class TextContent {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) {
        text_ = std::move(text);
        attributed_.reset();
    }
    void setAttributed(AttributedString text) {
        text_ = text.string();
        attributed_ = std::move(text);
    }
    bool isAttributed() const { return attributed_.has_value(); }
    // The text with the font and colour under every run that sets none.
    AttributedString attributed(const Font& font, const Color& color) const {
        TextAttributes base;
        base.font = font;
        base.foregroundColor = color;
        return attributed_ ? attributed_->withDefaults(base) : AttributedString(text_, base);
    }

private:
    std::string text_;
    std::optional<AttributedString> attributed_;
};

}  // namespace ui
