// The delegate's default layout answers: the flow layout's own values.
#include "platform/ui/CollectionViewDelegate.h"

#include "platform/ui/CollectionViewFlowLayout.h"

namespace ui {

// Reads the layout passed in rather than a stored one, so each layout that asks gets its own
// properties back, and a delegate that overrides only some callbacks still gets the layout's
// values for the rest.
Size CollectionViewDelegate::collectionView_layout_sizeForItemAtIndexPath(const Collection&, const Layout& layout,
                                                                          const IndexPath&) {
    return layout->itemSize;
}
EdgeInsets CollectionViewDelegate::collectionView_layout_insetForSectionAtIndex(const Collection&, const Layout& layout,
                                                                                long) {
    return layout->sectionInset;
}
// Line spacing separates lines along the scrolling direction; interitem spacing is only the
// minimum gap across a line, and it widens when a full line is spread.
double CollectionViewDelegate::collectionView_layout_minimumLineSpacingForSectionAtIndex(const Collection&,
                                                                                         const Layout& layout, long) {
    return layout->minimumLineSpacing;
}
double CollectionViewDelegate::collectionView_layout_minimumInteritemSpacingForSectionAtIndex(const Collection&,
                                                                                              const Layout& layout,
                                                                                              long) {
    return layout->minimumInteritemSpacing;
}
// In a vertical layout only the height of this size matters, since the header spans the full
// width; in a horizontal one only the width matters.
Size CollectionViewDelegate::collectionView_layout_referenceSizeForHeaderInSection(const Collection&,
                                                                                   const Layout& layout, long) {
    return layout->headerReferenceSize;
}
Size CollectionViewDelegate::collectionView_layout_referenceSizeForFooterInSection(const Collection&,
                                                                                   const Layout& layout, long) {
    return layout->footerReferenceSize;
}

}  // namespace ui
