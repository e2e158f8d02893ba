#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "platform/ui/TableRowGeometry.h"

namespace {

using ui::IndexPath;
using ui::Rect;
using ui::TableRowGeometry;

// From y = 10: section 0 (header 20, rows 44 and 30, footer 5), section 1
// (nothing at all), section 2 (header 10, a row of no height, a row of 50).
TableRowGeometry sample() {
    TableRowGeometry geometry;
    geometry.reset(3);
    geometry.setHeaderAndFooter(0, 20, 5);
    geometry.addRow(0, 44, false);
    geometry.addRow(0, 30, true);
    geometry.setHeaderAndFooter(2, 10, 0);
    geometry.addRow(2, 0, false);
    geometry.addRow(2, 50, false);
    geometry.layOut(10);
    return geometry;
}

// The row at y by walking every row, as the table once did.
std::optional<IndexPath> linearRowAt(const TableRowGeometry& geometry, double y) {
    for (long s = 0; s < geometry.numberOfSections(); ++s) {
        for (long r = 0; r < geometry.numberOfRowsInSection(s); ++r) {
            IndexPath path(r, s);
            if (y >= geometry.rowTop(path) && y < geometry.rowTop(path) + geometry.rowHeight(path)) return path;
        }
    }
    return std::nullopt;
}

TEST(TableRowGeometryTest, LaysSectionsOutOneUnderTheOther) {
    TableRowGeometry geometry = sample();
    EXPECT_DOUBLE_EQ(geometry.layOut(10), 10 + 20 + 44 + 30 + 5 + 10 + 50);

    EXPECT_EQ(geometry.rectForRow(IndexPath(0, 0), 320), (Rect{0, 30, 320, 44}));
    EXPECT_EQ(geometry.rectForRow(IndexPath(1, 0), 320), (Rect{0, 74, 320, 30}));
    EXPECT_EQ(geometry.rectForHeader(0, 320), (Rect{0, 10, 320, 20}));
    EXPECT_EQ(geometry.rectForFooter(0, 320), (Rect{0, 104, 320, 5}));
    EXPECT_EQ(geometry.rectForSection(0, 320), (Rect{0, 10, 320, 99}));
    EXPECT_EQ(geometry.rectForSection(1, 320), (Rect{0, 109, 320, 0}));
    EXPECT_EQ(geometry.rectForRow(IndexPath(1, 2), 320), (Rect{0, 119, 320, 50}));
    EXPECT_TRUE(geometry.isAutomatic(IndexPath(1, 0)));
    EXPECT_FALSE(geometry.isAutomatic(IndexPath(0, 0)));

    // A row that changes height moves the rows below at the next layout.
    geometry.setRowHeight(IndexPath(1, 0), 60);
    EXPECT_DOUBLE_EQ(geometry.layOut(10), 10 + 20 + 44 + 60 + 5 + 10 + 50);
    EXPECT_DOUBLE_EQ(geometry.rowTop(IndexPath(1, 2)), 149);
}

TEST(TableRowGeometryTest, WhatDoesNotExistHasNoRect) {
    TableRowGeometry geometry = sample();
    EXPECT_EQ(geometry.numberOfRowsInSection(-1), 0);
    EXPECT_EQ(geometry.numberOfRowsInSection(3), 0);
    EXPECT_FALSE(geometry.isValid(IndexPath(2, 0)));
    EXPECT_FALSE(geometry.isValid(IndexPath(-1, 0)));
    EXPECT_FALSE(geometry.isValid(IndexPath(0, 1)));
    EXPECT_EQ(geometry.rectForRow(IndexPath(0, 1), 320), Rect{});
    EXPECT_EQ(geometry.rectForHeader(3, 320), Rect{});
    EXPECT_EQ(geometry.rectForFooter(-1, 320), Rect{});
    EXPECT_EQ(geometry.rectForSection(7, 320), Rect{});
    EXPECT_DOUBLE_EQ(TableRowGeometry().layOut(12), 12);
    EXPECT_EQ(TableRowGeometry().rowAt(12), std::nullopt);
}

TEST(TableRowGeometryTest, RowAtAPoint) {
    TableRowGeometry geometry = sample();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double y;
        std::optional<IndexPath> row;
    } cases[] = {
        {-100, std::nullopt},      // above everything
        {9.9, std::nullopt},       // above the first section
        {15, std::nullopt},        // in a header
        {30, IndexPath(0, 0)},     // the first row's top edge
        {73.9, IndexPath(0, 0)},   // just above the next row
        {74, IndexPath(1, 0)},     // a boundary belongs to the row below
        {104, std::nullopt},       // in a footer
        {109, std::nullopt},       // where the empty section sits, in the next header
        {119, IndexPath(1, 2)},    // a row of no height holds nothing
        {168.9, IndexPath(1, 2)},  // the last row's bottom edge
        {169, std::nullopt},       // past the end
        {nan, std::nullopt},       // compares with nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(geometry.rowAt(c.y), c.row) << "y = " << c.y;
    }
}

// The binary search finds the same row as walking every row, for tables of
// every shape (empty sections, rows of no height, headers and footers).
TEST(TableRowGeometryTest, RowAtAgreesWithAWalkOverEveryRow) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> count(0, 4);
    std::uniform_int_distribution<int> height(0, 3);
    for (int round = 0; round < 50; ++round) {
        TableRowGeometry geometry;
        long sections = count(random);
        geometry.reset(sections);
        for (long s = 0; s < sections; ++s) {
            double header = height(random) * 10;
            geometry.setHeaderAndFooter(s, header, height(random) * 5);
            long rows = count(random);
            for (long r = 0; r < rows; ++r) geometry.addRow(s, height(random) * 20, false);
        }
        double bottom = geometry.layOut(round % 3 * 7);
        for (double y = -5; y <= bottom + 5; y += 2.5) {
            ASSERT_EQ(geometry.rowAt(y), linearRowAt(geometry, y)) << "round " << round << ", y = " << y;
        }
    }
}

}  // namespace
