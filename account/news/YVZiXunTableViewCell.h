// A news row of a column: the title on up to two lines and, under it, the
// date on the left and the comment count ("%@评论", the count that came
// with the list) on the right; 64 points high, reused under
// "cellidentifier".
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class YVZiXunTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "cellidentifier";

    YVZiXunTableViewCell();
    void setValueForYVZiXunTableViewCellWithDic(const fnd::Value& item);

    std::shared_ptr<ui::Label> titleLabel;
    std::shared_ptr<ui::Label> dateLabel;
    std::shared_ptr<ui::Label> count;
};
