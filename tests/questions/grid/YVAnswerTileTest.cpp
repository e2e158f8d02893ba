// The answer tiles and the grid they stand in: content centred however the
// tile is placed, the states the grids give them, and the grid geometry.
#include "questions/grid/YVAnswerTile.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "questions/grid/YVAnswerGrid.h"
#include "questions/grid/YVDaTiView.h"
#include "questions/grid/YVDaTiView2.h"
#include "questions/grid/YVDaTiView3.h"
#include "questions/grid/YVDaTiView4.h"
#include "tests/support/TestEnvironment.h"

namespace {

using State = YVAnswerTile::State;

// PlatformTest alone is enough, since the tiles are built directly, without a screen.
class YVAnswerTileTest : public qd::test::PlatformTest {};

// Four tile classes, the last one built at a non-zero origin; each starts with the untouched image
// and the number 1.
TEST_F(YVAnswerTileTest, AFreshTileShowsTheUntouchedImageAndOneCentredInTheTileWhereverItStands) {
    std::vector<std::shared_ptr<YVAnswerTile>> tiles = {
        YVDaTiView::withFrame({0, 0, 64, 64}), YVDaTiView2::withFrame({0, 0, 64, 64}),
        YVDaTiView3::withFrame({0, 0, 64, 64}), YVDaTiView4::withFrame({128, 64, 64, 64})};
    for (const auto& tile : tiles) {
        SCOPED_TRACE(tile->className());
        EXPECT_EQ(tile->img->image(), ui::Image::imageNamed("content_题号-未做_pressed.png"));
        // Asserting that the image exists keeps the comparison above from passing as two empty
        // images.
        ASSERT_TRUE(tile->img->image());
        EXPECT_EQ(tile->label->text(), "1");
        tile->setFrame({128, 64, 64, 64});
        // Frames are in the tile's own coordinates: (64 − 36) / 2 = 14 on each side, wherever the
        // tile stands.
        EXPECT_EQ(tile->img->frame(), (ui::Rect{14, 14, 36, 36}));
        EXPECT_EQ(tile->label->frame(), (ui::Rect{14, 14, 36, 36}));
    }
}

TEST_F(YVAnswerTileTest, EachStateHasItsImageAndNumberColourAndTheNumberIsTheTag) {
    struct Case {
        State state;
        const char* image;
        ui::Color colour;
    } cases[] = {
        {State::Answered, "content_题号-已做.png", ui::Color::whiteColor()},
        {State::Open, "content_题号-未做.png", ui::Color::blackColor()},
        {State::Right, "content_题号-正确.png", ui::Color::whiteColor()},
        {State::Wrong, "content_题号-错误.png", ui::Color::whiteColor()},
    };
    auto tile = YVDaTiView3::withFrame({0, 0, 64, 64});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        // show sets the image, the number's colour, the text and the tag together from one state
        // and one number.
        tile->show(c.state, 17);
        ASSERT_TRUE(ui::Image::imageNamed(c.image)) << "artwork missing";
        EXPECT_EQ(tile->img->image(), ui::Image::imageNamed(c.image));
        EXPECT_EQ(tile->label->textColor(), c.colour);
        EXPECT_EQ(tile->label->text(), "17");
        EXPECT_EQ(tile->tag, 17);
    }
}

TEST_F(YVAnswerTileTest, TheGridPutsFiveTilesToARowAndIsAsHighAsItsStartedRows) {
    // frameAt puts index i at column i % 5 and row i / 5, each 64 wide: index 6 is column 1, row
    // 1, so (64, 64); index 11 is column 1, row 2, so (64, 128).
    EXPECT_EQ(YVAnswerGrid::frameAt(0), (ui::Rect{0, 0, 64, 64}));
    EXPECT_EQ(YVAnswerGrid::frameAt(4), (ui::Rect{256, 0, 64, 64}));
    EXPECT_EQ(YVAnswerGrid::frameAt(6), (ui::Rect{64, 64, 64, 64}));  // tile 7 of 12
    EXPECT_EQ(YVAnswerGrid::frameAt(11), (ui::Rect{64, 128, 64, 64}));
    struct {
        long count;
        double height;
    } heights[] = {{0, 0}, {-3, 0}, {1, 64}, {5, 64}, {10, 128}, {11, 192}, {12, 192}, {120, 1536}};
    for (const auto& h : heights) EXPECT_EQ(YVAnswerGrid::heightFor(h.count), h.height) << h.count;
}

}  // namespace
