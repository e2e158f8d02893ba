// Geometry of the view layer, in points and doubles: points, sizes,
// rectangles (origin at the top left, y growing downwards), edge insets and
// affine transforms (scale, rotation, translation) as views apply them.
#pragma once

#include <string>

namespace ui {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point o, Size s) : origin(o), size(s) {}
    Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}

    double minX() const;
    double minY() const;
    double maxX() const;
    double maxY() const;
    double midX() const;
    double midY() const;
    double width() const;   // never negative
    double height() const;  // never negative
    Point center() const { return {midX(), midY()}; }

    bool isEmpty() const { return width() <= 0 || height() <= 0; }
    // Same rectangle with a non-negative size.
    Rect standardized() const;
    // Points on the left and top edges are inside; points on the right and bottom edges are not.
    bool contains(Point p) const;
    bool contains(const Rect& other) const;
    bool intersects(const Rect& other) const;
    // The common part, or an empty rectangle at the origin when there is none.
    Rect intersection(const Rect& other) const;
    Rect united(const Rect& other) const;
    Rect offsetBy(double dx, double dy) const;
    // Positive insets shrink the rectangle on every side.
    Rect insetBy(double dx, double dy) const;
    // Origin rounded down, far edge rounded up.
    Rect integral() const;

    bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    bool operator==(const EdgeInsets&) const = default;

    // The rectangle shrunk by the insets (negative insets grow it).
    Rect inset(const Rect& rect) const;
};

// x' = a·x + c·y + tx,  y' = b·x + d·y + ty
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform makeScale(double sx, double sy);
    // Positive angles turn clockwise on screen (y grows downwards).
    static AffineTransform makeRotation(double radians);
    static AffineTransform makeTranslation(double tx, double ty);

    bool isIdentity() const;
    // This transform followed by `next`.
    AffineTransform concat(const AffineTransform& next) const;
    AffineTransform scaled(double sx, double sy) const;
    AffineTransform rotated(double radians) const;
    AffineTransform translated(double dx, double dy) const;
    // The inverse; a singular transform is returned unchanged.
    AffineTransform inverted() const;
    bool isInvertible() const;

    Point apply(Point p) const;
    // Size transformed as a vector (no translation).
    Size apply(Size s) const;
    // The bounding box of the transformed corners.
    Rect apply(const Rect& r) const;

    bool operator==(const AffineTransform&) const = default;
};

// "{{x, y}, {w, h}}" as the platform prints rectangles (logs and view dumps).
std::string toString(Point p);
std::string toString(Size s);
std::string toString(const Rect& r);

}  // namespace ui
