// The article's page texts: the template exactly, the full-width rule only
// for real picture tags, the inline article's cleaning, and dates cut safely.
#include <gtest/gtest.h>

#include "account/news/YVNewsArticleHTML.h"

namespace {

// The whole page string is compared exactly, so any change of space or newline in the template
// fails here. The font size is written as "14.000000" with no unit.
TEST(YVNewsArticleHTMLTest, ArticlePageIsTheTemplateAtFourteen) {
    EXPECT_EQ(YVNewsArticleHTML::articlePage("<p>正文</p>"),
              "<html> \n<head> \n<style type=\"text/css\"> \nbody {font-size: 14.000000;}\n</style> \n</head> \n"
              "<body style=\"line-height:20px\"><p>正文</p></body> \n</html>");
}

// width="100%" is put right after the tag name of real img tags, in any letter case, including a
// bare one. The text "img" in a link or in its words, "<imgx>", and a cut-off "<im" at the end
// stay unchanged.
TEST(YVNewsArticleHTMLTest, OnlyPictureTagsGetTheFullWidth) {
    struct Case {
        const char* html;
        const char* expected;
    } cases[] = {
        {R"(<img src="a.jpg">)", R"(<img width="100%" src="a.jpg">)"},
        {R"(<IMG src="a.jpg"/>)", R"(<IMG width="100%" src="a.jpg"/>)"},
        {"<img>", R"(<img width="100%">)"},
        {R"(<a href="http://h/news/img/x.jpg">img</a>)", R"(<a href="http://h/news/img/x.jpg">img</a>)"},
        {"<p>imgur 与 <imgx> 都不是图片</p>", "<p>imgur 与 <imgx> 都不是图片</p>"},
        {"末尾<im", "末尾<im"},
    };
    for (const auto& c : cases) EXPECT_EQ(YVNewsArticleHTML::fullWidthImages(c.html), c.expected) << c.html;
}

// Paragraphs styled with the indent lose their opening tag. CR, LF and tab go, outer spaces are
// trimmed, and backslash-digit runs are dropped. The width is added to pictures with no space
// before src. Empty input stays empty.
TEST(YVNewsArticleHTMLTest, InlineArticleIsCleanedThenPutInItsTemplate) {
    struct Case {
        const char* content;
        const char* cleaned;
    } cases[] = {
        {"<p style=\"text-indent:2em;\">第一段</p>\r\n\t<p style=\"text-indent:2em;\">第二段</p>",
         "第一段</p>第二段</p>"},
        {"  <p>一\\351二\\227三</p>\n", "<p>一二三</p>"},
        {"<p>图\n</p><img\nsrc=\"http://h/news/img/a\">", R"(<p>图</p><img width="100%"src="http://h/news/img/a">)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(YVNewsArticleHTML::cleanedInlineContent(c.content), c.cleaned) << c.content;
    // The inline template differs from articlePage: it has a doctype, a UTF-8 meta, a "px" unit
    // and a div around the body.
    EXPECT_EQ(
        YVNewsArticleHTML::inlinePage("<p>x</p>"),
        "<!DOCTYPE html> \n<head> \n<meta charset=\"UTF-8\"><style type=\"text/css\"> \nbody "
        "{font-size:14.000000px;}\n</style> \n</head> \n<body style=\"line-height:20px\"><div><p>x</p></div></body> "
        "\n</html>");
}

// dateOf keeps the first ten characters. Shorter texts, even empty ones, come back whole rather
// than being cut out of range.
TEST(YVNewsArticleHTMLTest, TheDateIsTheFirstTenCharactersOrTheWholeText) {
    EXPECT_EQ(YVNewsArticleHTML::dateOf("2026-11-30 08:07:00"), "2026-11-30");
    EXPECT_EQ(YVNewsArticleHTML::dateOf("2026-11"), "2026-11");
    EXPECT_EQ(YVNewsArticleHTML::dateOf(""), "");
}

}  // namespace
