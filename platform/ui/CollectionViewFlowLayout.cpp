/*
 * Computes every item, header and footer frame for a collection view in one pass, filling lines
 * across the scrolling direction and stacking sections along it. Each section's values come from
 * the collection view's delegate when one is set and from the layout's own properties otherwise.
 * The collection view caches the returned frames and content size until it invalidates them.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"

QD_REGISTER_CLASS_AS(ui::CollectionViewFlowLayout, "CollectionViewFlowLayout");

namespace ui {

namespace {

// The layout works in "across" (the direction lines fill) and "along" (the
// scrolling direction); these map it to x and y.
struct Axes {
    // When vertical is true, lines fill left to right and the content grows downward; otherwise
    // lines fill top to bottom and the content grows to the right.
    bool vertical;
    double across(Size s) const { return vertical ? s.width : s.height; }
    double along(Size s) const { return vertical ? s.height : s.width; }
    Rect rect(double acrossPos, double alongPos, double acrossLen, double alongLen) const {
        return vertical ? Rect{acrossPos, alongPos, acrossLen, alongLen}
                        : Rect{alongPos, acrossPos, alongLen, acrossLen};
    }
    double leading(const EdgeInsets& i) const { return vertical ? i.left : i.top; }
    double trailing(const EdgeInsets& i) const { return vertical ? i.right : i.bottom; }
    double before(const EdgeInsets& i) const { return vertical ? i.top : i.left; }
    double after(const EdgeInsets& i) const { return vertical ? i.bottom : i.right; }
};

}  // namespace

CollectionViewFlowLayout::Frames CollectionViewFlowLayout::prepare(fnd::Badge<CollectionView>,
                                                                   CollectionView& collectionView) {
    Frames frames;
    auto view = std::static_pointer_cast<CollectionView>(collectionView.self<View>());
    auto layout = self<CollectionViewFlowLayout>();
    auto d = collectionView.collectionDelegate();
    Axes axes{scrollDirection == CollectionViewScrollDirection::Vertical};
    double extent = axes.across(collectionView.bounds().size);
    double along = 0;
    long sections = collectionView.numberOfSections();
    for (long s = 0; s < sections; ++s) {
        Size header =
            d ? d->collectionView_layout_referenceSizeForHeaderInSection(view, layout, s) : headerReferenceSize;
        Size footer =
            d ? d->collectionView_layout_referenceSizeForFooterInSection(view, layout, s) : footerReferenceSize;
        EdgeInsets inset = d ? d->collectionView_layout_insetForSectionAtIndex(view, layout, s) : sectionInset;
        double lineSpacing =
            d ? d->collectionView_layout_minimumLineSpacingForSectionAtIndex(view, layout, s) : minimumLineSpacing;
        double itemSpacing = d ? d->collectionView_layout_minimumInteritemSpacingForSectionAtIndex(view, layout, s)
                               : minimumInteritemSpacing;
        // Headers span the whole extent and ignore the section inset; a zero size along the scroll
        // gets no frame and adds no space.
        if (axes.along(header) > 0) frames.headers[s] = axes.rect(0, along, extent, axes.along(header));
        along += axes.along(header) + axes.before(inset);

        long count = collectionView.numberOfItemsInSection(s);
        std::vector<Size> sizes;
        for (long i = 0; i < count; ++i) {
            sizes.push_back(d ? d->collectionView_layout_sizeForItemAtIndexPath(view, layout, IndexPath(i, s))
                              : itemSize);
        }
        // Example: an extent of 320 with left and right insets of 10 leaves room for 300.
        double room = extent - axes.leading(inset) - axes.trailing(inset);
        std::size_t first = 0;
        while (first < sizes.size()) {
            // Gather one line.
            std::size_t end = first;
            double used = 0;
            while (end < sizes.size()) {
                // Continuing, with 100-wide items and spacing 10, used runs 100 and then 210, and
                // a third item would make 320 > 300, so the line holds two. The first item of a
                // line is always taken, even if wider than room; the 1e-9 absorbs rounding.
                double next = used + (end > first ? itemSpacing : 0) + axes.across(sizes[end]);
                if (end > first && next > room + 1e-9) break;
                used = next;
                ++end;
            }
            double thickness = 0;
            for (std::size_t i = first; i < end; ++i) thickness = std::max(thickness, axes.along(sizes[i]));
            // A line followed by more items spreads its slack into its gaps: here gap = 10 + (300
            // - 210) / 1 = 100, placing items at 10 and 210 so the second ends at 310, flush with
            // the trailing inset. The last line and single-item lines keep the plain spacing from
            // the leading inset.
            bool spread = end < sizes.size() && end - first > 1;
            double gap = spread ? itemSpacing + (room - used) / static_cast<double>(end - first - 1) : itemSpacing;
            double across = axes.leading(inset);
            for (std::size_t i = first; i < end; ++i) {
                // Each item is centred within the line's thickness, which is the largest
                // along-size in the line.
                double offset = (thickness - axes.along(sizes[i])) / 2;  // centred across the line
                frames.items[IndexPath(static_cast<long>(i), s)] =
                    axes.rect(across, along + offset, axes.across(sizes[i]), axes.along(sizes[i]));
                across += axes.across(sizes[i]) + gap;
            }
            along += thickness;
            first = end;
            // Line spacing goes only between lines, never after the last.
            if (first < sizes.size()) along += lineSpacing;
        }
        along += axes.after(inset);
        if (axes.along(footer) > 0) frames.footers[s] = axes.rect(0, along, extent, axes.along(footer));
        along += axes.along(footer);
    }
    // The across size is the bounds extent, so the content never extends across the view beyond
    // its bounds.
    frames.contentSize = axes.vertical ? Size{extent, along} : Size{along, extent};
    return frames;
}

}  // namespace ui
