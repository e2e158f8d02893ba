#include "account/news/YVZiXunTableViewCell.h"

YVZiXunTableViewCell::YVZiXunTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
    titleLabel = std::make_shared<ui::Label>(ui::Rect{12, 3, 296, 42});
    titleLabel->setFont(ui::Font::systemFontOfSize(15));
    titleLabel->setTextColor(ui::Color::hex(0x222222));
    titleLabel->setNumberOfLines(2);
    titleLabel->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    dateLabel = std::make_shared<ui::Label>(ui::Rect{12, 45, 296, 16});
    dateLabel->setFont(ui::Font::systemFontOfSize(12));
    dateLabel->setTextColor(ui::Color::hex(0x8A8A8A));
}

void YVZiXunTableViewCell::setValueForYVZiXunTableViewCellWithDic(const fnd::Value& item) {
    // Added on first use: the content view joins the cell once it lives in its shared pointer.
    if (!titleLabel->superview()) {
        contentView()->addSubview(titleLabel);
        contentView()->addSubview(dateLabel);
    }
    titleLabel->setText(item["newsTitle"].stringValue());
    // The date as the server wrote it.
    dateLabel->setText(item["createDateTime"].stringValue());
}
