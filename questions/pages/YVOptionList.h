// The options of a question page: a page block (YVPageBlock) with one row
// per option part in the order of the parts, stacked with 13 points below
// each row:
//
//   text option     the text at (65, 0, 245, h), h its measured height at
//                   17 points; the row (0, o, W, h + 12); o grows by h + 25
//   picture option  no text, the picture button shown; the row
//                   (0, o, W, 152); o grows by 165
//
// The first five rows get the letters "A" to "E"; later rows keep the
// letter they were made with. Every row starts not chosen; the rows are
// known as "option1", "option2", … in their order.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "questions/pages/YVOptionControl.h"
#include "questions/pages/YVPageBlock.h"
#include "questions/records/YVXingCeDetail.h"

class YVOptionList {
public:
    using RowFactory = std::function<std::shared_ptr<YVOptionControl>(const ui::Rect& frame)>;

    // The room below each row.
    static constexpr double kRowGap = 13;

    struct Options {
        RowFactory makeRow;
        // The practice page hides a text option's picture button; the other
        // pages leave it as made, without an address, so it shows nothing.
        bool hidePictureOfTextOption = false;
    };

    struct Result {
        // The rows' block, laid out; a page may add more below them and adds it to its stack.
        YVPageBlock block;
        // The final offset o.
        double height = 0;
        std::vector<std::shared_ptr<YVOptionControl>> rows;
    };

    static Result build(const YVXingCeDetail& question, const Options& options);

    // `sizeForString:withFontSize:withWidth:` — the text's size in the page
    // font within width × 2000.
    static ui::Size sizeForString(const std::string& text, double fontSize, double width);
};
