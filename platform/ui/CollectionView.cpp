/*
 * Keeps only the items and section headers and footers that intersect the visible bounds as
 * subviews, taking frames from the flow layout and views from the data source. Counts are cached
 * in counts_ and layout frames in frames_ until reloadData, a new layout or a size change
 * invalidates them. ensureLayout rebuilds frames lazily, and tile reconciles visible_ and
 * supplementary_ with them, handing views that leave to reusePool_, the same pool the dequeue
 * calls draw from. Selection lives in selected_ and is applied to cells as they appear, so it
 * survives scrolling but not reloadData.
 */
#include "platform/ui/CollectionView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Touch.h"

QD_REGISTER_CLASS_AS(ui::CollectionView, "CollectionView");

namespace ui {

const std::string CollectionView::elementKindSectionHeader = "CollectionElementKindSectionHeader";
const std::string CollectionView::elementKindSectionFooter = "CollectionElementKindSectionFooter";

namespace {

// Pool keys: a cell uses an empty kind, so "Photo" becomes "/Photo", while a header registered as
// "Title" becomes "CollectionElementKindSectionHeader/Title"; a non-empty kind keeps cells and
// supplementary views apart even when their identifiers match.
std::string cellKey(const std::string& identifier) { return "/" + identifier; }
std::string supplementaryKey(const std::string& kind, const std::string& identifier) { return kind + "/" + identifier; }

}  // namespace

// Default construction uses an empty frame and a fresh flow layout; the other constructor also
// falls back to one when given null, so layout_ is never null.
CollectionView::CollectionView() : CollectionView(Rect{}, std::make_shared<CollectionViewFlowLayout>()) {}

CollectionView::CollectionView(const Rect& frame, CollectionViewFlowLayoutPtr layout)
    : ScrollView(frame), layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {}

CollectionView::~CollectionView() = default;

// The shared handle passed to data source and delegate callbacks, cast from selfPtr().
std::shared_ptr<CollectionView> CollectionView::selfCollection() const {
    return std::static_pointer_cast<CollectionView>(selfPtr());
}

// A null layout keeps the current one, but the frames are still marked stale so the next layout
// pass recomputes them.
void CollectionView::setCollectionViewLayout(CollectionViewFlowLayoutPtr layout) {
    if (layout) layout_ = std::move(layout);
    layoutValid_ = false;
    setNeedsLayout();
}

// Stored weakly for the collection callbacks and also handed to the scroll view, so one object
// hears both.
void CollectionView::setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate) {
    collectionDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

// --- registration and reuse

void CollectionView::registerClass(Factory factory, const std::string& identifier) {
    reusePool_.registerFactory(cellKey(identifier), std::move(factory));
}

void CollectionView::registerNib(const std::string& nibName, const std::string& identifier) {
    reusePool_.registerNib(cellKey(identifier), nibName, "CollectionView", "reusable view");
}

void CollectionView::registerClassForSupplementaryViewOfKind(Factory factory, const std::string& kind,
                                                             const std::string& identifier) {
    reusePool_.registerFactory(supplementaryKey(kind, identifier), std::move(factory));
}

void CollectionView::registerNibForSupplementaryViewOfKind(const std::string& nibName, const std::string& kind,
                                                           const std::string& identifier) {
    reusePool_.registerNib(supplementaryKey(kind, identifier), nibName, "CollectionView", "reusable view");
}

// A pooled view is returned as is, because its key already contains its identifier; only a newly
// made one gets the identifier set. With neither a pooled view nor a registration it logs and
// returns null, leaving the fallback to the caller.
CollectionReusableViewPtr CollectionView::dequeue(const std::string& poolKey, const std::string& identifier) {
    if (auto view = reusePool_.takePooled(poolKey)) return view;
    auto view = reusePool_.make(poolKey);
    if (!view) {
        fnd::log("CollectionView: nothing registered for \"%@\"", poolKey);
        return nullptr;
    }
    view->setReuseIdentifier(identifier);
    return view;
}

CollectionViewCellPtr CollectionView::dequeueReusableCellWithReuseIdentifier(const std::string& identifier,
                                                                             const IndexPath& indexPath) {
    // A registered view that is not a CollectionViewCell fails the cast and is replaced by a plain
    // cell, as is a missing registration. The frame comes from the layout, which may run
    // ensureLayout now; tile sets it again when the cell is placed.
    auto cell = std::dynamic_pointer_cast<CollectionViewCell>(dequeue(cellKey(identifier), identifier));
    if (!cell) {
        cell = std::make_shared<CollectionViewCell>();
        cell->setReuseIdentifier(identifier);
    }
    cell->setFrame(frameForItemAtIndexPath(indexPath));
    return cell;
}

CollectionReusableViewPtr CollectionView::dequeueReusableSupplementaryViewOfKind(const std::string& kind,
                                                                                 const std::string& identifier,
                                                                                 const IndexPath& indexPath) {
    auto view = dequeue(supplementaryKey(kind, identifier), identifier);
    if (!view) {
        view = std::make_shared<CollectionReusableView>();
        view->setReuseIdentifier(identifier);
    }
    // Supplementary frames are looked up by section alone; the item part of indexPath is ignored.
    view->setFrame(frameForSupplementaryElementOfKind(kind, indexPath.section));
    return view;
}

// --- data and layout

void CollectionView::reloadData() {
    // Every shown view goes back to its pool before the maps are cleared. Clearing counts_ makes
    // the next numberOfSections ask the data source again, and selection is dropped along with the
    // old paths.
    for (auto& [path, cell] : visible_) reusePool_.recycle(cellKey(cell->reuseIdentifier()), cell);
    visible_.clear();
    for (auto& [key, view] : supplementary_)
        reusePool_.recycle(supplementaryKey(key.first, view->reuseIdentifier()), view);
    supplementary_.clear();
    selected_.clear();
    counts_.reset();
    loaded_ = true;
    layoutValid_ = false;
    setNeedsLayout();
}

// Counts are fetched once and cached until reloadData. Negative answers are clamped, so a data
// source reporting -2 sections gives 0; with no data source the cache stays empty and every count
// is 0.
long CollectionView::numberOfSections() {
    if (!counts_) {
        counts_.emplace();
        if (auto source = dataSource()) {
            auto self = selfCollection();
            long sections = std::max(0L, source->numberOfSectionsInCollectionView(self));
            for (long s = 0; s < sections; ++s) {
                counts_->items.push_back(std::max(0L, source->collectionView_numberOfItemsInSection(self, s)));
            }
        }
    }
    return static_cast<long>(counts_->items.size());
}

// Out-of-range sections, negative ones included, give 0; calling numberOfSections first also fills
// the cache that the index then reads.
long CollectionView::numberOfItemsInSection(long section) {
    if (section < 0 || section >= numberOfSections()) return 0;
    return counts_->items[static_cast<std::size_t>(section)];
}

void CollectionView::ensureLayout() {
    if (layoutValid_) return;
    // Set before prepare, so a call back into ensureLayout from the layout's delegate queries
    // returns at once instead of recursing.
    layoutValid_ = true;
    frames_ = layout_->prepare({}, *this);
    setContentSize(frames_.contentSize);
}

Rect CollectionView::frameForItemAtIndexPath(const IndexPath& indexPath) {
    ensureLayout();
    auto it = frames_.items.find(indexPath);
    // Paths the layout has no frame for, such as ones past the item count, give an empty rect.
    return it == frames_.items.end() ? Rect{} : it->second;
}

Rect CollectionView::frameForSupplementaryElementOfKind(const std::string& kind, long section) {
    ensureLayout();
    // Any kind other than the header kind reads the footer frames.
    const auto& map = kind == elementKindSectionHeader ? frames_.headers : frames_.footers;
    auto it = map.find(section);
    return it == map.end() ? Rect{} : it->second;
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // The first layout pass that finds a data source loads the data; without one nothing is tiled.
    if (!loaded_ && dataSource()) reloadData();
    if (loaded_) tile();
}

void CollectionView::contentOffsetDidChange() {
    if (loaded_) tile();
}

void CollectionView::boundsSizeDidChange(Size oldSize) {
    ScrollView::boundsSizeDidChange(oldSize);
    // The flow layout's across extent comes from the bounds size, so a resize makes the frames
    // stale; ensureLayout rebuilds them on its next call.
    layoutValid_ = false;
}

void CollectionView::tile() {
    // A nested tile call returns at once; the flag is cleared only at the very end.
    if (tiling_) return;
    tiling_ = true;
    ensureLayout();
    Rect visible = bounds();
    auto self = selfCollection();
    auto source = dataSource();
    // First pass: cells whose frame still meets the bounds get the frame refreshed; the rest,
    // including paths no longer in the layout, go back to the pool and leave visible_.
    for (auto it = visible_.begin(); it != visible_.end();) {
        auto frame = frames_.items.find(it->first);
        if (frame != frames_.items.end() && frame->second.intersects(visible)) {
            it->second->setFrame(frame->second);
            ++it;
            continue;
        }
        reusePool_.recycle(cellKey(it->second->reuseIdentifier()), it->second);
        it = visible_.erase(it);
    }
    // Second pass: each path in view but not yet shown is asked of the data source; a null answer
    // leaves a gap that is asked for again on the next tile. Selection is set explicitly either
    // way, so a recycled cell never keeps the state of the item it showed before.
    for (const auto& [path, frame] : frames_.items) {
        if (!frame.intersects(visible) || visible_.count(path) || !source) continue;
        auto cell = source->collectionView_cellForItemAtIndexPath(self, path);
        if (!cell) continue;
        cell->setFrame(frame);
        cell->setSelected(selected_.count(path) != 0);
        visible_[path] = cell;
        // Cells go in at index 0, beneath the headers and footers that addSubview puts on top.
        if (cell->superview().get() != this) insertSubviewAtIndex(cell, 0);
    }
    auto placeSupplementary = [&](const std::string& kind, const std::map<long, Rect>& frames) {
        for (const auto& [section, frame] : frames) {
            SupplementaryKey key{kind, section};
            auto it = supplementary_.find(key);
            // Headers and footers follow the same rule per section, except that a zero-width or
            // zero-height frame counts as hidden; each is asked for with item 0 of its section.
            bool shown = frame.intersects(visible) && frame.width() > 0 && frame.height() > 0;
            if (!shown) {
                if (it != supplementary_.end()) {
                    reusePool_.recycle(supplementaryKey(kind, it->second->reuseIdentifier()), it->second);
                    supplementary_.erase(it);
                }
                continue;
            }
            if (it != supplementary_.end() || !source) continue;
            auto view =
                source->collectionView_viewForSupplementaryElementOfKind_atIndexPath(self, kind, IndexPath(0, section));
            if (!view) continue;
            view->setFrame(frame);
            supplementary_[key] = view;
            if (view->superview().get() != this) addSubview(view);
        }
    };
    placeSupplementary(elementKindSectionHeader, frames_.headers);
    placeSupplementary(elementKindSectionFooter, frames_.footers);
    tiling_ = false;
}

// --- what shows

CollectionViewCellPtr CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) {
    // layoutIfNeeded runs any pending layout pass first, so the answer matches the current offset;
    // items out of view give null.
    layoutIfNeeded();
    auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<CollectionViewCellPtr> CollectionView::visibleCells() {
    layoutIfNeeded();
    std::vector<CollectionViewCellPtr> cells;
    for (auto& [path, cell] : visible_) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
    layoutIfNeeded();
    std::vector<IndexPath> paths;
    for (auto& [path, cell] : visible_) paths.push_back(path);
    return paths;
}

// Searches every layout frame, not just shown cells, and returns the first one in the map's order
// that contains the point.
std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
    ensureLayout();
    for (const auto& [path, frame] : frames_.items) {
        if (frame.contains(point)) return path;
    }
    return std::nullopt;
}

