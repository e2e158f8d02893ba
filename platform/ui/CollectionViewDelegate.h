// What a collection view tells and asks its delegate, which is also its
// scroll view delegate and, with a flow layout, the layout's delegate: the
// size callbacks default to the flow layout's own values. Held weakly.
#pragma once

#include <memory>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace ui {

class CollectionView;
class CollectionViewFlowLayout;

// Virtual inheritance lets one object also implement other interfaces built on ScrollViewDelegate
// while sharing a single base.
class CollectionViewDelegate : public virtual ScrollViewDelegate {
public:
    using Collection = std::shared_ptr<CollectionView>;
    using Layout = std::shared_ptr<CollectionViewFlowLayout>;

    // Asked each time a tap ends on an item; false leaves the selection unchanged.
    virtual bool collectionView_shouldSelectItemAtIndexPath(const Collection& collectionView,
                                                            const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
        return true;
    }
    // Called after a tap selects an item, even one that was already selected;
    // selectItemAtIndexPath never calls it.
    virtual void collectionView_didSelectItemAtIndexPath(const Collection& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
    }
    // Called on a tap for each other item that was selected, before didSelect.
    virtual void collectionView_didDeselectItemAtIndexPath(const Collection& collectionView,
                                                           const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
    }

    // --- flow layout
    virtual Size collectionView_layout_sizeForItemAtIndexPath(const Collection& collectionView, const Layout& layout,
                                                              const IndexPath& indexPath);
    // Whenever a delegate is set, the layout takes each of these values from it per section, and
    // item sizes per item, on every layout pass, so an override fully replaces the matching layout
    // property.
    virtual EdgeInsets collectionView_layout_insetForSectionAtIndex(const Collection& collectionView,
                                                                    const Layout& layout, long section);
    virtual double collectionView_layout_minimumLineSpacingForSectionAtIndex(const Collection& collectionView,
                                                                             const Layout& layout, long section);
    virtual double collectionView_layout_minimumInteritemSpacingForSectionAtIndex(const Collection& collectionView,
                                                                                  const Layout& layout, long section);
    // A header or footer with zero size along the scrolling direction gets no frame and is never
    // asked for.
    virtual Size collectionView_layout_referenceSizeForHeaderInSection(const Collection& collectionView,
                                                                       const Layout& layout, long section);
    virtual Size collectionView_layout_referenceSizeForFooterInSection(const Collection& collectionView,
                                                                       const Layout& layout, long section);
};

using CollectionViewDelegateFlowLayout = CollectionViewDelegate;

}  // namespace ui
