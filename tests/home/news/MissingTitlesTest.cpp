// A news record whose title is missing or null: the row and the banner show
// no title rather than "(null)".
#include <gtest/gtest.h>

#include "account/news/YVTableHeaderView.h"
#include "account/news/YVZiXunTableViewCell.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Value.h"
#include "tests/support/TestEnvironment.h"

namespace {

class MissingTitlesTest : public qd::test::PlatformTest {};

const fnd::Value kTitles[] = {
    fnd::Value(fnd::Dictionary{{"newsId", "2101"}, {"newIcon", ""}}),
    fnd::Value(fnd::Dictionary{{"newsId", "2101"}, {"newsTitle", fnd::Value::null()}, {"newIcon", ""}}),
};

TEST_F(MissingTitlesTest, ARowAndTheBannerShowNoTitleForAMissingOne) {
    for (const auto& item : kTitles) {
        YVZiXunTableViewCell cell;
        cell.setValueForYVZiXunTableViewCellWithDic(item);
        EXPECT_EQ(cell.titleLabel->text(), "") << fnd::json::write(item).value_or("");

        auto header = YVTableHeaderView::fromNib();
        ASSERT_TRUE(header);
        header->setFrame({0, 0, 320, 180});
        header->createUIForYVTableHeaderView(fnd::Array{item});
        EXPECT_EQ(header->titleLabel->text(), "");
    }
}

}  // namespace
