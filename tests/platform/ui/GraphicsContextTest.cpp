// Strokes' ends and corners as the drawing context is told to draw them.
#include "platform/ui/GraphicsContext.h"

#include <gtest/gtest.h>

#include "platform/ui/ImageContext.h"
#include "tests/support/TestEnvironment.h"

namespace {

using ui::LineCap;
using ui::LineJoin;

class GraphicsContextTest : public qd::test::PlatformTest {
protected:
    // Whether the pixel at (x, y) of a 40 × 40 picture at scale 1 holds ink.
    static bool inked(const ui::Image& image, int x, int y) {
        return (image.pixels().at(static_cast<std::size_t>(y * image.pixelWidth() + x)) >> 24) > 0x80;
    }
};

TEST_F(GraphicsContextTest, LineCapsAndJoinsShapeTheStrokesEndsAndCorners) {
    struct Case {
        const char* name;
        LineCap cap;
        LineJoin join;
        bool beyondTheEnd;   // a pixel 3 points past the open end, on the line
        bool pastTheCorner;  // a pixel off the corner's outer point, only a miter reaches
    } cases[] = {
        {"butt, miter", LineCap::Butt, LineJoin::Miter, false, true},
        {"round, round", LineCap::Round, LineJoin::Round, true, false},
        {"square, bevel", LineCap::Square, LineJoin::Bevel, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ImageContext canvas({40, 40}, false, 1);
        auto& context = canvas.context();
        context.setLineCap(c.cap);
        context.setLineJoin(c.join);
        context.setLineWidth(10);
        context.setStrokeColor(ui::Color::blackColor());
        context.beginPath();
        context.moveTo({10, 30});
        context.lineTo({30, 30});
        context.lineTo({30, 10});
        context.strokePath();
        auto image = canvas.image();
        EXPECT_TRUE(inked(*image, 20, 30)) << "the stroke itself";
        EXPECT_EQ(inked(*image, 7, 30), c.beyondTheEnd);
        EXPECT_EQ(inked(*image, 34, 34), c.pastTheCorner);
    }
}

}  // namespace
