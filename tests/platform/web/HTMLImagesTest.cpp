// The pictures of an HTML text, as a teacher's analysis carries them.
#include <gtest/gtest.h>

#include "platform/web/HTMLImages.h"

namespace {

TEST(HTMLImagesTest, GivesEverySourceInDocumentOrder) {
    struct Case {
        const char* what;
        const char* html;
        std::vector<std::string> sources;
    };
    // Covers no image, upper-case tag and attribute names with single or no quotes, an empty or
    // absent src, and an &amp; entity inside a value; the sources come back in document order.
    const std::vector<Case> cases = {
        {"none", "<p>故正确答案为B。</p>", {}},
        {"in paragraphs, after a head with a style",
         "<head><style>img{max-width:270px !important;}</style></head><p>如图：</p><p><img src=\"http://a/1.png\"></p>"
         "<p>又如<IMG SRC='http://a/2.png' width=300></p>",
         {"http://a/1.png", "http://a/2.png"}},
        {"an empty or missing source is left out",
         "<img src=\"\"><img alt=\"图\"><img src=http://a/3.png>",
         {"http://a/3.png"}},
        {"entities are read", "<img src=\"http://a/p.png?name=x&amp;w=2\">", {"http://a/p.png?name=x&w=2"}},
    };
    // The streamed text names the failing case, which the compared vectors alone would not show.
    for (const auto& c : cases) EXPECT_EQ(web::HTMLImages::sources(c.html), c.sources) << c.what;
}

}  // namespace
