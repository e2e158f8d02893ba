/*
 * Builds the HTML for the article web views and the texts around them.
 */
#include "account/news/YVNewsArticleHTML.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

namespace {

// Matches "img" in any letter case after the '<'; the match must be followed by the end of the
// text, a space, '>', '/', a tab or a line break. "<IMG src" matches, "<imgx" does not.
bool isImgTagAt(const std::string& html, std::size_t at) {
    if (at + 3 > html.size()) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        // OR-ing with 0x20 turns ASCII capitals into small letters before the compare.
        if ((html[at + i] | 0x20) != "img"[i]) return false;
    }
    if (at + 3 == html.size()) return true;
    char next = html[at + 3];
    return next == ' ' || next == '>' || next == '/' || next == '\t' || next == '\n' || next == '\r';
}

}  // namespace

std::string YVNewsArticleHTML::fullWidthImages(const std::string& html) {
    std::string out;
    out.reserve(html.size());
    for (std::size_t at = 0; at < html.size(); ++at) {
        out += html[at];
        // The three letters are copied as written and the attribute follows them, e.g. `<img
        // src="a">` becomes `<img width="100%" src="a">`.
        if (html[at] == '<' && isImgTagAt(html, at + 1)) {
            out.append(html, at + 1, 3);
            out += " width=\"100%\"";
            at += 3;
        }
    }
    return out;
}

std::string YVNewsArticleHTML::articlePage(const std::string& content) {
    // %f writes the font size as 14.000000.
    return fnd::format(
        "<html> \n<head> \n<style type=\"text/css\"> \nbody {font-size: %f;}\n</style> \n</head> \n"
        "<body style=\"line-height:20px\">%@</body> \n</html>",
        kFontSize, fullWidthImages(content));
}

std::string YVNewsArticleHTML::cleanedInlineContent(const std::string& content) {
    std::string text = fullWidthImages(content);
    // The listed strings are removed in this order, and then the text is trimmed.
    for (const char* gone : {"<p style=\"text-indent:2em;\">", "\r", "\n", "\t", "\\351", "\\227"}) {
        text = fnd::text::replacingAll(text, gone, "");
    }
    return fnd::text::trimmed(text);
}

std::string YVNewsArticleHTML::inlinePage(const std::string& content) {
    return fnd::format(
        "<!DOCTYPE html> \n<head> \n<meta charset=\"UTF-8\"><style type=\"text/css\"> \nbody {font-size:%fpx;}\n"
        "</style> \n</head> \n<body style=\"line-height:20px\"><div>%@</div></body> \n</html>",
        kFontSize, cleanedInlineContent(content));
}

std::string YVNewsArticleHTML::dateOf(const std::string& createDateTime) {
    // Cuts at UTF-16 units, not bytes.
    return fnd::text::utf16Substring(createDateTime, 0, 10);
}

std::string YVNewsArticleHTML::sourceText(const std::string& dataSource) {
    // An empty source gives an empty text rather than a bare "来源:".
    return dataSource.empty() ? std::string() : "来源:" + dataSource;
}
