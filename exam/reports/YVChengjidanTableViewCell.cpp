/*
 * Builds and fills the three kinds of score-report rows. summary, advice and examPoint each make a
 * cell under its own reuse identifier, store the width in width_ and add subviews at fixed frames.
 * The summary's frames are only provisional until setValueForYVChengjidanTableViewCell measures
 * the title, stacks the date, rule, panel and hint under it, and sets height_. showAdvice sizes
 * the advice label the same way. figureText and textHeight are free functions, so the report
 * controller can measure the advice row with the same font and width as the label.
 */
#include "exam/reports/YVChengjidanTableViewCell.h"

#include "core/QXSimpleAPI.h"
#include "exam/reports/YVScoreReportTexts.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Font.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/Image.h"

QD_REGISTER_UI_CLASS(YVChengjidanTableViewCell);

namespace {

constexpr double kTitleFont = 15;
constexpr double kFigureFont = 40;
constexpr double kUnitFont = 16;
constexpr double kPanelHeight = 150;
constexpr double kMaxTextHeight = 2000;
const ui::Color kRightColour = ui::Color::rgb255(38, 135, 194);
const ui::Color kTimeColour = ui::Color::rgb255(142, 158, 66);
const ui::Color kSpeedColour = ui::Color::rgb255(205, 90, 166);
const ui::Color kRankColour = ui::Color::rgb255(189, 127, 93);
const ui::Color kCaptionColour = ui::Color::hex(0x8A8A8A);

// Every label starts with a clear background, so the cell's own background shows behind it.
std::shared_ptr<ui::Label> label(const ui::Rect& frame, double fontSize) {
    auto made = std::make_shared<ui::Label>(frame);
    made->setFont(ui::Font::systemFontOfSize(fontSize));
    made->setBackgroundColor(ui::Color::clearColor());
    return made;
}

// The caption is added to the panel here, so callers may ignore the returned label.
std::shared_ptr<ui::Label> caption(const std::shared_ptr<ui::View>& panel, const ui::Rect& frame, const char* text) {
    auto made = label(frame, 13);
    made->setTextColor(kCaptionColour);
    made->setText(text);
    panel->addSubview(made);
    return made;
}

// The button is not added to any view; examPoint adds it to the content view.
std::shared_ptr<YVButton> pointButton(const ui::Rect& frame, const char* title) {
    auto button = std::make_shared<YVButton>(frame);
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(ui::Color::hex(0x23ACC4), ui::ControlState::Normal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
    return button;
}

}  // namespace

// The figure and its unit share one attributed string: for example "12" in the 40-point colour,
// then " 道" in 16-point dark grey.
ui::AttributedString figureText(const std::string& figure, const std::string& unit, ui::Color colour) {
    ui::AttributedString text(figure, {.font = ui::Font::systemFontOfSize(kFigureFont), .foregroundColor = colour});
    text.append(unit, {.font = ui::Font::systemFontOfSize(kUnitFont), .foregroundColor = ui::Color::darkGrayColor()});
    return text;
}

// Only the height of the measured size is used. The summary title and the advice row both go
// through here, so a label and its row agree as long as they use the same font and width.
double textHeight(const std::string& text, double fontSize, double width) {
    return QXSimpleAPI::getContentSizeWithText(text, ui::Font::systemFontOfSize(fontSize), {width, kMaxTextHeight})
        .height;
}

// Frames here are placeholders: the title is one 18-point line, and the rule, panel and hint sit
// at y 0 until the fill moves them.
std::shared_ptr<YVChengjidanTableViewCell> YVChengjidanTableViewCell::summary(double width) {
    auto cell = std::make_shared<YVChengjidanTableViewCell>(ui::TableViewCellStyle::Default, kSummary);
    cell->width_ = width;
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto content = cell->contentView();
    cell->nameLabel = label({10, 15, width - 20, 18}, kTitleFont);
    // Zero lines lets the title wrap; its real height is set when the cell is filled.
    cell->nameLabel->setNumberOfLines(0);
    cell->dateLabel = label({10, 40, width - 20, 13}, 12);
    cell->dateLabel->setTextColor(kCaptionColour);
    cell->mpResultPanelTopLine = std::make_shared<ui::ImageView>(ui::Rect{10, 0, width - 20, 1});
    cell->mpResultPanelTopLine->setImage(ui::Image::imageNamed("11111.png"));
    cell->mpResultPanelView = std::make_shared<ui::View>(ui::Rect{0, 0, width, kPanelHeight});
    // Each half holds one column. At width 320, half is 160, so the right column starts at x 175
    // and both columns are 140 wide. Captions sit at y 8 and 80, and figures are 48 high at y 26
    // and 98, which ends at 146 inside the 150-point panel.
    const double half = width / 2;
    auto panel = cell->mpResultPanelView;
    caption(panel, {15, 8, half - 20, 16}, "答对");
    caption(panel, {half + 15, 8, half - 20, 16}, "用时");
    caption(panel, {15, 80, half - 20, 16}, "速度");
    caption(panel, {half + 15, 80, half - 20, 16}, "排名");
    cell->daduiLabel = label({15, 26, half - 20, 48}, kFigureFont);
    cell->yongshi = label({half + 15, 26, half - 20, 48}, kFigureFont);
    cell->sudu = label({15, 98, half - 20, 48}, kFigureFont);
    cell->paiming = label({half + 15, 98, half - 20, 48}, kFigureFont);
    // A long figure shrinks to fit its column width instead of running past it.
    for (const auto& figure : {cell->daduiLabel, cell->yongshi, cell->sudu, cell->paiming}) {
        figure->setAdjustsFontSizeToFitWidth(true);
        panel->addSubview(figure);
    }
    cell->mpCheckResultIV = std::make_shared<ui::ImageView>(ui::Rect{15, 0, 16, 20});
    cell->mpCheckResultIV->setImage(ui::Image::imageNamed("content_题号-正确.png"));
    cell->mpCheckResultLabel = label({36, 0, width - 50, 14}, 12);
    cell->mpCheckResultLabel->setTextColor(kCaptionColour);
    cell->mpCheckResultLabel->setText("点击下方题号查看答案解析");
    for (const auto& part :
         std::initializer_list<ui::ViewPtr>{cell->nameLabel, cell->dateLabel, cell->mpResultPanelTopLine,
                                            cell->mpResultPanelView, cell->mpCheckResultIV, cell->mpCheckResultLabel}) {
        content->addSubview(part);
    }
    return cell;
}

// Each frame is placed from the one above it. For example, a title measured 36 high gives name
// 15–51, the date at 61 (h + 25) ending at 74, the rule at 89, the panel from 90 to 240, the icon
// from 243 to 263, and height_ 263.
void YVChengjidanTableViewCell::setValueForYVChengjidanTableViewCell(const fnd::Value& scores) {
    auto figure = [&](const char* key) { return YVScoreReportTexts::figure(scores, key); };
    // A missing title becomes an empty string, so the nil value's stringValue is never read.
    const std::string title = figure("SubjectTitle").isNil() ? std::string() : figure("SubjectTitle").stringValue();
    const double h = textHeight(title, kTitleFont, width_ - 20);
    nameLabel->setText(title);
    nameLabel->setFrame({10, 15, width_ - 20, h});
    dateLabel->setText(YVScoreReportTexts::handInTime(figure("createTime")));
    dateLabel->setFrame({10, h + 25, width_ - 20, 13});
    mpResultPanelTopLine->setFrame({10, dateLabel->frame().maxY() + 15, width_ - 20, 1});
    mpResultPanelView->setFrame({0, mpResultPanelTopLine->frame().maxY(), width_, kPanelHeight});

    // The time is read once and feeds both the minutes figure and the per-question speed.
    const long long doTime = figure("doTime").integerValue();
    daduiLabel->setAttributedText(
        figureText(fnd::format("%lld", figure("doRightCount").integerValue()), " 道", kRightColour));
    yongshi->setAttributedText(
        figureText(YVScoreReportTexts::minutesUsed(static_cast<double>(doTime)), " 分钟", kTimeColour));
    sudu->setAttributedText(figureText(
        YVScoreReportTexts::secondsPerQuestion(static_cast<double>(doTime), figure("doCount").integerValue()),
        " 秒/每道", kSpeedColour));
    // The rank is large and the candidate count small: rank 3 of 120 shows "3" then " /120".
    paiming->setAttributedText(figureText(fnd::format("%lld", figure("rank").integerValue()),
                                          fnd::format(" /%lld", figure("doUsersCount").integerValue()), kRankColour));

    const double below = mpResultPanelView->frame().maxY();
    mpCheckResultIV->setFrame({15, below + 3, 16, 20});
    mpCheckResultLabel->setFrame({36, below + 4, width_ - 50, 14});
    // height() is only meaningful after this fill; before it, it stays 0.
    height_ = mpCheckResultIV->frame().maxY();
}

// The heading sits at y 10 and the text at kAdviceTop (40). The controller gives the row
// textHeight + 55, which leaves 15 points under the label. Clipping cuts off anything that still
// exceeds the row.
std::shared_ptr<YVChengjidanTableViewCell> YVChengjidanTableViewCell::advice(double width) {
    auto cell = std::make_shared<YVChengjidanTableViewCell>(ui::TableViewCellStyle::Default, kAdvice);
    cell->width_ = width;
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setClipsToBounds(true);
    auto heading = label({10, 10, width - 20, 20}, 16);
    heading->setText("老师建议");
    heading->setTextColor(ui::Color::hex(0x23ACC4));
    cell->contentView()->addSubview(heading);
    // The label starts with zero height until showAdvice measures its text.
    cell->dureljianyi = label({10, kAdviceTop, width - 20, 0}, kAdviceFont);
    cell->dureljianyi->setNumberOfLines(0);
    cell->contentView()->addSubview(cell->dureljianyi);
    return cell;
}

void YVChengjidanTableViewCell::showAdvice(const std::string& advice) {
    dureljianyi->setText(advice);
    // The width is width_ − 20 in kAdviceFont, the same as the controller's row measure when the
    // cell was made with the screen width. For example, text 40 high gives a frame from 40 to 80
    // in a 95-point row.
    dureljianyi->setFrame({10, kAdviceTop, width_ - 20, textHeight(advice, kAdviceFont, width_ - 20)});
}

std::shared_ptr<YVChengjidanTableViewCell> YVChengjidanTableViewCell::examPoint(double width) {
    auto cell = std::make_shared<YVChengjidanTableViewCell>(ui::TableViewCellStyle::Default, kExamPoint);
    cell->width_ = width;
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The name is width − 160 wide, which leaves room for two 65-point buttons at width − 145 and
    // width − 75. The last one ends 10 points from the edge. At y 7 and 30 high, the buttons are
    // centred in a 44-point row.
    cell->jiexi_name = label({15, 0, width - 160, 44}, 15);
    cell->jiexi_jiexiBtn = pointButton({width - 145, 7, 65, 30}, "考点讲解");
    cell->jiexi_lianxiBtn = pointButton({width - 75, 7, 65, 30}, "专项练习");
    cell->contentView()->addSubview(cell->jiexi_name);
    cell->contentView()->addSubview(cell->jiexi_jiexiBtn);
    cell->contentView()->addSubview(cell->jiexi_lianxiBtn);
    return cell;
}
