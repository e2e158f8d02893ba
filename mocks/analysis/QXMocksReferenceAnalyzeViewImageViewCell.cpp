/*
 * Shows one picture row. setRow keeps the row's largest allowed width and starts the load. When a
 * picture arrives, the callback lays the cell out again and calls onHeightChanged, so the table
 * can measure the row again at the picture's real size.
 */
#include "mocks/analysis/QXMocksReferenceAnalyzeViewImageViewCell.h"

#include "mocks/analysis/QXMocksReferenceAnalyzeViewPicture.h"
#include "platform/foundation/OwnerBound.h"

QD_REGISTER_CLASS(QXMocksReferenceAnalyzeViewImageViewCell);

QXMocksReferenceAnalyzeViewImageViewCell::QXMocksReferenceAnalyzeViewImageViewCell()
    : titleImageView(std::make_shared<ui::ImageView>()) {
    titleImageView->setClipsToBounds(true);
    titleImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    contentView()->addSubview(titleImageView);
}

void QXMocksReferenceAnalyzeViewImageViewCell::setRow(const QXMocksReferenceAnalyzeViewCellModel& row) {
    maxWidth_ = row.imageMaxWidth;
    QXMocksReferenceAnalyzeViewPicture::load(titleImageView, row.titleImageUrl, fnd::bindToOwner<>(this, [this] {
                                                 setNeedsLayout();
                                                 if (onHeightChanged) onHeightChanged();
                                             }));
}

// For example, width 375, a picture 600 × 300 and maxWidth 270 give room min(345, 270) = 270. The
// picture is then 270 × 135 and the row is 151 high.
double QXMocksReferenceAnalyzeViewImageViewCell::layoutForWidth(double width) const {
    const ui::Size size =
        QXMocksReferenceAnalyzeViewPicture::fittedSize(titleImageView->image(), width - 2 * kMargin, maxWidth_);
    titleImageView->setFrame({kMargin, kGap, size.width, size.height});
    return size.height + 2 * kGap;
}
