/*
 * Draws a question's header in a single pass over its parts. HeaderPass keeps a y cursor that
 * starts at options.top and draws header text, stem text and picture buttons into the page,
 * collecting material text and buttons into the result. drawn_ records whether the first header
 * text has been drawn, which decides how later parts are shown. lastWasText_ picks the gap that
 * finish adds. build feeds the non-null parts in order and then calls finish, which must come
 * last.
 */
#include "practice/pages/YVQuestionHeader.h"

#include "platform/foundation/Format.h"
#include "practice/pages/YVQuestionPicture.h"
#include "practice/pages/YVQuestionText.h"

namespace {

// This is the gap left below every picture slot.
constexpr double kPictureGap = 10;

class HeaderPass {
public:
    HeaderPass(ui::View& page, const YVQuestionHeader::Options& options)
        : page_(page), options_(options), y_(options.top) {}

    void part(const YVQuestionTitleAnswer& part) {
        std::string content = part.content.stringValue();
        if (part.isMaterial()) {
            if (part.isText()) {
                // Material text is only kept, a later one replacing an earlier one; it is drawn
                // inside the next header text.
                result_.materialStr = content;
            } else {
                // Once a header exists, a material picture draws nothing.
                if (!drawn_) {
                    headerText("", true, true);
                    picture(content, options_.firstPictureWidth);
                }
                lastWasText_ = false;
            }
        } else if (part.isStem()) {
            if (part.isText()) {
                // The first stem text goes into the header text itself; later ones are drawn as
                // plain blocks.
                if (!drawn_) headerText(content, true, false);
                else addText(YVQuestionText::block(content), false);
                lastWasText_ = true;
            } else {
                // The header before a stem picture carries no material.
                double width = drawn_ ? options_.laterPictureWidth : options_.firstPictureWidth;
                // The header before a stem picture leaves out material, and is white only when the
                // page asks.
                if (!drawn_) headerText("", false, options_.whiteBeforeStemPicture);
                picture(content, width);
                lastWasText_ = false;
            }
        }
    }

    YVQuestionHeader::Result finish() {
        // After a text at y 300 the height is 320, after a picture 310, and with gapBelow off 300;
        // with no parts it is top + 10.
        result_.height = y_ + (!options_.gapBelow ? 0 : lastWasText_ ? 20 : 10);
        return std::move(result_);
    }

private:
    // The number, count and type, then the material text so far (when
    // `withMaterial`) and the stem, in one text.
    void headerText(const std::string& stem, bool withMaterial, bool white) {
        // For example, "3/20 [单选题] ".
        std::string html = fnd::format("%@/%lld [%@] ", options_.numberText, options_.count, options_.typeText);
        const std::string material = withMaterial ? result_.materialStr : std::string();
        if (!material.empty()) html += "<div>" + material + "</div>";
        // The stem is wrapped in its own div only when material stands before it.
        if (!stem.empty()) html += material.empty() ? stem : "<div>" + stem + "</div>";
        addText(YVQuestionText::header(options_.numberText, html), white);
        drawn_ = true;
    }

    void addText(ui::AttributedString text, bool white) {
        auto view = YVQuestionText::textView(std::move(text), YVQuestionHeader::kTextX, y_, options_.textWidth);
        if (white) view->setBackgroundColor(ui::Color::whiteColor());
        page_.addSubview(view);
        // The cursor moves down by the text view's own height.
        y_ += view->frame().size.height;
    }

    // The slot is 120 high whatever arrives, so the page never moves.
    void picture(const std::string& url, double width) {
        auto button =
            YVQuestionPicture::button(url, {YVQuestionHeader::kPictureX, y_, width, YVQuestionPicture::kSlotHeight});
        page_.addSubview(button);
        result_.pictures.push_back(button);
        // The cursor always moves down 130, whatever picture later arrives.
        y_ += YVQuestionPicture::kSlotHeight + kPictureGap;
    }

    ui::View& page_;
    // The pass keeps a reference, so `options` must outlive it; build guarantees this.
    const YVQuestionHeader::Options& options_;
    YVQuestionHeader::Result result_;
    double y_;
    bool drawn_ = false;
    bool lastWasText_ = false;
};

}  // namespace

YVQuestionHeader::Result YVQuestionHeader::build(ui::View& page, const YVXingCeDetail& question,
                                                 const Options& options) {
    HeaderPass pass(page, options);
    for (const auto& part : question.questionTitleAnswers)
        if (part) pass.part(*part);
    return pass.finish();
}

std::string YVQuestionHeader::typeText(const YVXingCeDetail& question) {
    return question.isSingleChoice() ? "单选题" : "多选题";
}
