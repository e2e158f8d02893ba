#include "account/news/YVZiXunTableViewCell.h"

#include "core/TextFields.h"

YVZiXunTableViewCell::YVZiXunTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
    titleLabel = std::make_shared<ui::Label>(ui::Rect{12, 3, 296, 42});
    titleLabel->setFont(ui::Font::systemFontOfSize(15));
    titleLabel->setTextColor(ui::Color::hex(0x222222));
    titleLabel->setNumberOfLines(2);
    titleLabel->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    dateLabel = std::make_shared<ui::Label>(ui::Rect{12, 45, 196, 16});
    dateLabel->setFont(ui::Font::systemFontOfSize(12));
    dateLabel->setTextColor(ui::Color::hex(0x8A8A8A));
    count = std::make_shared<ui::Label>(ui::Rect{208, 45, 100, 16});
    count->setFont(ui::Font::systemFontOfSize(12));
    count->setTextColor(ui::Color::hex(0x8A8A8A));
    count->setTextAlignment(ui::TextAlignment::Right);
    count->autoresizingMask = ui::Autoresizing::FlexibleLeftMargin;
}

void YVZiXunTableViewCell::setValueForYVZiXunTableViewCellWithDic(const fnd::Value& item) {
    // Added on first use: the content view joins the cell once it lives in its shared pointer.
    if (!titleLabel->superview()) {
        contentView()->addSubview(titleLabel);
        contentView()->addSubview(dateLabel);
        contentView()->addSubview(count);
    }
    titleLabel->setText(textfields::textOrEmpty(item["newsTitle"]));
    // The date as the server wrote it.
    dateLabel->setText(textfields::textOrEmpty(item["createDateTime"]));
    // The count that came with the list; none is asked per row.
    count->setText(textfields::countOrZero(item["commentCount"]) + "评论");
}
