/*
 * Builds and fills the summary cell of a timed-test score report. make lays out every label once
 * for a given width, with the three figures and their captions in equal thirds inside figures_.
 * setValueForYVChengjiDan_ceshiTableViewCell then fills the texts from the score dictionary and
 * moves the date and figures below the measured title height. rowHeight measures the same title
 * with the same font and width, so the row height agrees with the layout that filling produces.
 */
#include "exam/reports/YVChengjiDan_ceshiTableViewCell.h"

#include "exam/reports/YVChengjidanTableViewCell.h"
#include "exam/reports/YVScoreReportTexts.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Font.h"
#include "platform/ui/OutletTable.h"
#include "shell/HexColor.h"

QD_REGISTER_UI_CLASS(YVChengjiDan_ceshiTableViewCell);

namespace {

constexpr double kTitleFont = 15;
constexpr double kFigureTop = 90;
constexpr double kFiguresHeight = 170;
const ui::Color kCaptionColour = ui::Color::hex(0x8A8A8A);

// Creates a label with a clear background and the given font size, already added to in.
std::shared_ptr<ui::Label> label(const std::shared_ptr<ui::View>& in, const ui::Rect& frame, double fontSize) {
    auto made = std::make_shared<ui::Label>(frame);
    made->setFont(ui::Font::systemFontOfSize(fontSize));
    made->setBackgroundColor(ui::Color::clearColor());
    in->addSubview(made);
    return made;
}

// Reads a score figure through YVScoreReportTexts::figure; a nil figure gives an empty string.
std::string textOf(const fnd::Value& scores, const char* key) {
    fnd::Value value = YVScoreReportTexts::figure(scores, key);
    return value.isNil() ? std::string() : value.stringValue();
}

}  // namespace

std::shared_ptr<YVChengjiDan_ceshiTableViewCell> YVChengjiDan_ceshiTableViewCell::make(double width) {
    auto cell = std::make_shared<YVChengjiDan_ceshiTableViewCell>(ui::TableViewCellStyle::Default, kIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto content = cell->contentView();
    cell->nameLabel = label(content, {10, 15, kTitleWidth, 18}, kTitleFont);
    cell->nameLabel->setNumberOfLines(0);
    cell->dateLabel = label(content, {10, 40, 290, 13}, 12);
    cell->dateLabel->setTextColor(kCaptionColour);
    // Each figure column is a third of the width, about 106.7 points on a 320-point width.
    const double third = width / 3;
    cell->figures_ = std::make_shared<ui::View>(ui::Rect{0, kFigureTop, width, kFiguresHeight});
    content->addSubview(cell->figures_);
    auto figures = cell->figures_;
    const char* captions[] = {"答对(道)", "速度(秒/每道)", "排名"};
    for (int i = 0; i < 3; ++i) {
        auto caption = label(figures, {third * i, 0, third, 16}, 13);
        caption->setText(captions[i]);
        caption->setTextColor(kCaptionColour);
        caption->setTextAlignment(ui::TextAlignment::Center);
    }
    const double figureTop = 24;
    cell->daduiLabel = label(figures, {0, figureTop, third, 48}, 40);
    cell->sudu = label(figures, {third, figureTop, third, 48}, 40);
    // The rank takes the first 55% of the last third and the total takes the remaining 45%, 16
    // points lower and in smaller type. At 320 points the rank spans x 213.3 to 272, and the total
    // starts at 272 and is 48 wide.
    cell->paiming = label(figures, {third * 2, figureTop, third * 0.55, 48}, 40);
    cell->zonggeshu = label(figures, {third * 2.55, figureTop + 16, third * 0.45, 30}, 16);
    cell->zonggeshu->setTextColor(ui::Color::darkGrayColor());
    // Below the figures, what the grid under them is for.
    auto rule = std::make_shared<ui::View>(ui::Rect{10, 110, width - 20, 1});
    rule->setBackgroundColor(ui::Color::hex(0xE5E5E5));
    figures->addSubview(rule);
    auto hint = label(figures, {10, 125, width - 20, 16}, 12);
    hint->setTextColor(kCaptionColour);
    hint->setText("点击下方题号查看答案解析");
    for (const auto& figure : {cell->daduiLabel, cell->sudu}) figure->setTextAlignment(ui::TextAlignment::Center);
    cell->paiming->setTextAlignment(ui::TextAlignment::Right);
    // The large figures shrink to fit their column rather than being cut off.
    for (const auto& figure : {cell->daduiLabel, cell->sudu, cell->paiming}) figure->setAdjustsFontSizeToFitWidth(true);
    return cell;
}

double YVChengjiDan_ceshiTableViewCell::rowHeight(const fnd::Value& scores) {
    // The title's height plus kBelowTitle, measured with the same font and width that the fill
    // uses.
    return textHeight(textOf(scores, "SubjectTitle"), kTitleFont, kTitleWidth) + kBelowTitle;
}

void YVChengjiDan_ceshiTableViewCell::setValueForYVChengjiDan_ceshiTableViewCell(const fnd::Value& scores) {
    daduiLabel->setTextColor(BgColor::hexStringToColor("#2687C2"));
    sudu->setTextColor(BgColor::hexStringToColor("#CD5AA6"));
    paiming->setTextColor(BgColor::hexStringToColor("#BD7F5D"));
    const std::string title = textOf(scores, "SubjectTitle");
    const double h = textHeight(title, kTitleFont, kTitleWidth);
    nameLabel->setText(title);
    nameLabel->setFrame({10, 15, kTitleWidth, h});
    dateLabel->setFrame({10, h + 25, 290, 13});
    dateLabel->setText(YVScoreReportTexts::handInTime(YVScoreReportTexts::figure(scores, "createTime")));
    auto figure = [&](const char* key) { return YVScoreReportTexts::figure(scores, key); };
    // Counts are shown as integers, with the total prefixed by a slash so it reads after the rank,
    // for example 12 beside /340.
    daduiLabel->setText(fnd::format("%lld", figure("doRightCount").integerValue()));
    zonggeshu->setText(fnd::format("/%lld", figure("doUsersCount").integerValue()));
    // "doTime" of a test is read as a real number.
    sudu->setText(
        YVScoreReportTexts::secondsPerQuestion(figure("doTime").doubleValue(), figure("doCount").integerValue()));
    paiming->setText(fnd::format("%lld", figure("rank").integerValue()));
    // The figures stand below the title, however many lines it takes.
    auto frame = figures_->frame();
    // With the title at y 15 and height h, the date sits at h + 25 and the figures at h + 50. A
    // one-line title 18 points high puts the date at 43 and the figures at 68.
    frame.origin.y = h + 50;
    figures_->setFrame(frame);
}
