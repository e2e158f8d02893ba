/*
 * Builds the blocks shown below a question's analysis: an optional note block, the analysis block,
 * and the info block with time, source and tested point. `build` creates all three from one
 * question record. The analysis text is split by `segments` into pieces, and `isPictureSegment`
 * decides for each piece whether it becomes a picture or a text view. `Result::views` hands the
 * caller the non-null blocks in order.
 */
#include "questions/pages/YVAnalysisBlocks.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "questions/pages/YVOptionList.h"
#include "questions/pages/YVPageBlock.h"
#include "questions/pages/YVQuestionLook.h"
#include "questions/pages/YVQuestionPicture.h"
#include "questions/pages/YVQuestionText.h"

namespace {

// The strip image's height, also used as the analysis block's top inset so its segments start
// below the strip.
constexpr double kStripHeight = 27;
constexpr double kTextSize = 17;
constexpr double kInfoSize = 16;
constexpr double kCaptionSize = 15;
constexpr double kPictureGap = 10;
// The analysis counts 40 beyond its segments: the strip's 27 above them and 13 below.
constexpr double kAnalysisBelow = 13;

// A nil value becomes an empty string, so formatting and concatenation never see nil.
std::string textOf(const fnd::Value& value) { return value.isNil() ? std::string() : value.stringValue(); }

// An empty text shows as a dash so the row is never blank.
std::string orDash(std::string text) { return text.empty() ? "—" : text; }

// A `lines` value of 0 means unlimited lines with word wrapping. Callers pass 0 together with a
// height measured for the text.
std::shared_ptr<ui::Label> label(const std::string& text, const ui::Rect& frame, double size, int lines = 1) {
    auto view = std::make_shared<ui::Label>(frame);
    view->setText(text);
    view->setFont(YVQuestionLook::font(size));
    view->setTextColor(YVQuestionLook::analysisColor());
    view->setBackgroundColor(ui::Color::clearColor());
    view->setNumberOfLines(lines);
    if (lines == 0) view->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    return view;
}

// The strip picture "22" and its caption along the top of a block.
void addStrip(ui::View& block, const std::string& caption) {
    // The strip spans the whole screen width, and its caption sits 10 points in and 3 down.
    const double width = YVQuestionLook::screenWidth();
    auto strip = std::make_shared<ui::ImageView>(ui::Rect{0, 0, width, kStripHeight});
    strip->setImage(ui::Image::imageNamed("22"));
    block.addSubview(strip);
    block.addSubview(label(caption, {10, 3, width, 21}, kCaptionSize));
}

std::shared_ptr<ui::View> noteBlock(const YVXingCeDetail& question) {
    // No note object, or one without a note, gives no block, and `Result::views` skips it.
    if (!question.note1 || !question.note1->hasNote()) return nullptr;
    std::string note = fnd::format("  %@", question.note1->note.stringValue());
    double h = YVOptionList::sizeForString(note, kTextSize, 300).height;
    // The height is the text measured at 300 wide, plus its 40-point top offset and 21 points
    // below. A 20-point text gives 81.
    auto block = std::make_shared<ui::View>(ui::Rect{0, 0, YVQuestionLook::screenWidth(), h + 40 + 21});
    addStrip(*block, "我的笔记");
    block->addSubview(label(note, {10, 40, 300, h}, kTextSize, 0));
    return block;
}

std::shared_ptr<ui::View> analysisBlock(const YVXingCeDetail& question) {
    // Insets of 27 above and 13 below frame the stacked segments.
    auto block = YVPageBlock::make({kStripHeight, 0, kAnalysisBelow, 0});
    addStrip(*block.view, "题目解析");
    // The question's path is prefixed to each picture segment to form the picture's name.
    std::string path = textOf(question.path);
    for (const std::string& segment : YVAnalysisBlocks::segments(textOf(question.questionResolve))) {
        if (YVAnalysisBlocks::isPictureSegment(segment)) {
            // Pictures get 10 points of space above them, while text segments get none.
            block.stack->addView(YVQuestionPicture::imageView(path + segment, {4, 0}), {.spaceBefore = kPictureGap});
        } else {
            auto text = YVQuestionText::textView(
                YVQuestionText::plain(segment, kTextSize, YVQuestionLook::analysisColor()), 4, 0, 312);
            block.stack->addView(text);
        }
    }
    // The frame is set only after the loop, because the block's height comes from everything the
    // stack holds.
    block.view->setFrame({0, 0, YVQuestionLook::screenWidth(), block.height()});
    return block.view;
}

std::shared_ptr<ui::View> infoBlock(const YVXingCeDetail& question) {
    const double width = YVQuestionLook::screenWidth();
    // For example, an empty title with question number 3 gives "— 第3题".
    std::string source =
        fnd::format("%@ 第%@题", orDash(textOf(question.subjectTitle)), textOf(question.subjectQuestionNo));
    std::string point = orDash(textOf(question.categoryAllName));
    double h1 = YVOptionList::sizeForString(source, kInfoSize, 250).height;
    double h2 = YVOptionList::sizeForString(point, kInfoSize, 250).height;
    // The height is the source row's 45-point top, plus the source height, a 14-point gap, the
    // point height and 15 below. Single-line texts of 19 each give 112.
    double height = 45 + h1 + 14 + h2 + 15;
    auto block = std::make_shared<ui::View>(ui::Rect{0, 0, width, height});
    auto rule = std::make_shared<ui::ImageView>(ui::Rect{10, 0, 300, 0.5});
    rule->setImage(ui::Image::imageNamed("line.png"));
    block->addSubview(rule);
    // A missing time shows as "0秒".
    std::string doTime = question.doTime.isNil() ? "0" : question.doTime.stringValue();
    block->addSubview(label("用时", {10, 15, 35, 19}, kInfoSize));
    block->addSubview(label(fnd::format("%@秒", doTime), {50, 15, 100, 19}, kInfoSize));
    block->addSubview(label("来源", {10, 45, 35, 19}, kInfoSize));
    block->addSubview(label(source, {50, 45, 250, h1}, kInfoSize, 0));
    // The tested-point row moves down with the height of the source text, which can run to several
    // lines.
    block->addSubview(label("考点", {10, 45 + h1 + 14, 35, 19}, kInfoSize));
    block->addSubview(label(point, {50, 45 + h1 + 14, 250, h2}, kInfoSize, 0));
    return block;
}

}  // namespace

