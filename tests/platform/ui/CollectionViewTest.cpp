/*
 * Checks the collection view's flow layout arithmetic, cell creation and reuse while scrolling,
 * selection by tap, and building cells and headers from nib files. Sheet serves as both data
 * source and delegate. It supplies section and tile counts, square tile sizes derived from its
 * width and a tall first header, and it records taps and cell requests. The fixture builds a
 * 320-wide view with 20-point spacing and 10-point side insets, registers a cell class and a
 * header class, then reloads, so each test starts from a laid-out sheet of 7 and 3 tiles. Tests
 * that change Sheet's fields call reloadData again before reading frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtil.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Nib.h"
#include "tests/platform/ui/ScrollTestSupport.h"

namespace {

using qd::test::Finger;
using ui::CollectionView;
using ui::IndexPath;
using ui::Rect;
using ui::Size;

// An answer sheet: sections of numbered tiles under headers, five tiles a line.
class Sheet : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    // Tile count per section: the first section has 7 tiles, the second 3.
    std::vector<long> tiles{7, 3};
    std::vector<IndexPath> tapped;
    // Counts every cell request, so a test can tell when cells are asked for again after
    // scrolling.
    int cellsAsked = 0;
    // Sets tile and header sizes only; changing it does not resize the collection view, which
    // stays 320 wide.
    double width = 320;

    long numberOfSectionsInCollectionView(const ui::CollectionViewPtr&) override {
        return static_cast<long>(tiles.size());
    }
    long collectionView_numberOfItemsInSection(const ui::CollectionViewPtr&, long s) override {
        return tiles[static_cast<std::size_t>(s)];
    }
    ui::CollectionViewCellPtr collectionView_cellForItemAtIndexPath(const ui::CollectionViewPtr& view,
                                                                    const IndexPath& path) override {
        ++cellsAsked;
        return view->dequeueReusableCellWithReuseIdentifier("cellID", path);
    }
    ui::CollectionReusableViewPtr collectionView_viewForSupplementaryElementOfKind_atIndexPath(
        const ui::CollectionViewPtr& view, const std::string& kind, const IndexPath& path) override {
        return view->dequeueReusableSupplementaryViewOfKind(kind, "head", path);
    }
    Size collectionView_layout_sizeForItemAtIndexPath(const ui::CollectionViewPtr&,
                                                      const ui::CollectionViewFlowLayoutPtr&,
                                                      const IndexPath&) override {
        // Subtracting 100 leaves room for the two 10-point insets and the four 20-point gaps, so
        // at width 320 five tiles of 44 fill a line exactly.
        return {(width - 100) / 5, (width - 100) / 5};
    }
    Size collectionView_layout_referenceSizeForHeaderInSection(const ui::CollectionViewPtr&,
                                                               const ui::CollectionViewFlowLayoutPtr&,
                                                               long s) override {
        // Section 0's header is 380 high and later headers are 40, which pushes the first tiles
        // down near the bottom of the 454-high view.
        return {width, s == 0 ? 380.0 : 40.0};
    }
    void collectionView_didSelectItemAtIndexPath(const ui::CollectionViewPtr&, const IndexPath& path) override {
        tapped.push_back(path);
    }
};

class CollectionViewTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        root = std::make_shared<ui::View>(Rect{0, 0, 320, 568});
        auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
        layout->minimumLineSpacing = 20;
        layout->minimumInteritemSpacing = 20;
        layout->sectionInset = {0, 10, 0, 10};
        collection = std::make_shared<CollectionView>(Rect{0, 0, 320, 454}, layout);
        root->addSubview(collection);
        sheet = std::make_shared<Sheet>();
        collection->setDataSource(sheet);
        collection->setDelegate(sheet);
        collection->registerClass<ui::CollectionViewCell>("cellID");
        collection->registerClassForSupplementaryViewOfKind(
            [] { return std::make_shared<ui::CollectionReusableView>(); }, CollectionView::elementKindSectionHeader,
            "head");
        collection->reloadData();
    }

    std::shared_ptr<ui::View> root;
    std::shared_ptr<CollectionView> collection;
    std::shared_ptr<Sheet> sheet;
};

TEST_F(CollectionViewTest, FlowLayoutPlacesTilesInLinesUnderTheirHeaders) {
    const double tile = 44;  // (320 − 100) / 5
    struct Case {
        IndexPath path;
        Rect frame;
    };
    // Section 0 ends at 380 + 44 + 20 + 44 = 488, where section 1's 40-high header starts, so its
    // first line sits at 528; there is no gap between a section's last line and the next header.
    const Case cases[] = {
        {IndexPath(0, 0), {10, 380, tile, tile}},
        {IndexPath(4, 0), {10 + 4 * (tile + 20), 380, tile, tile}},  // five fill the line exactly
        {IndexPath(5, 0), {10, 380 + tile + 20, tile, tile}},
        {IndexPath(6, 0), {10 + tile + 20, 380 + tile + 20, tile, tile}},
        {IndexPath(0, 1), {10, 380 + 2 * tile + 20 + 40, tile, tile}},
        {IndexPath(2, 1), {10 + 2 * (tile + 20), 380 + 2 * tile + 20 + 40, tile, tile}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.description());
        EXPECT_EQ(collection->frameForItemAtIndexPath(c.path), c.frame);
    }
    EXPECT_EQ(collection->frameForSupplementaryElementOfKind(CollectionView::elementKindSectionHeader, 1),
              (Rect{0, 380 + 2 * tile + 20, 320, 40}));
    // A content height of 528 + 44 = 572 shows there is no spacing or inset below the last line.
    EXPECT_EQ(collection->contentSize(), (Size{320, 380 + 2 * tile + 20 + 40 + tile}));
}

TEST_F(CollectionViewTest, ALineWithRoomToSpareSpreadsUnlessItIsTheLast) {
    sheet->tiles = {7};
    sheet->width = 300;  // tiles of 40: five take 280 of 300 → spread; the last line keeps 20
    collection->reloadData();
    // The collection is still 320 wide, with 300 between the insets, so the spare 20 widens the
    // four gaps to 25 and the fifth tile ends at 300 + 10 = 310.
    EXPECT_EQ(collection->frameForItemAtIndexPath(IndexPath(4, 0)).maxX(), 310);
    // Tiles 5 and 6 form the last line, which keeps the 20-point gap: 10 + 40 + 20 = 70.
    EXPECT_EQ(collection->frameForItemAtIndexPath(IndexPath(6, 0)).minX(), 10 + 40 + 20);
}

TEST_F(CollectionViewTest, BuildsVisibleItemsReusesAndSelectsByTap) {
    sheet->tiles = {60};
    collection->reloadData();
    auto headerHeight = 380.0;
    // Visible cells are built only during layout, so layout must run before they are counted.
    collection->layoutIfNeeded();
    // 454 high: the 380 header and two lines of tiles (380–424, 444–488).
    EXPECT_EQ(collection->indexPathsForVisibleItems().size(), 10u);
    EXPECT_TRUE(collection->supplementaryViewForElementKind(CollectionView::elementKindSectionHeader, 0));
    int asked = sheet->cellsAsked;
    // 380 + 640 scrolls past the header and ten 64-point lines, so the header is fully off screen
    // and its view is removed.
    collection->setContentOffset({0, headerHeight + 64 * 10});
    EXPECT_FALSE(collection->supplementaryViewForElementKind(CollectionView::elementKindSectionHeader, 0));
    collection->setContentOffset({0, 0});
    EXPECT_GT(sheet->cellsAsked, asked + 10);  // the first lines are asked for again
    EXPECT_EQ(collection->indexPathsForVisibleItems().size(), 10u);

    Rect frame = collection->frameForItemAtIndexPath(IndexPath(3, 0));
    // The tap is sent at the root, so hit testing has to route it through the collection to the
    // cell under the frame's centre.
    Finger(root).tap(frame.center());
    EXPECT_EQ(sheet->tapped, (std::vector<IndexPath>{IndexPath(3, 0)}));
    EXPECT_TRUE(collection->cellForItemAtIndexPath(IndexPath(3, 0))->isSelected());
}

TEST_F(CollectionViewTest, CellsAndHeadersComeFromNibs) {
    auto saved = fnd::Bundle::main().resourcesPath();
    // The nibs are written into a folder under the test's home and the main bundle is pointed
    // there; clearing the cache keeps any nib loaded earlier from being reused.
    auto folder = home() / "resources";
    std::filesystem::create_directories(folder / "nibs");
    fnd::Bundle::main().setResourcesPath(folder);
    ui::Nib::clearCache();
    auto write = [&](const std::string& name, const std::string& json) {
        std::ofstream(folder / "nibs" / (name + ".json")) << json;
    };
    write("TileCell", R"({"objects": [{"class": "CollectionViewCell", "id": "c", "frame": [0, 0, 44, 44],
        "subviews": [{"class": "Label", "id": "n", "frame": [0, 0, 44, 44], "text": "1", "tag": 7}]}]})");
    write("TileHead", R"({"objects": [{"class": "CollectionReusableView", "id": "h", "frame": [0, 0, 320, 40],
        "subviews": [{"class": "Label", "id": "t", "frame": [10, 0, 200, 40], "text": "第一部分"}]}]})");
    // Registering nibs under the fixture's identifiers means the reload must build from the nib
    // files.
    collection->registerNib("TileCell", "cellID");
    collection->registerNibForSupplementaryViewOfKind("TileHead", CollectionView::elementKindSectionHeader, "head");
    collection->reloadData();
    auto cell = collection->cellForItemAtIndexPath(IndexPath(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "cellID");
    // The nib's label, tagged 7, is found under the cell's content view.
    EXPECT_TRUE(cell->contentView()->viewWithTag(7));
    auto header = collection->supplementaryViewForElementKind(CollectionView::elementKindSectionHeader, 0);
    ASSERT_TRUE(header);
    // The nib's 320x40 header is resized to the 320x380 reference size that the delegate gives
    // section 0.
    EXPECT_EQ(header->frame(), (Rect{0, 0, 320, 380}));
    EXPECT_EQ(header->subviews().front()->visibleText(), "第一部分");
    // Restores the resources path and clears the cache so later tests load their own nibs.
    fnd::Bundle::main().setResourcesPath(saved);
    ui::Nib::clearCache();
}

}  // namespace
