/*
 * Builds the part of a marked question page that sits under the options: an optional note block,
 * the analysis block and an info block with time, source and point, stacked one below the other.
 * build runs the three builders in that order. Each builder pushes its view into Result.views and
 * returns a height, and the next block starts that far lower. The views go onto the page only at
 * the end. segments and isPictureSegment split the raw analysis into text pieces, shown through
 * YVQuestionText, and picture names, loaded through YVQuestionPicture.
 */
#include "practice/pages/YVAnalysisBlocks.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "practice/pages/YVOptionList.h"
#include "practice/pages/YVQuestionLook.h"
#include "practice/pages/YVQuestionPicture.h"
#include "practice/pages/YVQuestionText.h"

namespace {

constexpr double kStripHeight = 27;
constexpr double kTextSize = 17;
constexpr double kInfoSize = 16;
constexpr double kCaptionSize = 15;

// A nil field reads as an empty string, so later concatenation and formatting never touch a nil
// value.
std::string textOf(const fnd::Value& value) { return value.isNil() ? std::string() : value.stringValue(); }

// An empty source or point still shows a dash instead of a blank row.
std::string orDash(std::string text) { return text.empty() ? "—" : text; }

// `lines` 0 means as many lines as the text needs; word wrapping then lets the frame height
// measured with sizeForString hold the whole text.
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

// A block with the strip picture "22" and its caption along the top.
std::shared_ptr<ui::View> stripBlock(const std::string& caption, double top) {
    // The block and its strip image span the full screen width; the caption is inset 10 points and
    // sits 3 points down inside the 27-point strip.
    const double width = YVQuestionLook::screenWidth();
    auto block = std::make_shared<ui::View>(ui::Rect{0, top, width, kStripHeight});
    auto strip = std::make_shared<ui::ImageView>(ui::Rect{0, 0, width, kStripHeight});
    strip->setImage(ui::Image::imageNamed("22"));
    block->addSubview(strip);
    block->addSubview(label(caption, {10, 3, width, 21}, kCaptionSize));
    return block;
}

void setHeight(ui::View& view, double height) {
    ui::Rect frame = view.frame();
    frame.size.height = height;
    view.setFrame(frame);
}

double noteBlock(YVAnalysisBlocks::Result& result, const YVXingCeDetail& question, double top) {
    // A missing note gives height 0, so the analysis block then starts at `top` itself.
    if (!question.note1 || !question.note1->hasNote()) return 0;
    // The two leading spaces indent the note; the height is measured on the same string so the
    // label fits it.
    std::string note = fnd::format("  %@", question.note1->note.stringValue());
    double h = YVOptionList::sizeForString(note, kTextSize, 300).height;
    auto block = stripBlock("我的笔记", top);
    block->addSubview(label(note, {10, 40, 300, h}, kTextSize, 0));
    // The note sits 40 points down in the block with 21 more below it; for a note 42 high the
    // block is 103 tall.
    setHeight(*block, h + 40 + 21);
    result.views.push_back(block);
    return h + 40 + 21;
}

double analysisBlock(YVAnalysisBlocks::Result& result, const YVXingCeDetail& question, double top,
                     const std::function<void()>& pictureArrived) {
    auto block = stripBlock("题目解析", top);
    // `y` is the cursor inside the block, starting under the strip; `height` adds up only the
    // segments for the returned height.
    double y = kStripHeight;
    double height = 0;
    std::string path = textOf(question.path);
    for (const std::string& segment : YVAnalysisBlocks::segments(textOf(question.questionResolve))) {
        if (YVAnalysisBlocks::isPictureSegment(segment)) {
            // Each picture stands 10 points below what comes before it.
            y += 10;
            auto picture = YVQuestionPicture::imageView(path + segment, {4, y}, pictureArrived);
            block->addSubview(picture);
            // The frame height read here is the slot's height, unless a cached picture already
            // resized the view during the call.
            y += picture->frame().size.height;
            height += 10 + picture->frame().size.height;
        } else {
            auto text = YVQuestionText::textView(
                YVQuestionText::plain(segment, kTextSize, YVQuestionLook::analysisColor()), 4, y, 312);
            block->addSubview(text);
            y += text->frame().size.height;
            height += text->frame().size.height;
        }
        // The block's frame grows after each segment to 25 points below the last one; with no
        // segments it keeps the strip's height.
        setHeight(*block, y + 25);
    }
    result.views.push_back(block);
    // The returned height is the segments' total plus 40, independent of the block's frame; one
    // text segment 50 high gives 90, and no segments give 40.
    return height + 40;
}

double infoBlock(YVAnalysisBlocks::Result& result, const YVXingCeDetail& question, double top) {
    const double width = YVQuestionLook::screenWidth();
    std::string source =
        fnd::format("%@ 第%@题", orDash(textOf(question.subjectTitle)), textOf(question.subjectQuestionNo));
    std::string point = orDash(textOf(question.categoryAllName));
    double h1 = YVOptionList::sizeForString(source, kInfoSize, 250).height;
    double h2 = YVOptionList::sizeForString(point, kInfoSize, 250).height;
    // For a one-line source (h1 19) and a two-line point (h2 38), the block is 45 + 19 + 14 + 38 +
    // 15 = 131 tall.
    double height = 45 + h1 + 14 + h2 + 15;
    auto block = std::make_shared<ui::View>(ui::Rect{0, top, width, height});
    auto rule = std::make_shared<ui::ImageView>(ui::Rect{10, 0, 300, 0.5});
    rule->setImage(ui::Image::imageNamed("line.png"));
    block->addSubview(rule);
    // A question with no recorded time shows "0秒".
    std::string doTime = question.doTime.isNil() ? "0" : question.doTime.stringValue();
    block->addSubview(label("用时", {10, 15, 35, 19}, kInfoSize));
    block->addSubview(label(fnd::format("%@秒", doTime), {50, 15, 100, 19}, kInfoSize));
    block->addSubview(label("来源", {10, 45, 35, 19}, kInfoSize));
    block->addSubview(label(source, {50, 45, 250, h1}, kInfoSize, 0));
    block->addSubview(label("考点", {10, 45 + h1 + 14, 35, 19}, kInfoSize));
    block->addSubview(label(point, {50, 45 + h1 + 14, 250, h2}, kInfoSize, 0));
    result.views.push_back(block);
    return height;
}

}  // namespace

