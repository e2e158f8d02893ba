// One row of a page of the analysis screen; which fields each kind of row
// fills is told by QXMocksReferenceAnalyzeRows.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/AttributedString.h"

class QXMocksReferenceAnalyzeViewCellModel : public fnd::Object {
public:
    std::string imageName;   // an option's mark
    std::string labelTitle;  // plain text of a label row
    std::string labelHead;   // the caption before it ("用时  ")
    std::string labelColor;  // "灰色": the grey header background
    std::string imageURL;    // the teacher's picture
    ui::AttributedString attributedText;
    std::string titleImageUrl;  // a picture of the stem, an option or the analysis
    std::string selectTitle;    // the letter beside an option picture
    double imageMaxWidth = 0;   // a picture no wider than this (0: the row's width)
};

using QXMocksReferenceAnalyzeViewCellModelPtr = std::shared_ptr<QXMocksReferenceAnalyzeViewCellModel>;
