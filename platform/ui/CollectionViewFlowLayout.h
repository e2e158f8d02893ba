// The flow layout: items in lines across the collection view (vertical
// scrolling) or down it (horizontal), sections one after another, each with
// its header, its insets, its lines and its footer. A full line spreads its
// items so it reaches both insets; the last line of a section and a line of
// one item keep the minimum spacing from the leading inset. Sizes come from
// the collection view's delegate where it answers, else from here.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/foundation/Badge.h"
#include "platform/foundation/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace ui {

class CollectionView;

enum class CollectionViewScrollDirection { Vertical, Horizontal };

class CollectionViewFlowLayout : public fnd::Object {
public:
    Size itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;
    Size headerReferenceSize;
    Size footerReferenceSize;
    CollectionViewScrollDirection scrollDirection = CollectionViewScrollDirection::Vertical;

    // --- computed by prepare (content coordinates)
    struct Frames {
        std::map<IndexPath, Rect> items;
        std::map<long, Rect> headers;
        std::map<long, Rect> footers;
        Size contentSize;
    };
    // Lays out every section of the collection view's data (the collection view asks).
    Frames prepare(fnd::Badge<CollectionView>, CollectionView& collectionView);
};

using CollectionViewFlowLayoutPtr = std::shared_ptr<CollectionViewFlowLayout>;

}  // namespace ui
