/*
 * Shows one text row: a grey caption on the left and a text label of many lines beside it. setRow
 * fills both from the row model and marks the cell for layout. layoutForWidth then places them,
 * and the base class calls it both to measure the row and to lay it out.
 */
#include "mocks/analysis/QXMocksReferenceAnalyzeViewDefaultCell.h"

#include <algorithm>

#include "mocks/analysis/QXMocksReferenceAnalyzeRows.h"

QD_REGISTER_CLASS(QXMocksReferenceAnalyzeViewDefaultCell);

QXMocksReferenceAnalyzeViewDefaultCell::QXMocksReferenceAnalyzeViewDefaultCell()
    : defaultLabel(std::make_shared<ui::Label>()), headLabel(std::make_shared<ui::Label>()) {
    defaultLabel->setNumberOfLines(0);
    headLabel->setTextColor(ui::Color::rgb255(128, 128, 128, 1.0));
    contentView()->addSubview(headLabel);
    contentView()->addSubview(defaultLabel);
}

void QXMocksReferenceAnalyzeViewDefaultCell::setRow(const QXMocksReferenceAnalyzeViewCellModel& row) {
    // Styled text brings its own look. Plain text gets the page's face in black, set again each
    // time because cells are reused.
    if (row.attributedText.length() > 0) {
        defaultLabel->setAttributedText(row.attributedText);
    } else {
        defaultLabel->setFont(face());
        defaultLabel->setTextColor(ui::Color::blackColor());
        defaultLabel->setText(row.labelTitle);
    }
    headLabel->setFont(face());
    headLabel->setText(row.labelHead);
    contentView()->setBackgroundColor(row.labelColor == QXMocksReferenceAnalyzeRows::kGrey
                                          ? ui::Color::rgb255(240, 240, 240, 1.0)
                                          : ui::Color::clearColor());
    setNeedsLayout();
}

double QXMocksReferenceAnalyzeViewDefaultCell::layoutForWidth(double width) const {
    const bool captioned = !headLabel->text().empty();
    // With no caption, the caption takes no width and the text starts at the margin.
    ui::Size head = captioned ? headLabel->sizeThatFits({width, 1000}) : ui::Size{0, 0};
    const double left = kMargin + head.width;
    // Kept at 1 or more, so a narrow cell never passes a width of zero or less to sizeThatFits.
    const double textWidth = std::max(width - left - kMargin, 1.0);
    ui::Size text = defaultLabel->sizeThatFits({textWidth, 100000});
    headLabel->setFrame({kMargin, kGap, head.width, head.height});
    defaultLabel->setFrame({left, kGap, textWidth, text.height});
    // For example, width 375 with a caption 40 × 20 and text 60 high puts the text at x 55, 305
    // wide, and gives a row of 60 + 16 = 76.
    return std::max(head.height, text.height) + 2 * kGap;
}
