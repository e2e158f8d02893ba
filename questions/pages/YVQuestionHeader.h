// The header of a question page: the number, the count, the question type,
// the material and the stem, drawn from the top of the page down, one pass
// over the question's parts in order.
//
//   material text     kept (a later one replaces an earlier one); shown
//                     with the header text that follows it
//   material picture  the first header: header text (number, type and the
//                     material text so far), then the picture; later ones
//                     are not drawn
//   stem text         the first header: header text (number, type, the
//                     material text so far and the stem); later ones: the
//                     text alone
//   stem picture      the first header: header text (number and type, no
//                     material), then the picture; later ones: the picture
//                     alone
//
// The header is a page block (YVPageBlock) whose stack holds, from `top`
// down: texts read as HTML into read-only text views at x 4 and their
// fitting height, 312 points wide unless the page asks for another width;
// pictures as YVQuestionPicture buttons in a slot 120 high at x 10, 300
// wide unless the page asks for others, with 10 below it whatever arrives,
// so the page does not move when a picture comes. The header text that
// stands before a material picture has a white background, and on pages
// that ask for it also the one before a stem picture. Below the last part
// the header keeps 20 after a text and 10 otherwise (10 in all when nothing
// was drawn), or nothing on pages that leave no gap under the header.
//
// A question whose only material is text shows that text in front of its
// stem: a passage shared by several questions must be readable with each.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/netimage/URLImage.h"
#include "platform/ui/View.h"
#include "questions/pages/YVPageBlock.h"
#include "questions/pages/YVQuestionPicture.h"
#include "questions/records/YVXingCeDetail.h"

class YVQuestionHeader {
public:
    static constexpr double kTextX = 4;
    static constexpr double kTextWidth = 312;
    static constexpr double kPictureX = 10;

    struct Options {
        std::string numberText;
        long long count = 0;
        std::string typeText;
        bool whiteBeforeStemPicture = false;
        double top = 0;
        double textWidth = kTextWidth;
        bool gapBelow = true;
        // The width of the picture slot of the header, and of the stem
        // pictures drawn after it.
        double firstPictureWidth = YVQuestionPicture::kMaxWidth;
        double laterPictureWidth = YVQuestionPicture::kMaxWidth;
    };

    struct Result {
        // The header's block, laid out; the page adds it to its stack.
        YVPageBlock block;
        double height = 0;
        // The text material collected while drawing.
        std::string materialStr;
        // The header's picture buttons, in order (they open the picture viewer).
        std::vector<std::shared_ptr<netimage::URLImageButton>> pictures;
    };

    static Result build(const YVXingCeDetail& question, const Options& options);

    // "单选题" for a single-choice question, else "多选题".
    static std::string typeText(const YVXingCeDetail& question);
};
