// A collection item's view: what it shows goes into its content view
// (description subviews are moved there); the collection view sets the
// selected and highlighted states.
#pragma once

#include <memory>

#include "platform/ui/CollectionReusableView.h"

namespace ui {

class CollectionViewCell : public CollectionReusableView {
public:
    CollectionViewCell();
    explicit CollectionViewCell(const Rect& frame);

    ViewPtr contentView();
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    void prepareForReuse() override;
    void didAddSubview(const ViewPtr& subview) override;

private:
    void ensureContentView();

    ViewPtr contentView_;
    bool contentViewAttached_ = false;
    bool selected_ = false;
    bool highlighted_ = false;
};

using CollectionViewCellPtr = std::shared_ptr<CollectionViewCell>;

}  // namespace ui