// Only shown cells are matched, by pointer.
std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCellPtr& cell) const {
    for (const auto& [path, shown] : visible_) {
        if (shown == cell) return path;
    }
    return std::nullopt;
}

CollectionReusableViewPtr CollectionView::supplementaryViewForElementKind(const std::string& kind, long section) const {
    auto it = supplementary_.find({kind, section});
    return it == supplementary_.end() ? nullptr : it->second;
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& indexPath, bool animated) {
    Rect frame = frameForItemAtIndexPath(indexPath);
    // An unknown path gives an empty frame and no scroll.
    if (frame.isEmpty()) return;
    scrollRectToVisible(frame, animated);
}

// --- selection

void CollectionView::setSelected(const IndexPath& indexPath, bool selected) {
    if (selected) {
        selected_.insert(indexPath);
    } else {
        selected_.erase(indexPath);
    }
    if (auto it = visible_.find(indexPath); it != visible_.end()) it->second->setSelected(selected);
}

void CollectionView::selectItemAtIndexPath(const IndexPath& indexPath, bool animated) {
    (void)animated;
    // Iterates a copy because setSelected erases from selected_; this path never notifies the
    // delegate.
    for (auto path : std::set<IndexPath>(selected_)) setSelected(path, false);
    setSelected(indexPath, true);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath, bool animated) {
    (void)animated;
    setSelected(indexPath, false);
}

