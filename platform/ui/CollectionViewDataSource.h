// What a collection view asks its data source (held weakly).
#pragma once

#include <memory>
#include <string>

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/IndexPath.h"

namespace ui {

class CollectionView;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    // Defaults to one section; the collection view clamps negative answers from this and the item
    // count to 0.
    virtual long numberOfSectionsInCollectionView(const std::shared_ptr<CollectionView>& collectionView) {
        (void)collectionView;
        return 1;
    }
    virtual long collectionView_numberOfItemsInSection(const std::shared_ptr<CollectionView>& collectionView,
                                                       long section) = 0;
    // Asked by tile for each path that comes into view without a shown cell; a null cell leaves
    // that spot empty.
    virtual CollectionViewCellPtr collectionView_cellForItemAtIndexPath(
        const std::shared_ptr<CollectionView>& collectionView, const IndexPath& indexPath) = 0;
    // Section headers and footers; kind is CollectionView::elementKindSectionHeader or …Footer.
    virtual CollectionReusableViewPtr collectionView_viewForSupplementaryElementOfKind_atIndexPath(
        const std::shared_ptr<CollectionView>& collectionView, const std::string& kind, const IndexPath& indexPath) {
        (void)collectionView;
        (void)kind;
        (void)indexPath;
        // With no view returned, the layout still reserves the header or footer space, but nothing
        // is shown there.
        return nullptr;
    }
};

}  // namespace ui
