// The lesson tree's row from its nib: its parts connected, and the two
// filling operations.
#include "records/YVJieXiView.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "tests/support/TestEnvironment.h"

namespace {

// The platform fixture alone is enough: the row is loaded from its nib with no screen around it.
class YVJieXiViewTest : public qd::test::PlatformTest {};

TEST_F(YVJieXiViewTest, FillsItsNameIconAndLinesWhateverTheyShowedBefore) {
    // The nib's root must be a YVJieXiView; otherwise the cast is null and the test stops.
    auto row = std::dynamic_pointer_cast<YVJieXiView>(YVCategoryTile::loadFromNib("YVJieXiView"));
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->name.lock() && row->img.lock() && row->shang.lock() && row->xia.lock() && row->bottom.lock());
    ASSERT_TRUE(row->jiexiBtn.lock());
    EXPECT_EQ(row->jiexiBtn.lock()->currentTitle(), "查看");

    row->setValueWithYVXingCeCategory(
        *YVXingCeCategory::withDict(fnd::Value(fnd::Dictionary{{"id", 1021}, {"name", "主旨概括"}})));
    EXPECT_EQ(row->name.lock()->text(), "主旨概括");

    // All four earlier hidden states are tried, so each result comes from the call itself and not
    // from what the lines showed before.
    for (bool shangBefore : {false, true}) {
        for (bool xiaBefore : {false, true}) {
            row->shang.lock()->setHidden(shangBefore);
            row->xia.lock()->setHidden(xiaBefore);
            // With these arguments shang ends shown and xia hidden in every case.
            row->SetWithImageName("content_分级三级.png", false, true);
            EXPECT_FALSE(row->shang.lock()->isHidden()) << shangBefore << xiaBefore;
            EXPECT_TRUE(row->xia.lock()->isHidden()) << shangBefore << xiaBefore;
        }
    }
    EXPECT_EQ(row->img.lock()->image(), ui::Image::imageNamed("content_分级三级.png"));
}

}  // namespace
