/*
 * Checks that a pool keyed by reuse identifier builds views with the registered factory only when
 * nothing is pooled. It also checks that recycling takes a view out of its superview and readies
 * it to be handed out again. One test walks the whole path: register, dequeue, recycle, dequeue
 * again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/ReusePool.h"
#include "platform/ui/TableViewCell.h"

namespace {

using ui::ReusePool;
using ui::TableViewCell;

class CountingCell : public TableViewCell {
public:
    using TableViewCell::TableViewCell;
    void prepareForReuse() override {
        TableViewCell::prepareForReuse();
        ++prepared;
    }
    // Counts the calls of prepareForReuse, so the test can see that a recycled cell went through
    // it exactly once before being handed out again.
    int prepared = 0;
};

TEST(ReusePoolTest, HandsOutPooledViewsBeforeMakingNewOnes) {
    ReusePool<TableViewCell> pool;
    int made = 0;
    pool.registerFactory("row", [&made] {
        ++made;
        return std::make_shared<CountingCell>(ui::TableViewCellStyle::Default, "row");
    });
    EXPECT_TRUE(pool.isRegistered("row"));
    EXPECT_FALSE(pool.isRegistered("other"));
    EXPECT_EQ(pool.dequeue("other"), nullptr);
    EXPECT_EQ(pool.takePooled("row"), nullptr);

    auto first = pool.dequeue("row");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(made, 1);
    auto parent = std::make_shared<ui::View>();
    parent->addSubview(first);
    first->setSelected(true);

    pool.recycle("row", first);
    EXPECT_EQ(first->superview(), nullptr);
    auto again = pool.dequeue("row");
    EXPECT_EQ(again, first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(std::static_pointer_cast<CountingCell>(again)->prepared, 1);
    EXPECT_FALSE(again->isSelected());

    // Only views with a reuse identifier are kept.
    auto anonymous = std::make_shared<CountingCell>();
    pool.recycle("row", anonymous);
    // The pool did not keep that cell, so this dequeue falls through to the factory, and the count
    // of made views rises to two.
    EXPECT_NE(pool.dequeue("row"), anonymous);
    EXPECT_EQ(made, 2);
}

}  // namespace
