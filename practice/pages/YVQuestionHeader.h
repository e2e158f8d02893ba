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
// Texts are read as HTML into read-only text views at (4, y, width, h), 312
// points wide unless the page asks for another width; pictures are
// YVQuestionPicture buttons in a slot at (10, y, width, 120), 300 wide
// unless the page asks for others; y grows by 120 + 10 whatever arrives, so
// the page does not move when a picture comes. Drawing starts at `top`. The header
// text that stands before a material picture has a white background, and on
// pages that ask for it also the one before a stem picture. The height is
// y + 20 after a text and y + 10 otherwise (also when nothing was drawn), or
// y itself on pages that leave no gap under the header.
//
// A question whose only material is text shows that text in front of its
// stem: a passage shared by several questions must be readable with each.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/netimage/URLImage.h"
#include "platform/ui/View.h"
#include "practice/pages/YVQuestionPicture.h"
#include "practice/records/YVXingCeDetail.h"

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
        double height = 0;
        // The text material collected while drawing.
        std::string materialStr;
        // The header's picture buttons, in order (they open the picture viewer).
        std::vector<std::shared_ptr<netimage::URLImageButton>> pictures;
    };

    static Result build(ui::View& page, const YVXingCeDetail& question, const Options& options);

    // "单选题" for a single-choice question, else "多选题".
    static std::string typeText(const YVXingCeDetail& question);
};
