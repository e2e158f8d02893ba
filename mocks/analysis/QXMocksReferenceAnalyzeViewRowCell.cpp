/*
 * The base of the row cells: sizeThatFits and layoutSubviews both call the subclass's
 * layoutForWidth, so measuring a height also places the subviews at that width.
 */
#include "mocks/analysis/QXMocksReferenceAnalyzeViewRowCell.h"

#include "mocks/analysis/QXMocksReferenceAnalyzeRows.h"

QXMocksReferenceAnalyzeViewRowCell::QXMocksReferenceAnalyzeViewRowCell() {
    // Rows show no highlight when selected.
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}

ui::Size QXMocksReferenceAnalyzeViewRowCell::sizeThatFits(ui::Size size) const {
    return {size.width, layoutForWidth(size.width)};
}

void QXMocksReferenceAnalyzeViewRowCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    // Places the subviews again at the cell's real width; the height returned is not used here.
    layoutForWidth(bounds().width());
}

ui::Font QXMocksReferenceAnalyzeViewRowCell::face() {
    return ui::Font::fontWithName(QXMocksReferenceAnalyzeRows::kFontName, QXMocksReferenceAnalyzeRows::kTextSize);
}
