#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TextMeasure.h"

namespace {

using ui::Font;
using ui::Size;
using ui::TextMeasure;

TEST(TextMeasureTest, SizeGrowsWithTheTextAndStaysWithinTheWidth) {
    const Font font = Font::systemFontOfSize(14);
    const double width = 120;
    std::string text;
    Size previous{0, 0};
    for (int i = 0; i < 40; ++i) {
        text += i % 3 == 0 ? "题" : i % 3 == 1 ? "a" : " ";
        SCOPED_TRACE(text);
        Size size = TextMeasure::boundingSize(text, font, {width, TextMeasure::kUnlimited});
        EXPECT_LE(size.width, width);
        EXPECT_GE(size.height, previous.height);
        // On one line the width only grows.
        if (size.height == previous.height) {
            EXPECT_GE(size.width, previous.width - 1e-9);
        }
        previous = size;
    }
    // Forty characters of 14 points cannot fit on one 120-point line.
    EXPECT_GT(previous.height, 2 * Font::systemFontOfSize(14).lineHeight() - 1);
}

TEST(TextMeasureTest, MeasuringIsDeterministicAndFontsMatter) {
    const std::string text = "中公教育 QuorexDurel 1234";
    Size a = TextMeasure::boundingSize(text, Font::systemFontOfSize(13), {120, 30});
    Size b = TextMeasure::boundingSize(text, Font::systemFontOfSize(13), {120, 30});
    EXPECT_EQ(a, b);
    EXPECT_EQ(TextMeasure::boundingSize("", Font::systemFontOfSize(13), {120, 30}), (Size{0, 0}));
    Size big = TextMeasure::singleLineSize(text, Font::systemFontOfSize(20));
    Size small = TextMeasure::singleLineSize(text, Font::systemFontOfSize(12));
    EXPECT_GT(big.width, small.width);
    EXPECT_GT(big.height, small.height);
    // A face the install lacks measures as the system font.
    Font named = Font::fontWithName("FZLanTingHei-L-GBK", 12);
    EXPECT_EQ(named.familyName(), Font::kSystemFamily);
    EXPECT_EQ(TextMeasure::singleLineSize(text, named), small);
}

TEST(TextMeasureTest, AttributedRunsMeasureWithTheirOwnFonts) {
    ui::AttributedString plain("答案解析 ABC");
    ui::AttributedString larger = plain;
    ui::TextAttributes big;
    big.font = Font::systemFontOfSize(24);
    larger.addAttributes(big, {0, 2});  // UTF-16 range: the first two characters
    Font base = Font::systemFontOfSize(12);
    Size plainSize = TextMeasure::boundingSize(plain, base, {0, 0});
    Size largerSize = TextMeasure::boundingSize(larger, base, {0, 0});
    EXPECT_GT(largerSize.width, plainSize.width);
    EXPECT_GT(largerSize.height, plainSize.height);
    ASSERT_EQ(larger.runs().size(), 2u);
    EXPECT_EQ(larger.runs()[0].range, (ui::Range{0, 2}));
}

TEST(TextMeasureTest, AFixedLineHeightSetsEveryLineWhateverTheFontSize) {
    // Questions are read in lines of one fixed height, numbers in a larger size among them.
    ui::TextAttributes fixed;
    fixed.lineHeight = 25;
    std::string text;
    for (int i = 0; i < 30; ++i) text += "资料分析题";
    for (double size : {12.0, 17.0, 20.0}) {
        SCOPED_TRACE(size);
        ui::AttributedString paragraph(text, fixed);
        Size one = TextMeasure::boundingSize(ui::AttributedString("题", fixed), Font::systemFontOfSize(size), {200, 0});
        Size many = TextMeasure::boundingSize(paragraph, Font::systemFontOfSize(size), {200, 0});
        EXPECT_NEAR(one.height, 25, 0.5);
        double lines = std::round(many.height / 25);
        EXPECT_GT(lines, 1);
        EXPECT_NEAR(many.height, lines * 25, 0.5);
    }
}

TEST(TextMeasureTest, LabelsFitTheirTextAndLimitLines) {
    auto label = std::make_shared<ui::Label>();
    label->setFont(Font::systemFontOfSize(14));
    label->setText("这是一段需要换行显示的比较长的文字内容，用来检查标签的尺寸计算");
    Size oneLine = label->sizeThatFits({100, 0});
    label->setNumberOfLines(0);
    Size wrapped = label->sizeThatFits({100, 0});
    label->setNumberOfLines(2);
    Size twoLines = label->sizeThatFits({100, 0});
    EXPECT_GT(oneLine.width, 100);  // one line does not wrap
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GT(wrapped.height, twoLines.height);
    EXPECT_GT(twoLines.height, oneLine.height);
    EXPECT_EQ(wrapped.width, std::ceil(wrapped.width));  // whole points
}

// A server's text can be megabytes without a break; measuring it used to lay
// out every line (Pango's line breaking of one long run is quadratic), which
// froze the UI thread for minutes. Only what the bounds can show is laid out.
TEST(TextMeasureTest, AHugeTextIsMeasuredOnlyAsFarAsItCanBeSeen) {
    const Font font = Font::systemFontOfSize(14);
    const std::string huge(1 << 20, 'W');
    const std::string screenful(4000, 'W');

    Size bounded = TextMeasure::boundingSize(huge, font, {280, 500});
    // The lines that fit, the last one ellipsized.
    EXPECT_GT(bounded.height, 500 - 2 * font.lineHeight());
    EXPECT_LE(bounded.height, 500);
    EXPECT_LE(bounded.width, 280);

    // With a line limit the result is the same as for any text longer than the lines.
    ui::TextLayoutOptions threeLines{3, ui::LineBreakMode::TruncatingTail};
    EXPECT_EQ(TextMeasure::boundingSize(huge, font, {280, TextMeasure::kUnlimited}, threeLines),
              TextMeasure::boundingSize(screenful, font, {280, TextMeasure::kUnlimited}, threeLines));

    // A short text measures as before: the bound does not cut it.
    EXPECT_EQ(TextMeasure::boundingSize("用户名或密码错误", font, {280, 500}),
              TextMeasure::boundingSize("用户名或密码错误", font, {280, TextMeasure::kUnlimited}));

    // A label asked what fits in a screen, and laid out in it.
    ui::Label label;
    label.setNumberOfLines(0);
    label.setText(huge);
    Size fit = label.sizeThatFits({280, 568});
    EXPECT_LE(fit.height, 568);
    label.setFrame({0, 0, 280, 568});
    EXPECT_LE(label.textRectForBounds(label.bounds()).size.height, 568);
}

}  // namespace
