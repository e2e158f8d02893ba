// The answer-history row: made from its nib with its four parts connected,
// handed out by a table under its reuse identifier, and the icons of the
// three kinds of run it shows.
#include "records/YVDaTiHistoryTableViewCell.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Fixture providing the platform environment the nib and table need.
class YVDaTiHistoryTableViewCellTest : public qd::test::PlatformTest {};

TEST_F(YVDaTiHistoryTableViewCellTest, TheNibConnectsTheIconNameCountsAndDate) {
    auto cell = YVDaTiHistoryTableViewCell::loadFromNib();
    ASSERT_TRUE(cell);
    // The outlets are weak, so lock() returns null unless the nib connected each part and the
    // cell's view tree keeps it alive.
    auto icon = cell->imgView.lock();
    auto name = cell->name.lock();
    auto count = cell->count.lock();
    auto date = cell->date.lock();
    ASSERT_TRUE(icon && name && count && date);
    for (const auto& part : {ui::ViewPtr(icon), ui::ViewPtr(name), ui::ViewPtr(count), ui::ViewPtr(date)}) {
        EXPECT_TRUE(part->isDescendantOfView(cell.get())) << "every part sits in the row";
        // Each part's bounds, converted into the cell's coordinates, must lie inside the cell's
        // bounds, so no part is clipped.
        EXPECT_TRUE(cell->bounds().contains(part->convertRectToView(part->bounds(), cell)))
            << "and shows whole within it";
    }
    EXPECT_FALSE(name->frame().intersects(count->frame())) << "name and counts do not overlap";
    EXPECT_FALSE(count->frame().intersects(date->frame())) << "counts and date do not overlap";
}

TEST_F(YVDaTiHistoryTableViewCellTest, ATableHandsItOutUnderItsReuseIdentifier) {
    auto table = std::make_shared<ui::TableView>(ui::Rect{0, 0, 320, 480});
    // The nib is registered under the cell's own constants and dequeued by the literal string, so
    // kReuseIdentifier must stay equal to that string.
    table->registerNib(YVDaTiHistoryTableViewCell::kNibName, YVDaTiHistoryTableViewCell::kReuseIdentifier);
    auto cell = table->dequeueReusableCellWithIdentifier("datilishicellIdentifier");
    auto history = std::dynamic_pointer_cast<YVDaTiHistoryTableViewCell>(cell);
    ASSERT_TRUE(history);
    // The dequeued cell came from the nib, since its count outlet is connected.
    EXPECT_TRUE(history->count.lock());
}

TEST_F(YVDaTiHistoryTableViewCellTest, EveryKindOfRunHasItsIcon) {
    // The image names of the practice, test and mock icons must resolve to images shipped with the
    // app.
    for (const char* name : {"content_tab来源-练习.png", "content_tab来源-测试.png", "content_tab来源-模考.png"}) {
        EXPECT_TRUE(ui::Image::imageNamed(name)) << name;
    }
}

}  // namespace
