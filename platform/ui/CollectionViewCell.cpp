/*
 * Gives a collection item a content view that fills the cell. The content view is attached lazily,
 * once the cell is shared, and any other subview added to the cell is moved into it. The selected
 * and highlighted setters only record the flag and mark the display changed.
 */
#include "platform/ui/CollectionViewCell.h"

QD_REGISTER_CLASS_AS(ui::CollectionViewCell, "CollectionViewCell");
QD_REGISTER_CLASS_AS(ui::CollectionReusableView, "CollectionReusableView");

namespace ui {

CollectionViewCell::CollectionViewCell() : CollectionViewCell(Rect{0, 0, 50, 50}) {}

CollectionViewCell::CollectionViewCell(const Rect& frame)
    : CollectionReusableView(frame), contentView_(std::make_shared<View>(Rect{0, 0, frame.width(), frame.height()})) {
    contentView_->autoresizingMask = Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight;
}

void CollectionViewCell::ensureContentView() {
    // Waits until the cell is owned by a shared_ptr, which it is not inside its constructor; the
    // flag makes the attachment happen only once.
    if (contentViewAttached_ || weak_from_this().expired()) return;
    contentViewAttached_ = true;
    contentView_->setFrame(bounds());
    insertSubviewAtIndex(contentView_, 0);
}

ViewPtr CollectionViewCell::contentView() {
    ensureContentView();
    return contentView_;
}

void CollectionViewCell::didAddSubview(const ViewPtr& subview) {
    CollectionReusableView::didAddSubview(subview);
    // Inserting the content view itself also lands here, and it must not be moved into itself.
    if (subview == contentView_) return;
    ensureContentView();
    contentView_->addSubview(subview);
}

void CollectionViewCell::setSelected(bool selected) {
    selected_ = selected;
    markDisplayChanged();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    markDisplayChanged();
}

void CollectionViewCell::prepareForReuse() {
    setSelected(false);
    setHighlighted(false);
}

}  // namespace ui
