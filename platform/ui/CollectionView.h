// A collection view: items in sections placed by a flow layout, with
// section headers and footers (supplementary views). Like the table, it
// builds only the items and supplementary views in view, gives those that
// leave to the reuse pool of their identifier and asks again for those that
// come back; cells and supplementary views come from registered classes or
// nibs (ReusePool.h, shared with the table). A tap selects an item (the
// delegate hears it).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/ScrollView.h"

namespace ui {

class CollectionView : public ScrollView {
public:
    static const std::string elementKindSectionHeader;
    static const std::string elementKindSectionFooter;

    using Factory = ReusePool<CollectionReusableView>::Factory;

    CollectionView();
    CollectionView(const Rect& frame, CollectionViewFlowLayoutPtr layout);
    ~CollectionView() override;

    const CollectionViewFlowLayoutPtr& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(CollectionViewFlowLayoutPtr layout);

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource) { dataSource_ = dataSource; }
    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return collectionDelegate_.lock(); }
    // The collection view's delegate is also its scroll view delegate.
    void setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate);

    // --- registration and reuse
    void registerClass(Factory factory, const std::string& identifier);
    template <class Cell>
    void registerClass(const std::string& identifier) {
        registerClass([] { return std::make_shared<Cell>(); }, identifier);
    }
    void registerNib(const std::string& nibName, const std::string& identifier);
    void registerClassForSupplementaryViewOfKind(Factory factory, const std::string& kind,
                                                 const std::string& identifier);
    void registerNibForSupplementaryViewOfKind(const std::string& nibName, const std::string& kind,
                                               const std::string& identifier);
    // A pooled view or a new one from the registration; an identifier with
    // nothing registered is logged and gets a plain cell or view.
    CollectionViewCellPtr dequeueReusableCellWithReuseIdentifier(const std::string& identifier,
                                                                 const IndexPath& indexPath);
    CollectionReusableViewPtr dequeueReusableSupplementaryViewOfKind(const std::string& kind,
                                                                     const std::string& identifier,
                                                                     const IndexPath& indexPath);

    // --- data
    void reloadData();
    long numberOfSections();
    long numberOfItemsInSection(long section);

    // --- what shows
    CollectionViewCellPtr cellForItemAtIndexPath(const IndexPath& indexPath);
    std::vector<CollectionViewCellPtr> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::optional<IndexPath> indexPathForItemAtPoint(Point point);
    std::optional<IndexPath> indexPathForCell(const CollectionViewCellPtr& cell) const;
    CollectionReusableViewPtr supplementaryViewForElementKind(const std::string& kind, long section) const;
    // Layout frames in content coordinates (empty when there is none).
    Rect frameForItemAtIndexPath(const IndexPath& indexPath);
    Rect frameForSupplementaryElementOfKind(const std::string& kind, long section);
    void scrollToItemAtIndexPath(const IndexPath& indexPath, bool animated);

    // --- selection
    bool allowsSelection = true;
    std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
    void selectItemAtIndexPath(const IndexPath& indexPath, bool animated);
    void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event) override;

protected:
    void contentOffsetDidChange() override;
    void boundsSizeDidChange(Size oldSize) override;

private:
    struct Counts {
        std::vector<long> items;
    };
    using SupplementaryKey = std::pair<std::string, long>;

    std::shared_ptr<CollectionView> selfCollection() const;
    void ensureLayout();
    void tile();
    CollectionReusableViewPtr dequeue(const std::string& poolKey, const std::string& identifier);
    void setSelected(const IndexPath& indexPath, bool selected);

    CollectionViewFlowLayoutPtr layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> collectionDelegate_;
    ReusePool<CollectionReusableView> reusePool_;  // by "kind/identifier"; cells under "/identifier"
    bool loaded_ = false;
    bool layoutValid_ = false;
    bool tiling_ = false;
    std::optional<Counts> counts_;
    CollectionViewFlowLayout::Frames frames_;
    std::map<IndexPath, CollectionViewCellPtr> visible_;
    std::map<SupplementaryKey, CollectionReusableViewPtr> supplementary_;
    std::set<IndexPath> selected_;
    std::optional<IndexPath> pressed_;
};

using CollectionViewPtr = std::shared_ptr<CollectionView>;

}  // namespace ui
