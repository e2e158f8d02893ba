/*
 * Shows the teacher's row: a round head picture of fixed size on the left and the analysis text
 * beside it. setRow loads the head with no callback, because its frame is fixed and its arrival
 * cannot change the row's height.
 */
#include "mocks/analysis/QXMocksReferenceAnalyzeViewTeacherCell.h"

#include <algorithm>

#include "mocks/analysis/QXMocksReferenceAnalyzeViewPicture.h"

QD_REGISTER_CLASS(QXMocksReferenceAnalyzeViewTeacherCell);

QXMocksReferenceAnalyzeViewTeacherCell::QXMocksReferenceAnalyzeViewTeacherCell()
    : headImageView(std::make_shared<ui::ImageView>()), teacherAnalysisLabel(std::make_shared<ui::Label>()) {
    teacherAnalysisLabel->setNumberOfLines(0);
    headImageView->setClipsToBounds(true);
    // A corner radius of half the 40-point size makes the clipped head a circle.
    headImageView->layer().setCornerRadius(kHeadSize / 2);
    contentView()->addSubview(headImageView);
    contentView()->addSubview(teacherAnalysisLabel);
}

void QXMocksReferenceAnalyzeViewTeacherCell::setRow(const QXMocksReferenceAnalyzeViewCellModel& row) {
    teacherAnalysisLabel->setAttributedText(row.attributedText);
    QXMocksReferenceAnalyzeViewPicture::load(headImageView, row.imageURL, nullptr);
    setNeedsLayout();
}

double QXMocksReferenceAnalyzeViewTeacherCell::layoutForWidth(double width) const {
    const double left = kMargin + kHeadSize + kGap;
    const double room = std::max(width - left - kMargin, 1.0);
    const ui::Size text = teacherAnalysisLabel->sizeThatFits({room, 100000});
    headImageView->setFrame({kMargin, kGap, kHeadSize, kHeadSize});
    teacherAnalysisLabel->setFrame({left, kGap, room, text.height});
    // At width 375 the text starts at 63 with 297 of room. Text 20 high still gives a row of 40 +
    // 16 = 56, because the head sets the floor.
    return std::max(kHeadSize, text.height) + 2 * kGap;
}
