// The rows of the paper score report, one class for three kinds (the
// summary, the advice and an exam point), each made with its parts:
//
//   summary     the title, the hand-in time and four figures over a rule
//               (right answers, minutes used, seconds per question, rank
//               of all candidates), each a large coloured figure with a
//               small grey unit, and the hint to tap a number below; its
//               height follows the title (`setValueForYVChengjidanTableViewCell`)
//   advice      "老师建议" and the teacher's advice
//   exam point  the point's name with its lesson and practice buttons,
//               which carry the point's dictionary
//
// The test score report uses the advice row too.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "shell/YVButton.h"

class YVChengjidanTableViewCell : public ui::TableViewCell {
public:
    using TableViewCell::TableViewCell;

    static constexpr const char* kSummary = "chengjidan1";
    static constexpr const char* kAdvice = "chengjidan2";
    static constexpr const char* kExamPoint = "chengjidan3";
    static constexpr double kAdviceTop = 40;
    static constexpr double kAdviceFont = 16;

    static std::shared_ptr<YVChengjidanTableViewCell> summary(double width);
    static std::shared_ptr<YVChengjidanTableViewCell> advice(double width);
    static std::shared_ptr<YVChengjidanTableViewCell> examPoint(double width);

    // Fills and lays out the summary from the score dictionary; the cell's height follows.
    void setValueForYVChengjidanTableViewCell(const fnd::Value& scores);
    // The advice, as high as the text needs within the width.
    void showAdvice(const std::string& advice);
    double height() const { return height_; }

    std::shared_ptr<ui::Label> nameLabel;
    std::shared_ptr<ui::Label> dateLabel;
    std::shared_ptr<ui::Label> daduiLabel;
    std::shared_ptr<ui::Label> yongshi;
    std::shared_ptr<ui::Label> sudu;
    std::shared_ptr<ui::Label> paiming;
    std::shared_ptr<ui::ImageView> mpResultPanelTopLine;
    std::shared_ptr<ui::View> mpResultPanelView;
    std::shared_ptr<ui::ImageView> mpCheckResultIV;
    std::shared_ptr<ui::Label> mpCheckResultLabel;

    std::shared_ptr<ui::Label> dureljianyi;

    std::shared_ptr<ui::Label> jiexi_name;
    std::shared_ptr<YVButton> jiexi_jiexiBtn;
    std::shared_ptr<YVButton> jiexi_lianxiBtn;

private:
    double width_ = 320;
    double height_ = 0;
};

// A figure of a summary: the figure large in its colour, the unit after it small and grey.
ui::AttributedString figureText(const std::string& figure, const std::string& unit, ui::Color colour);
// The height of a text in the system font of that size within the width.
double textHeight(const std::string& text, double fontSize, double width);