YVAnalysisBlocks::Result YVAnalysisBlocks::build(const YVXingCeDetail& question) {
    // The analysis and info blocks are always built, and only the note block can be null.
    return {noteBlock(question), analysisBlock(question), infoBlock(question)};
}

std::vector<std::shared_ptr<ui::View>> YVAnalysisBlocks::Result::views() const {
    std::vector<std::shared_ptr<ui::View>> blocks;
    // Null blocks are dropped, and the order stays note, analysis, info.
    for (const auto& block : {note, analysis, info})
        if (block) blocks.push_back(block);
    return blocks;
}

// For example, "a<br>b￥￥x.png￥￥" becomes "a\nb" and "x.png", and the empty tail after the last
// separator is dropped.
std::vector<std::string> YVAnalysisBlocks::segments(const std::string& questionResolve) {
    std::string text = questionResolve;
    // After each replacement the search goes on from the character after the inserted newline.
    for (std::size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at + 1))
        text.replace(at, 4, 1, '\n');  // a character, not "\n": GCC 12 warns falsely (-Wrestrict) on the text
    std::vector<std::string> result;
    std::size_t start = 0;
    const std::string separator = "￥￥";
    // Using `<=` lets the piece after a separator at the very end be taken, as an empty substring.
    // It is then dropped by the trim check.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Pieces that are only whitespace are skipped, but kept pieces are not trimmed.
        if (!fnd::text::trimmed(piece).empty()) result.push_back(piece);
        if (end == std::string::npos) break;
        // `separator.size()` counts bytes, so the next piece starts just past the whole separator.
        start = end + separator.size();
    }
    return result;
}

bool YVAnalysisBlocks::isPictureSegment(const std::string& segment) {
    // The check matches ".jpg" or ".png" anywhere in the segment and is case-sensitive, so ".JPG"
    // is treated as text.
    return segment.find(".jpg") != std::string::npos || segment.find(".png") != std::string::npos;
}
