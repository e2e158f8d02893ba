// The fixed look every question page shares: the reading font, the colours
// of the question number and of marking, and the paragraph of question text
// (lines exactly 25 points tall, so that Chinese text with numbers and Latin
// letters in it keeps an even rhythm). W is the width of the main screen.
#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

class YVQuestionLook {
public:
    static constexpr const char* kFontName = "FZLanTingHei-L-GBK";
    static constexpr double kLineHeight = 25;
    static constexpr double kTextSize = 17;
    static constexpr double kNumberSize = 20;

    static ui::Font font(double size);
    // "#23ACC4": the question number and the options chosen before marking.
    static ui::Color chosenColor();
    // "#1DC784": right options after marking.
    static ui::Color rightColor();
    // "#F5617A": chosen options that are wrong.
    static ui::Color wrongColor();
    // The captions and texts of the analysis.
    static ui::Color analysisColor();

    // The paragraph of question text in the font at that size and colour.
    static ui::TextAttributes paragraph(double size, const ui::Color& color);

    // The width of the main screen's bounds.
    static double screenWidth();
};
