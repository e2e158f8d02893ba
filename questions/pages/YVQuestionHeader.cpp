/*
 * Draws a question's header by feeding its parts in order to HeaderPass. The pass tracks three
 * things: the material text seen so far, whether the numbered header text has been drawn, and
 * whether the last drawn part was text. The first material picture, stem text or stem picture
 * draws the header text. Later stem parts add bare texts or pictures. finish sets the bottom inset
 * from the last kind drawn, then frames and lays out the block. The pass holds the options by
 * reference, so they must outlive it; build keeps both within one call.
 */
#include "questions/pages/YVQuestionHeader.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "questions/pages/YVQuestionPicture.h"
#include "questions/pages/YVQuestionText.h"

namespace {

constexpr double kPictureGap = 10;

class HeaderPass {
public:
    // The top option becomes the stack's top inset, so every part of the header starts that far
    // down.
    explicit HeaderPass(const YVQuestionHeader::Options& options) : options_(options) {
        result_.block = YVPageBlock::make({options.top, 0, 0, 0});
    }

    void part(const YVQuestionTitleAnswer& part) {
        std::string content = textfields::textOrEmpty(part.content);
        if (part.isMaterial()) {
            if (part.isText()) {
                // Material text draws nothing by itself; it is only stored and waits for the next
                // header text.
                result_.materialStr = content;
            } else {
                // Once the header text exists, a material picture is not drawn, yet it still
                // counts as the last part for the gap below.
                if (!drawn_) {
                    headerText("", true, true);
                    picture(content, options_.firstPictureWidth);
                }
                lastWasText_ = false;
            }
        } else if (part.isStem()) {
            if (part.isText()) {
                if (!drawn_) headerText(content, true, false);
                else addText(YVQuestionText::block(content), false);
                // Marks text as the last part, so a header ending here keeps 20 points below
                // instead of 10.
                lastWasText_ = true;
            } else {
                // The header before a stem picture carries no material.
                double width = drawn_ ? options_.laterPictureWidth : options_.firstPictureWidth;
                // The first stem picture draws a header without material; its white background
                // follows the page's option.
                if (!drawn_) headerText("", false, options_.whiteBeforeStemPicture);
                picture(content, width);
                lastWasText_ = false;
            }
        }
    }

    YVQuestionHeader::Result finish() {
        auto& block = result_.block;
        // A header ending in stem text gets 20 below, one ending in a picture or never drawn 10,
        // and any header 0 when gapBelow is off.
        block.stack->insets.bottom = !options_.gapBelow ? 0 : lastWasText_ ? 20 : 10;
        result_.height = block.height();
        block.view->setFrame({0, 0, block.view->frame().size.width, result_.height});
        block.view->layoutIfNeeded();
        // The result is moved out, so the pass is finished after this call.
        return std::move(result_);
    }

private:
    // The number, count and type, then the material text so far (when
    // `withMaterial`) and the stem, in one text.
    void headerText(const std::string& stem, bool withMaterial, bool white) {
        // The prefix is the number, a slash, the count and the type in brackets, followed by a
        // space, before any material or stem.
        std::string html = fnd::format("%@/%lld [%@] ", options_.numberText, options_.count, options_.typeText);
        const std::string material = withMaterial ? result_.materialStr : std::string();
        if (!material.empty()) html += "<div>" + material + "</div>";
        // Without material the stem follows the prefix inline; with material, the material and the
        // stem each stand in their own div.
        if (!stem.empty()) html += material.empty() ? stem : "<div>" + stem + "</div>";
        addText(YVQuestionText::header(options_.numberText, html), white);
        // Set after drawing, so every later stem text or picture in this pass is added without the
        // numbered prefix.
        drawn_ = true;
    }

    void addText(ui::AttributedString text, bool white) {
        auto view = YVQuestionText::textView(std::move(text), YVQuestionHeader::kTextX, 0, options_.textWidth);
        if (white) view->setBackgroundColor(ui::Color::whiteColor());
        result_.block.stack->addView(view);
    }

    // The slot is 120 high whatever arrives, so the page never moves.
    void picture(const std::string& url, double width) {
        auto button =
            YVQuestionPicture::button(url, {YVQuestionHeader::kPictureX, 0, width, YVQuestionPicture::kSlotHeight});
        // The fixed slot height makes the stack reserve 120 points plus the 10-point gap before
        // the picture loads.
        result_.block.stack->addView(button, {.slotHeight = YVQuestionPicture::kSlotHeight, .spaceAfter = kPictureGap});
        result_.pictures.push_back(button);
    }

    const YVQuestionHeader::Options& options_;
    YVQuestionHeader::Result result_;
    bool drawn_ = false;
    bool lastWasText_ = false;
};

}  // namespace

YVQuestionHeader::Result YVQuestionHeader::build(const YVXingCeDetail& question, const Options& options) {
    HeaderPass pass(options);
    for (const auto& part : question.questionTitleAnswers)
        if (part) pass.part(*part);
    return pass.finish();
}

std::string YVQuestionHeader::typeText(const YVXingCeDetail& question) {
    return question.isSingleChoice() ? "单选题" : "多选题";
}
