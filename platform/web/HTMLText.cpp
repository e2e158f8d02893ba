/*
 * Turns HTML into attributed text by parsing it with Gumbo and walking the tree once with a
 * Builder. Each element copies the attributes it inherited, applies its tag's own effect and then
 * its style attribute, and hands the copy to its children. The Builder folds white space and holds
 * spaces and line breaks back until visible text needs them, which keeps stray spaces and blank
 * lines off the start and the end. The colour and size parsers return nothing for text they do not
 * know, so the inherited value stays.
 */
#include "platform/web/HTMLText.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Text.h"

namespace web {

namespace {

// --- reading attribute values

std::string_view attribute(const GumboElement& element, const char* name) {
    // A missing attribute gives an empty view, which every parser below treats as no value.
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
    return found ? std::string_view(found->value) : std::string_view();
}

// Lowercases as well as trimming, so " Bold " matches as "bold".
std::string trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return fnd::text::lowercased(text);
}

std::optional<ui::Color> namedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        std::uint32_t rgb;
    };
    static constexpr std::array<Named, 12> kNames{{{"black", 0x000000},
                                                   {"white", 0xFFFFFF},
                                                   {"red", 0xFF0000},
                                                   {"green", 0x008000},
                                                   {"blue", 0x0000FF},
                                                   {"yellow", 0xFFFF00},
                                                   {"orange", 0xFFA500},
                                                   {"gray", 0x808080},
                                                   {"grey", 0x808080},
                                                   {"purple", 0x800080},
                                                   {"navy", 0x000080},
                                                   {"maroon", 0x800000}}};
    for (const auto& named : kNames)
        if (named.name == name) return ui::Color::hex(named.rgb);
    return std::nullopt;
}

// "#rgb", "#rrggbb", "rgb(r, g, b)" or a common colour name.
std::optional<ui::Color> parseColor(std::string_view value) {
    std::string text = trimmed(value);
    // The three-digit shorthand doubles each digit: "#f0a" becomes "#ff00aa".
    if (text.size() == 4 && text[0] == '#') text = {'#', text[1], text[1], text[2], text[2], text[3], text[3]};
    if (text.starts_with('#')) return ui::Color::fromHexString(text);
    int r = 0, g = 0, b = 0;
    // A space in the format matches any amount of white space, none included, so "rgb(1,2,3)" and
    // "rgb(1 , 2 , 3 )" both give three numbers.
    if (std::sscanf(text.c_str(), "rgb(%d ,%d ,%d )", &r, &g, &b) == 3) return ui::Color::rgb255(r, g, b);
    return namedColor(text);
}

// "14px", "12pt", "1.5em", "120%" against the size in force.
std::optional<double> parseFontSize(std::string_view value, double current) {
    std::string text = trimmed(value);
    char* end = nullptr;
    // The number must come first, and the rest is the unit, matched exactly, so "14 px" is
    // refused. For example, "12pt" gives 16, and "150%" or "1.5em" against a current 16 give 24. A
    // zero or negative size is refused.
    double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || number <= 0) return std::nullopt;
    std::string_view unit(end);
    if (unit == "pt") return number * 4 / 3;
    if (unit == "em" || unit == "rem") return number * current;
    if (unit == "%") return number * current / 100;
    if (unit == "px" || unit.empty()) return number;
    return std::nullopt;
}

// The sizes of <font size="1">…<font size="7">.
std::optional<double> legacyFontSize(std::string_view value) {
    static constexpr std::array<double, 7> kSizes{10, 13, 16, 18, 24, 32, 48};
    // atoi gives 0 for text that is not a number, which falls outside 1 to 7. "3" picks the third
    // entry, 16.
    int index = std::atoi(std::string(value).c_str());
    if (index < 1 || index > 7) return std::nullopt;
    return kSizes[static_cast<std::size_t>(index - 1)];
}

// --- what elements do to the attributes

void setSize(ui::TextAttributes& attributes, double size) { attributes.font->pointSize = size; }

