// The article's body as the web views show it, and the texts around it, as
// plain functions. Only real <img> tags are made as wide as the view: an
// address or a word with "img" in it stays as written.
#pragma once

#include <string>

class YVNewsArticleHTML {
public:
    static constexpr double kFontSize = 14.0;
    // Where the body starts below the article's title, source and date.
    static constexpr double kBodyTop = 70;

    // The article screen's page around the body (font size written by %f).
    static std::string articlePage(const std::string& content);
    // The inline article's page: the body cleaned of indentation, line
    // breaks, tabs and stray octal escapes, then put in its template.
    static std::string inlinePage(const std::string& content);
    static std::string cleanedInlineContent(const std::string& content);
    // Every <img tag (any case) given the full width.
    static std::string fullWidthImages(const std::string& html);
    // The date part of "yyyy-MM-dd HH:mm:ss": its first ten characters, the
    // whole text when shorter.
    static std::string dateOf(const std::string& createDateTime);
    // "来源:" followed by the source; nothing at all when there is none.
    static std::string sourceText(const std::string& dataSource);
};
