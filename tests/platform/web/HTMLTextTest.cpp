/*
 * Checks the conversion of HTML into an attributed string: the plain text a browser would show,
 * and the font, colour, underline and link attributes each piece of text carries. The layout cases
 * run as a parameterised suite named after each case. The attribute tests find a piece's
 * attributes through attributesOf.
 */
#include "platform/web/HTMLText.h"

#include <gtest/gtest.h>

#include "platform/foundation/Text.h"

namespace {

using web::HTMLText;

// Finds the piece's byte offset in the UTF-8 string and turns it into a UTF-16 index by measuring
// the prefix, because attributesAtIndex is given UTF-16 positions; a prefix of one CJK character
// is 3 bytes but 1 unit.
ui::TextAttributes attributesOf(const ui::AttributedString& text, std::string_view piece) {
    auto at = text.string().find(piece);
    // A missing piece is reported, but the lookup still runs; substr(0, npos) then measures the
    // whole string.
    EXPECT_NE(at, std::string::npos) << piece;
    return text.attributesAtIndex(fnd::text::utf16Length(text.string().substr(0, at)));
}

struct TextCase {
    const char* name;
    const char* html;
    const char* text;
};

// Makes gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const TextCase& textCase, std::ostream* out) { *out << textCase.name; }

class HTMLTextLayout : public ::testing::TestWithParam<TextCase> {};

TEST_P(HTMLTextLayout, GivesTheTextABrowserWouldShow) {
    EXPECT_EQ(HTMLText::attributedString(GetParam().html).string(), GetParam().text);
}

// Test names come from each case's name field, so every name must be unique and a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, HTMLTextLayout,
    ::testing::Values(TextCase{"Paragraphs", "<p>第一段</p>\n  <p>第二段</p>", "第一段\n第二段"},
                      TextCase{"LineBreaks", "一<br>二<br/><br>三", "一\n二\n\n三"},
                      TextCase{"WhiteSpaceFolds", "  a \n\t b  <b> c </b> d ", "a b c d"},
                      TextCase{"NestedBlocksGiveOneBreak", "<div><div><p>a</p></div></div><div><p>b</p></div>", "a\nb"},
                      TextCase{"ScriptsStylesAndHeadDropped",
                               "<html><head><title>标题</title><style>p{color:red}</style></head>"
                               "<body><script>alert('x')</script><p>正文</p><noscript>no</noscript></body></html>",
                               "正文"},
                      TextCase{"EntitiesDecoded", "a &amp; b &lt;c&gt; &quot;d&quot;", "a & b <c> \"d\""},
                      TextCase{"ListItemsGetBullets", "<ul><li>一</li><li>二</li></ul>", "• 一\n• 二"},
                      TextCase{"TableRowsAndCells",
                               "<table><tr><th>科目</th><th>分数</th></tr>\n<tr><td> 行测 </td><td>80</td></tr>"
                               "<tr><td>申论</td><td></td></tr></table>",
                               "科目\t分数\n行测\t80\n申论\t"},
                      TextCase{"BrokenMarkupStillReads", "<p>a<b>b<p>c", "ab\nc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HTMLText, CarriesBoldItalicsColourSizeAndLinks) {
    ui::TextAttributes base;
    base.font = ui::Font::systemFontOfSize(15);
    base.foregroundColor = ui::Color::hex(0x333333);
    auto text = HTMLText::attributedString(
        "<p>plain <b>bold</b> <em>slanted</em> <font color=\"#ff0000\" size=\"5\">red</font> "
        "<span style=\"color: rgb(0, 0, 255); font-size: 20px; font-weight: bold\">blue</span> "
        "<a href=\"https://example.com/a?b=1\">link</a> <u>under</u> <h1>Title</h1></p>",
        base);

    auto plain = attributesOf(text, "plain");
    EXPECT_EQ(plain.font->pointSize, 15);
    EXPECT_EQ(plain.font->weight, ui::FontWeight::Regular);
    // Text outside any styling tag keeps the base attributes passed in.
    EXPECT_EQ(plain.foregroundColor, ui::Color::hex(0x333333));
    EXPECT_FALSE(plain.link);

    EXPECT_EQ(attributesOf(text, "bold").font->weight, ui::FontWeight::Bold);
    EXPECT_TRUE(attributesOf(text, "slanted").font->italic);
    EXPECT_FALSE(attributesOf(text, "bold").font->italic);

    auto red = attributesOf(text, "red");
    EXPECT_EQ(red.foregroundColor, ui::Color::hex(0xFF0000));
    // The font size="5" attribute is expected to give 24 points, while the span's CSS font-size of
    // 20px gives exactly 20.
    EXPECT_EQ(red.font->pointSize, 24);

    auto blue = attributesOf(text, "blue");
    EXPECT_EQ(blue.foregroundColor, ui::Color::hex(0x0000FF));
    EXPECT_EQ(blue.font->pointSize, 20);
    EXPECT_EQ(blue.font->weight, ui::FontWeight::Bold);

    auto link = attributesOf(text, "link");
    EXPECT_EQ(link.link, "https://example.com/a?b=1");
    EXPECT_TRUE(link.underline);
    // A link is underlined and drawn in the converter's linkColor, which replaces the base colour.
    EXPECT_EQ(link.foregroundColor, HTMLText::linkColor());

    EXPECT_TRUE(attributesOf(text, "under").underline);
    auto title = attributesOf(text, "Title");
    // h1 is expected at 30 points and bold, whatever the 15-point base.
    EXPECT_EQ(title.font->pointSize, 30);
    EXPECT_EQ(title.font->weight, ui::FontWeight::Bold);
}

TEST(HTMLText, UnreadableStylesLeaveTheTextAsItWas) {
    auto text = HTMLText::attributedString(
        "<span style=\"color: nonsense; font-size: big;;:\">x</span>"
        "<font color=\"#12\" size=\"9\">y</font>");
    // Unreadable colour and size values are ignored rather than failing, and the text itself is
    // kept.
    EXPECT_EQ(text.string(), "xy");
    auto x = attributesOf(text, "x");
    EXPECT_FALSE(x.foregroundColor);
    // No base attributes were passed, so the size falls back to the default font's.
    EXPECT_EQ(x.font->pointSize, ui::Font::defaultFont().pointSize);
    EXPECT_FALSE(attributesOf(text, "y").foregroundColor);
}

TEST(HTMLText, EmptyAndTextOnlyInputs) {
    EXPECT_EQ(HTMLText::attributedString("").string(), "");
    // Markup without text yields an empty string, with no newline left over from p or br.
    EXPECT_EQ(HTMLText::attributedString("<p></p><br>").string(), "");
    EXPECT_EQ(HTMLText::attributedString("只有文字").string(), "只有文字");
}

}  // namespace
