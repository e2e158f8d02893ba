// The summary of the test score report: the title, the hand-in time and
// three figures in the report's colours (right answers, seconds per
// question, rank of all candidates), each under its caption. Its row is as
// high as the title plus 249.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class YVChengjiDan_ceshiTableViewCell : public ui::TableViewCell {
public:
    using TableViewCell::TableViewCell;

    static constexpr const char* kIdentifier = "ceshiTableViewCell";
    static constexpr double kTitleWidth = 310;
    static constexpr double kBelowTitle = 249;

    static std::shared_ptr<YVChengjiDan_ceshiTableViewCell> make(double width);
    void setValueForYVChengjiDan_ceshiTableViewCell(const fnd::Value& scores);
    static double rowHeight(const fnd::Value& scores);

    std::shared_ptr<ui::Label> nameLabel;
    std::shared_ptr<ui::Label> dateLabel;
    std::shared_ptr<ui::Label> daduiLabel;
    std::shared_ptr<ui::Label> zonggeshu;
    std::shared_ptr<ui::Label> sudu;
    std::shared_ptr<ui::Label> paiming;

private:
    std::shared_ptr<ui::View> figures_;
};