void CollectionView::touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)event;
    pressed_.reset();
    // Each touch sequence starts by forgetting the previous press; with selection off pressed_
    // stays empty, so touchesEnded does nothing.
    if (touches.empty() || !allowsSelection) return;
    // Only the first touch counts, and the hit comes from layout frames, so a point over an item
    // with no shown cell still sets pressed_.
    pressed_ = indexPathForItemAtPoint(touches.front()->locationInView(selfPtr()));
    if (pressed_) {
        if (auto it = visible_.find(*pressed_); it != visible_.end()) it->second->setHighlighted(true);
    }
}

void CollectionView::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)touches;
    (void)event;
    if (!pressed_) return;
    IndexPath path = *pressed_;
    pressed_.reset();
    if (auto it = visible_.find(path); it != visible_.end()) it->second->setHighlighted(false);
    auto d = collectionDelegate();
    auto self = selfCollection();
    // A refusal only undoes the highlight. Otherwise every other selected item is deselected with
    // one delegate call each, then the tapped item is selected and announced, even if it was
    // already selected.
    if (d && !d->collectionView_shouldSelectItemAtIndexPath(self, path)) return;
    for (auto other : std::set<IndexPath>(selected_)) {
        if (other == path) continue;
        setSelected(other, false);
        if (d) d->collectionView_didDeselectItemAtIndexPath(self, other);
    }
    setSelected(path, true);
    if (d) d->collectionView_didSelectItemAtIndexPath(self, path);
}

void CollectionView::touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)touches;
    (void)event;
    // Cancelling clears the highlight without touching the selection.
    if (pressed_) {
        if (auto it = visible_.find(*pressed_); it != visible_.end()) it->second->setHighlighted(false);
    }
    pressed_.reset();
}

}  // namespace ui