YVAnalysisBlocks::Result YVAnalysisBlocks::build(ui::View& page, const YVXingCeDetail& question, double top,
                                                 const std::function<void()>& pictureArrived) {
    Result result;
    // The order matters: each block's top depends on the heights returned before it.
    result.bijiHeight = noteBlock(result, question, top);
    result.jiexiHeight = analysisBlock(result, question, top + result.bijiHeight, pictureArrived);
    result.yongshiHeight = infoBlock(result, question, top + result.bijiHeight + result.jiexiHeight);
    // The views join the page only once all three are built.
    for (const auto& view : result.views) page.addSubview(view);
    return result;
}

std::vector<std::string> YVAnalysisBlocks::segments(const std::string& questionResolve) {
    std::string text = questionResolve;
    // Each 4-byte "<br>" becomes a single "\n"; the next search starts one past it, so the
    // inserted newline is never rescanned.
    for (std::size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at + 1))
        text.replace(at, 4, "\n");
    std::vector<std::string> result;
    std::size_t start = 0;
    const std::string separator = "￥￥";
    // Using `<=` lets a piece after a trailing separator be looked at; "a￥￥￥￥b" yields "a", "" and
    // "b", and the empty one is dropped.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        // With no separator left, the rest of the text is the last piece.
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A piece is kept only if it is not blank after trimming, but it is stored untrimmed with
        // its own whitespace.
        if (!fnd::text::trimmed(piece).empty()) result.push_back(piece);
        if (end == std::string::npos) break;
        start = end + separator.size();
    }
    return result;
}

bool YVAnalysisBlocks::isPictureSegment(const std::string& segment) {
    // This is a case-sensitive substring test, so ".jpg" anywhere in a segment makes it a picture.
    return segment.find(".jpg") != std::string::npos || segment.find(".png") != std::string::npos;
}
