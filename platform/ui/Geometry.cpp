/*
 * Implements the rectangle, inset and affine-transform arithmetic of the view layer. Rectangles
 * may carry negative sizes, and every query goes through minX/maxX/minY/maxY or width/height, so a
 * rectangle and its standardized form answer alike. Transforms follow the row-vector convention:
 * concat applies the receiver first, and scaled, rotated and translated put the new step before
 * the existing transform. Points, sizes and rectangles print in the brace format of the view
 * dumps.
 */
#include "platform/ui/Geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Format.h"

namespace ui {

// Each edge is the min or max of the two sides, so a negative width puts the origin on the right:
// {10, 0, -4, 5} spans x from 6 to 10.
double Rect::minX() const { return std::min(origin.x, origin.x + size.width); }
double Rect::minY() const { return std::min(origin.y, origin.y + size.height); }
double Rect::maxX() const { return std::max(origin.x, origin.x + size.width); }
double Rect::maxY() const { return std::max(origin.y, origin.y + size.height); }
// The centre is the same whichever way the size points, so midX and midY need no standardizing.
double Rect::midX() const { return origin.x + size.width / 2; }
double Rect::midY() const { return origin.y + size.height / 2; }
double Rect::width() const { return std::abs(size.width); }
double Rect::height() const { return std::abs(size.height); }

Rect Rect::standardized() const { return {minX(), minY(), width(), height()}; }

// Half-open: {0, 0, 10, 10} contains {0, 0} but not {10, 5}, and an empty rectangle contains no
// point.
bool Rect::contains(Point p) const {
    return !isEmpty() && p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

// An empty receiver contains no rectangle at all; an empty `other` that lies within the bounds
// counts as contained.
bool Rect::contains(const Rect& other) const {
    return !isEmpty() && other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() &&
           other.maxY() <= maxY();
}

bool Rect::intersects(const Rect& other) const { return !intersection(other).isEmpty(); }

// Edges that only touch give no overlap: {0, 0, 10, 10} and {10, 0, 5, 5} give x0 = x1 = 10, so
// the result is the default empty rectangle.
Rect Rect::intersection(const Rect& other) const {
    double x0 = std::max(minX(), other.minX());
    double y0 = std::max(minY(), other.minY());
    double x1 = std::min(maxX(), other.maxX());
    double y1 = std::min(maxY(), other.maxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// An empty side is ignored, so uniting with a zero rectangle at the origin does not stretch the
// result out to the origin.
Rect Rect::united(const Rect& other) const {
    if (isEmpty()) return other.standardized();
    if (other.isEmpty()) return standardized();
    double x0 = std::min(minX(), other.minX());
    double y0 = std::min(minY(), other.minY());
    return {x0, y0, std::max(maxX(), other.maxX()) - x0, std::max(maxY(), other.maxY()) - y0};
}

// The size keeps its sign; only the origin moves.
Rect Rect::offsetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }

// Standardized first so a positive inset shrinks a flipped rectangle too: {0, 0, 10, 10} inset by
// 2, 3 gives {2, 3, 6, 4}. An inset over half the size leaves a negative size, which isEmpty then
// reports.
Rect Rect::insetBy(double dx, double dy) const {
    Rect r = standardized();
    return {r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy};
}

// Rounds outward to whole points: {0.5, 0.5, 2, 2} becomes {0, 0, 3, 3}.
Rect Rect::integral() const {
    double x0 = std::floor(minX());
    double y0 = std::floor(minY());
    return {x0, y0, std::ceil(maxX()) - x0, std::ceil(maxY()) - y0};
}

// Works on the raw origin and size, without standardizing first.
Rect EdgeInsets::inset(const Rect& rect) const {
    return {rect.origin.x + left, rect.origin.y + top, rect.size.width - left - right, rect.size.height - top - bottom};
}

AffineTransform AffineTransform::makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

AffineTransform AffineTransform::makeRotation(double radians) {
    double c = std::cos(radians);
    double s = std::sin(radians);
    // Snap the quarter turns the screens use to exact values.
    auto snap = [](double v) { return std::abs(v) < 1e-12 ? 0.0 : v; };
    // At an angle of π/2, cos is about 6e-17 and snaps to 0, giving {0, 1, -1, 0}. The point {1,
    // 0} then maps to {0, 1}, a clockwise quarter turn with y pointing down.
    return {snap(c), snap(s), snap(-s), snap(c), 0, 0};
}

AffineTransform AffineTransform::makeTranslation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }

bool AffineTransform::isIdentity() const { return *this == AffineTransform{}; }

// Row-vector product of this and n, so a point goes through this transform first, then n. A
// translation by (5, 0) concat a scale of 2 sends {1, 0} to {12, 0}.
AffineTransform AffineTransform::concat(const AffineTransform& n) const {
    return {a * n.a + b * n.c, a * n.b + b * n.d,          c * n.a + d * n.c,
            c * n.b + d * n.d, tx * n.a + ty * n.c + n.tx, tx * n.b + ty * n.d + n.ty};
}

// The new step runs before the existing transform: t.scaled(2, 2) scales a point first, then
// applies t.
AffineTransform AffineTransform::scaled(double sx, double sy) const { return makeScale(sx, sy).concat(*this); }
AffineTransform AffineTransform::rotated(double radians) const { return makeRotation(radians).concat(*this); }
AffineTransform AffineTransform::translated(double dx, double dy) const {
    return makeTranslation(dx, dy).concat(*this);
}

// A determinant within 1e-12 of zero counts as singular, the same bound inverted uses.
bool AffineTransform::isInvertible() const { return std::abs(a * d - b * c) > 1e-12; }

AffineTransform AffineTransform::inverted() const {
    double det = a * d - b * c;
    if (std::abs(det) <= 1e-12) return *this;
    AffineTransform r{d / det, -b / det, -c / det, a / det, 0, 0};
    // The inverse's translation is the old translation passed through the inverse's linear part,
    // with its sign flipped.
    r.tx = -(tx * r.a + ty * r.c);
    r.ty = -(tx * r.b + ty * r.d);
    return r;
}

Point AffineTransform::apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Size AffineTransform::apply(Size s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }

// A 10×10 square at the origin turned a quarter maps to {-10, 0, 10, 10}; at other angles the box
// is larger than the rectangle.
Rect AffineTransform::apply(const Rect& r) const {
    Rect s = r.standardized();
    Point corners[] = {apply(Point{s.minX(), s.minY()}), apply(Point{s.maxX(), s.minY()}),
                       apply(Point{s.minX(), s.maxY()}), apply(Point{s.maxX(), s.maxY()})};
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// %g drops trailing zeros, so a point prints as {16, 80.5}.
std::string toString(Point p) { return fnd::format("{%g, %g}", p.x, p.y); }
std::string toString(Size s) { return fnd::format("{%g, %g}", s.width, s.height); }
std::string toString(const Rect& r) { return "{" + toString(r.origin) + ", " + toString(r.size) + "}"; }

}  // namespace ui
