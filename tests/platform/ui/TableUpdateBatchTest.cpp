#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/TableSelection.h"
#include "platform/ui/TableUpdateBatch.h"

namespace {

using ui::IndexPath;
using ui::TableSelection;
using ui::TableUpdateBatch;

TEST(TableUpdateBatchTest, CountsAfterTheBatch) {
    TableUpdateBatch batch;
    EXPECT_TRUE(batch.empty());
    batch.deleteRows({IndexPath(0, 0), IndexPath(2, 0)});
    batch.insertRows({IndexPath(0, 1)});
    batch.reloadRows({IndexPath(1, 0)});
    EXPECT_FALSE(batch.empty());
    EXPECT_FALSE(batch.changesSections());
    EXPECT_EQ(batch.rowCountAfter(0, 5), 3);
    EXPECT_EQ(batch.rowCountAfter(1, 5), 6);
    EXPECT_EQ(batch.rowCountAfter(2, 5), 5);
    EXPECT_EQ(batch.sectionCountAfter(3), 3);

    TableUpdateBatch sections;
    sections.deleteSections({0, 2});
    sections.insertSections({1});
    EXPECT_TRUE(sections.changesSections());
    EXPECT_EQ(sections.sectionCountAfter(4), 3);
    TableUpdateBatch reload;
    reload.reloadSections({0});
    EXPECT_FALSE(reload.empty());
    EXPECT_EQ(reload.sectionCountAfter(4), 4);
}

// Deletions count in the old numbering, insertions in the new one.
TEST(TableUpdateBatchTest, RowsThatStayMoveWithTheChanges) {
    TableUpdateBatch batch;
    batch.deleteRows({IndexPath(1, 0), IndexPath(3, 0)});
    batch.insertRows({IndexPath(0, 0), IndexPath(4, 0), IndexPath(0, 1)});
    batch.reloadRows({IndexPath(5, 0)});
    struct Case {
        IndexPath before, after;
    } cases[] = {
        {IndexPath(0, 0), IndexPath(1, 0)},  // pushed down by the insertion above it
        {IndexPath(2, 0), IndexPath(2, 0)},  // one deleted above, one inserted above
        {IndexPath(4, 0), IndexPath(3, 0)},  // two deleted above, then one inserted above
        {IndexPath(6, 0), IndexPath(6, 0)},  // after the insertion at 4 in the new numbering
        {IndexPath(0, 1), IndexPath(1, 1)},  // other sections count their own
        {IndexPath(0, 2), IndexPath(0, 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(batch.destination(c.before), c.after) << c.before.section << "/" << c.before.row;
    }
    EXPECT_TRUE(batch.deletes(IndexPath(1, 0)));
    EXPECT_FALSE(batch.deletes(IndexPath(5, 0)));
    EXPECT_TRUE(batch.deletesOrReloads(IndexPath(5, 0)));
    EXPECT_FALSE(batch.deletesOrReloads(IndexPath(0, 0)));
}

TEST(TableSelectionTest, FollowsItsRowsAndLosesDeletedOnes) {
    TableSelection selection;
    EXPECT_EQ(selection.first(), std::nullopt);
    selection.add(IndexPath(3, 0));
    selection.add(IndexPath(1, 0));
    selection.add(IndexPath(2, 1));
    EXPECT_EQ(selection.first(), IndexPath(1, 0));

    TableUpdateBatch batch;
    batch.deleteRows({IndexPath(1, 0)});
    batch.reloadRows({IndexPath(2, 1)});
    batch.insertRows({IndexPath(0, 1)});
    selection.remap(batch);
    // Deleted rows leave; reloaded rows stay selected where they move to.
    EXPECT_EQ(selection.rows(), (std::vector<IndexPath>{IndexPath(2, 0), IndexPath(3, 1)}));
    EXPECT_FALSE(selection.contains(IndexPath(1, 0)));
    selection.clear();
    EXPECT_TRUE(selection.empty());
}

}  // namespace
