/*
 * Lays out the option rows of a question from options.top downward, one row per option part in
 * order. Each row is made by options.makeRow, given the NotChosen look and a letter, and sized to
 * its measured text or to a fixed picture height. The total height used and the rows themselves
 * are returned for the page to restyle. sizeForString is the text measure that the other page
 * blocks also use.
 */
#include "practice/pages/YVOptionList.h"

#include "core/QXSimpleAPI.h"
#include "practice/pages/YVOptionLook.h"
#include "practice/pages/YVQuestionLook.h"

namespace {

constexpr double kTextRowPadding = 12;
constexpr double kTextRowGap = 25;
constexpr double kPictureRowHeight = 152;
constexpr double kPictureRowStep = 165;
constexpr double kMaxMeasureHeight = 2000;

}  // namespace

YVOptionList::Result YVOptionList::build(ui::View& page, const YVXingCeDetail& question, const Options& options) {
    Result result;
    const double width = YVQuestionLook::screenWidth();
    const bool single = question.isSingleChoice();
    int counter = 1;
    for (const auto& part : question.questionTitleAnswers) {
        // Null and non-option parts are skipped without using up a letter.
        if (!part || !part->isOption()) continue;
        // Each row starts where the running height of the rows above it ends.
        double top = options.top + result.height;
        auto row = options.makeRow({0, top, width, YVOptionControl::kRowHeight});
        row->answer = part;
        YVOptionLook::apply(*row, YVOptionState::NotChosen, single);
        // The letter replaces the row's default text only when YVOptionLook gives a non-empty one.
        if (std::string letter = YVOptionLook::letter(counter); !letter.empty()) row->tihaoLabel->setText(letter);
        // Scripts and assistive tools find a row by its place: "option1" is A.
        row->accessibilityIdentifier = "option" + std::to_string(counter);
        std::string content = part->content.stringValue();
        if (part->isText()) {
            double h = sizeForString(content, YVQuestionLook::kTextSize, row->textWidth()).height;
            row->timuLabel->setText(content);
            row->timuLabel->setFrame({YVOptionControl::kTextX, 0, row->textWidth(), h});
            if (options.hidePictureOfTextOption) row->egoImgBtn->setHidden(true);
            // The row frame is the text height plus 12, but the next row starts the text height
            // plus 25 lower; for a 27-high text the row is 39 tall and the next one starts 52
            // lower.
            row->setFrame({0, top, width, h + kTextRowPadding});
            result.height += h + kTextRowGap;
        } else {
            row->timuLabel->setText("");
            // A picture option clears any text and gives the label zero height.
            row->timuLabel->setFrame({YVOptionControl::kTextX, 0, row->textWidth(), 0});
            row->egoImgBtn->setImageURL(content);
            row->egoImgBtn->setHidden(false);
            row->setFrame({0, top, width, kPictureRowHeight});
            // A picture row is 152 tall and the next row starts 165 lower.
            result.height += kPictureRowStep;
        }
        page.addSubview(row);
        result.rows.push_back(row);
        ++counter;
    }
    return result;
}

ui::Size YVOptionList::sizeForString(const std::string& text, double fontSize, double width) {
    // Measurement is capped at 2000 points high.
    return QXSimpleAPI::getContentSizeWithText(text, YVQuestionLook::font(fontSize), {width, kMaxMeasureHeight});
}
