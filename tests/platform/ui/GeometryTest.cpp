/*
 * Unit tests for the ui geometry types: rectangle containment, intersection, union, insetting,
 * standardizing and printing, and affine transforms built, composed with concat or scaled, applied
 * to points and rectangles, and inverted. Each transform case is checked both ways, so the inverse
 * applied to the expected output must give back the input point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Geometry.h"

namespace {

using ui::AffineTransform;
using ui::Point;
using ui::Rect;

// A tolerance of 1e-9 is needed because a rotation by M_PI / 2 leaves cosine terms that are tiny
// but not exactly zero.
void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(GeometryTest, RectOperations) {
    Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.contains(Point{10, 20}));
    EXPECT_FALSE(r.contains(Point{40, 20}));  // the far edge is outside
    EXPECT_EQ(r.intersection({30, 50, 100, 100}), (Rect{30, 50, 10, 10}));
    EXPECT_TRUE(r.intersection({100, 100, 1, 1}).isEmpty());
    EXPECT_EQ(r.united({0, 0, 5, 5}), (Rect{0, 0, 40, 60}));
    EXPECT_EQ(r.insetBy(5, 5), (Rect{15, 25, 20, 30}));
    EXPECT_EQ((Rect{0, 0, -10, -10}).standardized(), (Rect{-10, -10, 10, 10}));
    EXPECT_EQ((ui::EdgeInsets{1, 2, 3, 4}).inset(r), (Rect{12, 21, 24, 36}));
    EXPECT_EQ(ui::toString(r), "{{10, 20}, {30, 40}}");
}

TEST(GeometryTest, TransformsComposeInOrderAndInvert) {
    struct Case {
        const char* name;
        AffineTransform transform;
        Point in;
        Point out;
    };
    // The concat cases show that a.concat(b) applies a first: scaling by 2 then moving by 5 takes
    // (1, 1) to (2, 2) and then (7, 2), while moving first gives (6, 1) and then (12, 2); scaled()
    // on a translation matches the first order.
    const Case cases[] = {
        {"scale", AffineTransform::makeScale(2, 3), {1, 1}, {2, 3}},
        {"quarter turn", AffineTransform::makeRotation(M_PI / 2), {1, 0}, {0, 1}},
        {"scale then move",
         AffineTransform::makeScale(2, 2).concat(AffineTransform::makeTranslation(5, 0)),
         {1, 1},
         {7, 2}},
        {"move then scale",
         AffineTransform::makeTranslation(5, 0).concat(AffineTransform::makeScale(2, 2)),
         {1, 1},
         {12, 2}},
        {"scaled() scales first", AffineTransform::makeTranslation(5, 0).scaled(2, 2), {1, 1}, {7, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(c.transform.apply(c.in), c.out);
        expectNear(c.transform.inverted().apply(c.out), c.in);
    }
    // A quarter turn maps a wide rectangle to a tall one.
    Rect turned = AffineTransform::makeRotation(-M_PI / 2).apply(Rect{0, 0, 320, 100});
    // The rotated rectangle's width and height come back swapped, 100 by 320.
    EXPECT_NEAR(turned.width(), 100, 1e-9);
    EXPECT_NEAR(turned.height(), 320, 1e-9);
    // A zero x scale collapses every point onto one line, so there is no inverse.
    EXPECT_FALSE(AffineTransform::makeScale(0, 1).isInvertible());
}

}  // namespace
