/*
 * Builds a page's option rows in one pass over the question's parts. Each option part gets a row
 * from the page's factory and starts in the not-chosen look. It then gets its letter and
 * identifier, and is sized either to its measured text or to the fixed picture height before it
 * joins the block's stack. The block is then framed to the stack's content height and laid out, so
 * the rows hold their final positions when the page places the block.
 */
#include "questions/pages/YVOptionList.h"

#include "core/QXSimpleAPI.h"
#include "core/TextFields.h"
#include "questions/pages/YVOptionLook.h"
#include "questions/pages/YVQuestionLook.h"

namespace {

constexpr double kTextRowPadding = 12;
constexpr double kPictureRowHeight = 152;
constexpr double kMaxMeasureHeight = 2000;

}  // namespace

YVOptionList::Result YVOptionList::build(const YVXingCeDetail& question, const Options& options) {
    Result result;
    result.block = YVPageBlock::make();
    const double width = YVQuestionLook::screenWidth();
    const bool single = question.isSingleChoice();
    // Counts option parts only: null or non-option parts are skipped before the increment, so
    // letters and identifiers have no gaps.
    int counter = 1;
    for (const auto& part : question.questionTitleAnswers) {
        if (!part || !part->isOption()) continue;
        auto row = options.makeRow({0, 0, width, YVOptionControl::kRowHeight});
        row->answer = part;
        YVOptionLook::apply(*row, YVOptionState::NotChosen, single);
        if (std::string letter = YVOptionLook::letter(counter); !letter.empty()) row->tihaoLabel->setText(letter);
        // Scripts and assistive tools find a row by its place: "option1" is A.
        row->accessibilityIdentifier = "option" + std::to_string(counter);
        std::string content = textfields::textOrEmpty(part->content);
        if (part->isText()) {
            // Measured against the row's own text width, so pages whose rows have different widths
            // wrap the same text to different heights.
            double h = sizeForString(content, YVQuestionLook::kTextSize, row->textWidth()).height;
            row->timuLabel->setText(content);
            row->timuLabel->setFrame({YVOptionControl::kTextX, 0, row->textWidth(), h});
            if (options.hidePictureOfTextOption) row->egoImgBtn->setHidden(true);
            // Text measuring 50 high gives a row 62 high; with the 13-point gap below, the next
            // row starts 75 lower.
            row->setFrame({0, 0, width, h + kTextRowPadding});
        } else {
            // A picture option has its text emptied and its label given zero height, so the
            // picture alone fills the 152-point row.
            row->timuLabel->setText("");
            row->timuLabel->setFrame({YVOptionControl::kTextX, 0, row->textWidth(), 0});
            row->egoImgBtn->setImageURL(content);
            row->egoImgBtn->setHidden(false);
            row->setFrame({0, 0, width, kPictureRowHeight});
        }
        result.block.stack->addView(row, {.spaceAfter = kRowGap});
        result.rows.push_back(row);
        ++counter;
    }
    // The height comes from the stack's content before the block's view is framed, so the frame
    // matches what the rows need.
    result.height = result.block.height();
    result.block.view->setFrame({0, 0, width, result.height});
    result.block.view->layoutIfNeeded();
    return result;
}

ui::Size YVOptionList::sizeForString(const std::string& text, double fontSize, double width) {
    // The height is bounded at 2000, so longer text measures no taller than that.
    return QXSimpleAPI::getContentSizeWithText(text, YVQuestionLook::font(fontSize), {width, kMaxMeasureHeight});
}