void applyDeclaration(ui::TextAttributes& attributes, const std::string& property, std::string_view value) {
    std::string v = trimmed(value);
    if (property == "color") {
        if (auto color = parseColor(v)) attributes.foregroundColor = color;
    } else if (property == "font-size") {
        if (auto size = parseFontSize(v, attributes.font->pointSize)) setSize(attributes, *size);
    } else if (property == "font-weight") {
        // The keywords, or a numeric weight of 600 or more, mean bold. Anything else, "400" or
        // "lighter" included, sets regular, so a child can undo an inherited bold.
        bool bold = v == "bold" || v == "bolder" || std::atoi(v.c_str()) >= 600;
        attributes.font->weight = bold ? ui::FontWeight::Bold : ui::FontWeight::Regular;
    } else if (property == "font-style") {
        attributes.font->italic = v == "italic" || v == "oblique";
    } else if (property == "text-decoration" || property == "text-decoration-line") {
        // Decorations are only ever turned on here, so "none" leaves an inherited underline in
        // place. The substring search lets "underline line-through" set both.
        if (v.find("underline") != std::string::npos) attributes.underline = true;
        if (v.find("line-through") != std::string::npos) attributes.strikethrough = true;
    }
}

// A style attribute: "color: red; font-size: 14px".
void applyStyle(ui::TextAttributes& attributes, std::string_view style) {
    // Declarations without a colon are skipped. The value is everything after the first colon, so
    // a value may itself contain colons.
    for (const std::string& declaration : fnd::text::split(style, ";")) {
        auto colon = declaration.find(':');
        if (colon == std::string::npos) continue;
        applyDeclaration(attributes, trimmed(declaration.substr(0, colon)), declaration.substr(colon + 1));
    }
}

// The heading tags follow each other in the parser's list of tags.
bool isHeading(GumboTag tag) { return tag >= GUMBO_TAG_H1 && tag <= GUMBO_TAG_H6; }

// Multiplies the size in force, so an h2 inside 16-point text becomes 24 points. h4 keeps the size
// through the default case.
double headingScale(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_H1: return 2;
    case GUMBO_TAG_H2: return 1.5;
    case GUMBO_TAG_H3: return 1.17;
    case GUMBO_TAG_H5: return 0.83;
    case GUMBO_TAG_H6: return 0.67;
    default: return 1;
    }
}

// The order is heading first, then the tag's switch, then the style attribute, so an inline style
// overrides the tag: <b style="font-weight: normal"> ends up regular.
void applyElement(ui::TextAttributes& attributes, const GumboElement& element) {
    if (isHeading(element.tag)) {
        attributes.font->weight = ui::FontWeight::Bold;
        setSize(attributes, attributes.font->pointSize * headingScale(element.tag));
    }
    switch (element.tag) {
    case GUMBO_TAG_B:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_TH: attributes.font->weight = ui::FontWeight::Bold; break;
    case GUMBO_TAG_I:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_CITE: attributes.font->italic = true; break;
    case GUMBO_TAG_U:
    case GUMBO_TAG_INS: attributes.underline = true; break;
    case GUMBO_TAG_S:
    case GUMBO_TAG_STRIKE:
    case GUMBO_TAG_DEL: attributes.strikethrough = true; break;
    case GUMBO_TAG_FONT:
        if (auto color = parseColor(attribute(element, "color"))) attributes.foregroundColor = color;
        if (auto size = legacyFontSize(attribute(element, "size"))) setSize(attributes, *size);
        break;
    case GUMBO_TAG_A:
        // An <a> without an href changes nothing.
        if (auto href = attribute(element, "href"); !href.empty()) {
            attributes.link = std::string(href);
            attributes.underline = true;
            attributes.foregroundColor = HTMLText::linkColor();
        }
        break;
    default: break;
    }
    applyStyle(attributes, attribute(element, "style"));
}

// The content of these elements is never shown as text; element() returns before visiting their
// children.
bool isDropped(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_SVG: return true;
    default: return false;
    }
}

bool isBlock(GumboTag tag) {
    if (isHeading(tag)) return true;
    switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_ADDRESS: return true;
    default: return false;
    }
}

// Only these five characters fold. Any other byte, non-ASCII included, is kept as text.
bool isFoldedSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f'; }

// Appends text as a browser lays it out: white space folded, blocks on lines
// of their own, breaks held back until visible text follows them.
class Builder {
public:
    // Text, white-space and CDATA nodes go to text(), and element and template nodes go to
    // element(). Comments and any other node kinds add nothing.
    void walk(const GumboNode& node, const ui::TextAttributes& attributes) {
        if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE || node.type == GUMBO_NODE_CDATA) {
            text(node.v.text.text, attributes);
        } else if (node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE) {
            element(node.v.element, attributes);
        }
    }

    // Callable only on an rvalue, as attributedString does with std::move, because it moves the
    // built string out.
    ui::AttributedString result() && { return std::move(out_); }

