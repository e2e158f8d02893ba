/*
 * Builds one option row: a status mark, a letter label, and either a wrapping HTML-styled text
 * label or a picture view supplied from outside. They are placed at x = 8, 34 and kContentX in the
 * content view. The static measures are shared with the list and the page, so the heights computed
 * there match what the cell draws. On each dequeue the list sets mIsSingleChoice, mIndex, the
 * letter and the content, then mIsSelected followed by invokeUpdateStatusSelected, which picks the
 * mark image and recolours the letter and text.
 */
#include "mocks/page/QXBaseChoiceViewCell.h"

#include <cmath>

#include "mocks/page/QXBaseExamViewModel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasure.h"
#include "platform/web/HTMLText.h"

QD_REGISTER_CLASS(QXBaseChoiceViewCell);

namespace {

// kTop is 12.5: half of the 25-point vertical space goes above the content, leaving the other half
// below it in a row that is measured + 1 + 25 tall.
constexpr double kTop = QXBaseChoiceViewCell::kVerticalSpace / 2;
constexpr double kMarkSize = 20;

ui::Font optionFont() {
    return ui::Font::fontWithName(QXBaseExamViewModel::kFontName, QXBaseChoiceViewCell::kTextSize);
}

ui::Color chosenColour() { return ui::Color::rgb255(36, 172, 196); }

}  // namespace

QXBaseChoiceViewCell::QXBaseChoiceViewCell() {
    setReuseIdentifier(kReuseIdentifier);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(ui::Color::clearColor());
    // The mark and the letter stand on the first line of the text.
    const double lineHeight = std::ceil(optionFont().lineHeight());
    statusView_ =
        std::make_shared<ui::ImageView>(ui::Rect{8, kTop + (lineHeight - kMarkSize) / 2, kMarkSize, kMarkSize});
    letterLabel_ = std::make_shared<ui::Label>(ui::Rect{34, kTop, 22, lineHeight});
    // The label starts one line high; setContent sets its real height.
    contentLabel_ = std::make_shared<ui::Label>(ui::Rect{kContentX, kTop, contentWidth(), lineHeight});
    for (const auto& label : {letterLabel_, contentLabel_}) {
        label->userInteractionEnabled = false;
        label->setFont(optionFont());
    }
    // Zero lines lets the text wrap over as many lines as its measured height holds.
    contentLabel_->setNumberOfLines(0);
    letterLabel_->setText("A");
    contentView()->addSubview(statusView_);
    contentView()->addSubview(letterLabel_);
    contentView()->addSubview(contentLabel_);
    // A new cell gets its unchosen mark image and black text before it is first used.
    invokeUpdateStatusSelected();
}

// This is recomputed on each call from the main screen; a 375-point-wide screen gives 281.25.
double QXBaseChoiceViewCell::contentWidth() { return 0.75 * ui::Screen::mainScreen().bounds().size.width; }

ui::AttributedString QXBaseChoiceViewCell::styledText(const std::string& text) {
    ui::TextAttributes base;
    base.font = optionFont();
    // The HTML is parsed again on every call; applyColour and both measures rely on that to
    // rebuild the runs.
    return web::HTMLText::attributedString(text, base);
}

double QXBaseChoiceViewCell::measuredHeightOfText(const std::string& text) {
    // The text is measured in a box contentWidth wide and 1000 high, with the same styling the
    // label draws.
    return ui::TextMeasure::boundingSize(styledText(text), optionFont(), {contentWidth(), 1000}).height;
}

void QXBaseChoiceViewCell::setHeadContent(const std::string& letter) {
    headContent = letter;
    letterLabel_->setText(letter);
}

void QXBaseChoiceViewCell::setContent(const std::string& text) {
    // An empty text returns without touching the labels or `content`.
    if (text.empty()) return;
    content = text;
    // A picture left from an earlier use of this cell is hidden, so only the text shows.
    if (imageContentView) imageContentView->setHidden(true);
    contentLabel_->setHidden(false);
    contentLabel_->setAttributedText(styledText(text));
    ui::Rect frame = contentLabel_->frame();
    // The label height is measured + 1, the row height minus the 25-point vertical space.
    frame.size.height = heightOfText(text);
    contentLabel_->setFrame(frame);
    // The colour is reapplied because the attributed text just set carries the HTML's own colours.
    applyColour(mIsSelected ? chosenColour() : ui::Color::blackColor());
}

void QXBaseChoiceViewCell::setImageContentView(const std::shared_ptr<ui::ImageView>& view) {
    if (!view) return;
    contentLabel_->setHidden(true);
    // A different earlier picture is taken out of this cell; the same view passed again is kept
    // and re-added.
    if (imageContentView && imageContentView != view) imageContentView->removeFromSuperview();
    imageContentView = view;
    ui::Size size = view->frame().size;
    // The picture keeps its own size and is moved to the top of the content column.
    view->setFrame({kContentX, kTop, size.width, size.height});
    view->setHidden(false);
    view->userInteractionEnabled = false;
    contentView()->addSubview(view);
}

std::string QXBaseChoiceViewCell::choiceIamgeName() const {
    // There are four image names, one for each mode and state.
    if (mIsSingleChoice) return mIsSelected ? "content_选项单选选中.png" : "content_选项单选未选中.png";
    return mIsSelected ? "content_选项多选选中.png" : "content_选项多选未选中.png";
}

void QXBaseChoiceViewCell::invokeUpdateStatusSelected() {
    statusView_->setImage(ui::Image::imageNamed(choiceIamgeName()));
    applyColour(mIsSelected ? chosenColour() : ui::Color::blackColor());
}

void QXBaseChoiceViewCell::revokeContentStatusSelceted() {
    // Multiple-choice cells are left as they are here; the list clears their mIsSelected itself.
    if (!mIsSingleChoice) return;
    mIsSelected = false;
    invokeUpdateStatusSelected();
}

void QXBaseChoiceViewCell::applyColour(const ui::Color& colour) {
    letterLabel_->setTextColor(colour);
    // The option's own runs are recoloured: HTML colours give way to the state.
    ui::AttributedString text = styledText(content);
    ui::TextAttributes tint;
    tint.foregroundColor = colour;
    text.addAttributes(tint, {0, text.length()});
    // With no content, as on a picture row, only the letter is recoloured.
    if (!content.empty()) contentLabel_->setAttributedText(text);
}