private:
    void element(const GumboElement& element, const ui::TextAttributes& inherited) {
        if (isDropped(element.tag)) return;
        // A <br> returns before any attributes are applied and adds a break each time, so <br><br>
        // gives two newlines once text follows.
        if (element.tag == GUMBO_TAG_BR) return lineBreak();
        ui::TextAttributes attributes = inherited;
        applyElement(attributes, element);
        // A block ends the line both before and after itself. Adjacent blocks still leave a single
        // break, because endLine only sets one when none is pending.
        if (isBlock(element.tag)) endLine();
        if (element.tag == GUMBO_TAG_LI) literal("• ", attributes);
        // A tab goes before every cell except the first of a row, since the row's endLine has set
        // lineStart_.
        if ((element.tag == GUMBO_TAG_TD || element.tag == GUMBO_TAG_TH) && !lineStart_) literal("\t", attributes);
        for (unsigned i = 0; i < element.children.length; ++i)
            walk(*static_cast<const GumboNode*>(element.children.data[i]), attributes);
        if (isBlock(element.tag)) endLine();
    }

    // A space is only remembered, and only after text since the last line start or separator; the
    // next visible character writes it. For example, at a line start "  a  b " yields "a b" and
    // leaves one space pending, which a following line break discards.
    void text(std::string_view text, const ui::TextAttributes& attributes) {
        std::string piece;
        for (char ch : text) {
            if (isFoldedSpace(ch)) {
                if (!piece.empty() || !suppressSpace_) pendingSpace_ = true;
                continue;
            }
            flushPending(piece);
            piece += ch;
        }
        // A node of only white space writes nothing and leaves lineStart_ and suppressSpace_ as
        // they were.
        if (piece.empty()) return;
        out_.append(piece, attributes);
        lineStart_ = false;
        suppressSpace_ = false;
    }

    // Text that is not folded and takes no space around it (bullets, cell separators).
    void literal(std::string_view text, const ui::TextAttributes& attributes) {
        std::string piece;
        // Dropping the pending space before flushing puts any held breaks before the bullet or
        // tab, but never a space. suppressSpace_ then keeps the next text from opening with a
        // space.
        pendingSpace_ = false;
        flushPending(piece);
        piece += text;
        out_.append(piece, attributes);
        lineStart_ = false;
        suppressSpace_ = true;
    }

    void flushPending(std::string& piece) {
        // Breaks take the place of a pending space, so a space before a newline is never written.
        if (breaks_ > 0) piece.append(static_cast<std::size_t>(breaks_), '\n');
        else if (pendingSpace_) piece += ' ';
        breaks_ = 0;
        pendingSpace_ = false;
    }

    // The end of a block: what follows starts a new line (one, however many
    // blocks end here).
    void endLine() {
        // lineStart_ is true at the very start, so a leading block adds no break. A held break is
        // only written when text follows, so nothing trails the result.
        if (!lineStart_ && breaks_ == 0) breaks_ = 1;
        startLine();
    }

    void lineBreak() {
        // Unlike endLine, each <br> counts, even at a line start.
        ++breaks_;
        startLine();
    }

    void startLine() {
        pendingSpace_ = false;
        lineStart_ = true;
        suppressSpace_ = true;
    }

    ui::AttributedString out_;
    // lineStart_ starts true, so the first text needs no break. breaks_ counts the newlines held
    // until the next visible text.
    bool lineStart_ = true;
    bool pendingSpace_ = false;
    // No space may open a line or follow a separator.
    bool suppressSpace_ = true;
    int breaks_ = 0;
};

}  // namespace

ui::Color HTMLText::linkColor() { return ui::Color::hex(0x1565C0); }

ui::AttributedString HTMLText::attributedString(std::string_view html, const ui::TextAttributes& base) {
    ui::TextAttributes attributes = base;
    // A font is needed because applyElement and applyDeclaration read and write through
    // attributes.font.
    if (!attributes.font) attributes.font = ui::Font::defaultFont();
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    Builder builder;
    // The walk starts at the document root, and isDropped removes the head, so only body text
    // remains.
    builder.walk(*output->root, attributes);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return std::move(builder).result();
}

}  // namespace web
