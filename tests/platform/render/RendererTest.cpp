/*
 * Checks the renderer's output against the view tree: label glyphs leave ink that follows the
 * text, hidden, transparent or clipped views leave none, half alpha blends, transforms move
 * drawing, custom drawRect goes through a graphics context, an alert dims the screen and table
 * rows get inset separators. Each test builds views on the fixture's white window, renders the
 * screen and reads mean brightness or ink counts over regions given in points. Some write the
 * image out with keep for a person to look at.
 */
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

#include "platform/foundation/RunLoop.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace qd::test {
namespace {

// A view that draws a filled square through the graphics context in drawRect.
class SquareView : public ui::View {
public:
    using View::View;
    bool drawsContent() const override { return true; }
    void drawRect(const ui::Rect&) override {
        auto* context = ui::currentGraphicsContext();
        // In a void function ASSERT_NE returns only from drawRect, so a missing context fails the
        // test and leaves the square unfilled.
        ASSERT_NE(context, nullptr);
        context->setFillColor(ui::Color::blueColor());
        // The rect is in the view's own coordinates: for a view at (100, 200) it covers points 110
        // to 130 each way, so the test reads its centre (120, 220) and finds the view's first 8
        // points untouched.
        context->fillRect({10, 10, 20, 20});
    }
};

// A plain view filled only by its background colour, so each region it covers has one known
// colour.
std::shared_ptr<ui::View> square(const ui::Rect& frame, const ui::Color& color) {
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(color);
    return view;
}

class RendererTest : public RenderTest {
protected:
    std::shared_ptr<ui::Label> addLabel(const std::string& text) {
        auto label = std::make_shared<ui::Label>(ui::Rect{20, 100, 280, 40});
        label->setFont(ui::Font::systemFontOfSize(24));
        label->setText(text);
        window->addSubview(label);
        return label;
    }
    // The same frame addLabel gives every label, so the regions read back match the label exactly.
    const ui::Rect labelRegion{20, 100, 280, 40};
};

TEST_F(RendererTest, ChineseLabelIsDrawnAndFollowsItsText) {
    auto label = addLabel("申论模拟考试");
    auto before = screen();
    EXPECT_GT(inkedPixels(*before, labelRegion), 500u) << "the label's glyphs leave ink";
    // The region from y 300 lies far below the 40-point label, so any ink there would be stray
    // drawing.
    EXPECT_EQ(inkedPixels(*before, {20, 300, 280, 100}), 0u) << "nothing below the label";

    label->setText("行测真题练习");
    auto after = screen();
    EXPECT_GT(inkedPixels(*after, labelRegion), 500u);
    // The whole pixel vectors are compared, so the new glyphs must change at least one pixel of
    // the region.
    EXPECT_NE(regionPixels(*before, labelRegion), regionPixels(*after, labelRegion));

    ASSERT_TRUE(keep(*before, "chinese-label.png"));
    // A size above 1000 bytes shows that an image was written, not just an empty file.
    EXPECT_GT(std::filesystem::file_size(home() / "chinese-label.png"), 1000u);
}

TEST_F(RendererTest, HiddenTransparentAndClippedViewsLeaveNoInk) {
    struct Case {
        const char* name;
        std::function<void(ui::View&)> change;
        bool drawn;
    };
    const Case cases[] = {
        {"shown", [](ui::View&) {}, true},
        {"hidden", [](ui::View& v) { v.setHidden(true); }, false},
        {"alpha 0", [](ui::View& v) { v.setAlpha(0); }, false},
        {"alpha 0.005", [](ui::View& v) { v.setAlpha(0.005); }, false},
        {"moved out of its clipping parent",
         [](ui::View& v) {
             // At x 200 inside a 100-point parent that clips, the child lies wholly outside the
             // parent and must not show at window x 250 or beyond.
             v.setFrame({200, 0, 50, 50});
         },
         false},
    };
    for (const auto& c : cases) {
        // A fresh parent and child are made on each pass. The clear, clipping parent puts the red
        // child at window points 75 to 125 across and 125 to 175 down, the region read below.
        auto parent = square({50, 100, 100, 100}, ui::Color::clearColor());
        parent->setClipsToBounds(true);
        auto child = square({25, 25, 50, 50}, ui::Color::redColor());
        parent->addSubview(child);
        window->addSubview(parent);
        c.change(*child);
        auto image = screen();
        // Red averages to a third of full brightness, below 0.5, while white gives 1, so shown and
        // not shown separate cleanly.
        double brightness = meanBrightness(*image, {75, 125, 50, 50});
        if (c.drawn) {
            EXPECT_LT(brightness, 0.5) << c.name;
        } else {
            EXPECT_GT(brightness, 0.99) << c.name;
        }
        EXPECT_GT(meanBrightness(*image, {250, 125, 50, 50}), 0.99) << c.name << ": clipped part";
        parent->removeFromSuperview();
    }
}

TEST_F(RendererTest, HalfAlphaBlendsAndTransformsMoveTheDrawing) {
    auto half = square({20, 100, 40, 40}, ui::Color::blackColor());
    half->setAlpha(0.5);
    window->addSubview(half);
    auto turned = square({100, 100, 100, 20}, ui::Color::blackColor());
    // A quarter turn about its centre (150, 110) makes the 100×20 bar 20 wide and 100 tall,
    // spanning x 140 to 160 and y 60 to 160; the regions read below lie inside it and inside the
    // strip it left.
    turned->setTransform(ui::AffineTransform::makeRotation(std::numbers::pi / 2));  // stands upright about its centre
    window->addSubview(turned);
    auto image = screen();
    // Black at alpha 0.5 over white gives mid grey, a mean of 0.5 within 0.03; the region keeps 5
    // points inside the square's edges.
    EXPECT_NEAR(meanBrightness(*image, {25, 105, 30, 30}), 0.5, 0.03);
    EXPECT_LT(meanBrightness(*image, {145, 70, 10, 80}), 0.05) << "the upright bar";
    EXPECT_GT(meanBrightness(*image, {105, 105, 20, 10}), 0.99) << "where the bar lay before turning";
}

TEST_F(RendererTest, CustomDrawingGoesThroughTheGraphicsContext) {
    window->addSubview(std::make_shared<SquareView>(ui::Rect{100, 200, 50, 50}));
    auto image = screen();
    // colorAtPixel takes pixels, so at scale 2 the point (120, 220), the centre of the filled
    // square, is pixel (240, 440).
    ui::Color inside = image->colorAtPixel(2 * 120, 2 * 220);
    EXPECT_NEAR(inside.blue, 1, 0.01);
    EXPECT_NEAR(inside.red, 0, 0.01);
    EXPECT_GT(meanBrightness(*image, {100, 200, 8, 8}), 0.99) << "only the square drawRect filled";
    EXPECT_EQ(ui::currentGraphicsContext(), nullptr) << "the context is popped after drawing";
}

TEST_F(RendererTest, AlertDimsTheScreenAroundItsBox) {
    // A white view covering the window from y 20 down gives the dimming a known light background
    // to darken.
    window->addSubview(square({0, 20, 320, 548}, ui::Color::whiteColor()));
    auto alert = ui::AlertView::make("提示", "确定删除这条笔记么？", nullptr, "取消", {"确定"});
    alert->show();
    // The run loop is drained after show and again after dismiss, so work queued on it has run
    // before the screen is read or the test ends.
    fnd::RunLoop::main().drain();
    auto image = screen();
    double corner = meanBrightness(*image, {10, 40, 40, 40});
    EXPECT_LT(corner, 0.7) << "the screen under the alert is dimmed";
    // Dimmed but not black: the corner's mean must lie between 0.4 and 0.7.
    EXPECT_GT(corner, 0.4);
    EXPECT_GT(meanBrightness(*image, {60, 284, 20, 2}), 0.85) << "the alert's box stays light";
    EXPECT_GT(inkedPixels(*image, {25, 200, 270, 168}), 300u) << "title, message and buttons";
    EXPECT_TRUE(keep(*image, "alert.png"));
    // An alert stays until dismissed: its window would cover the next case's screen.
    alert->dismissWithClickedButtonIndex(0, false);
    fnd::RunLoop::main().drain();
}

class Rows : public fnd::Object, public ui::TableViewDataSource {
public:
    // Every section reports three rows.
    long tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) override { return 3; }
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& table,
                                                         const ui::IndexPath& indexPath) override {
        // A cell queued under "row" is reused; a new one is made only when none is available.
        auto cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
        // Titles number from 1, so row 0 shows the first title.
        cell->textLabel()->setText("第" + std::to_string(indexPath.row + 1) + "题");
        return cell;
    }
};

TEST_F(RendererTest, TableRowsAreSeparatedByHairlines) {
    auto rows = std::make_shared<Rows>();
    auto table = std::make_shared<ui::TableView>(ui::Rect{0, 20, 320, 300});
    table->setBackgroundColor(ui::Color::whiteColor());
    table->setDataSource(rows);
    window->addSubview(table);
    // reloadData and then layoutIfNeeded make the rows exist and sit in place before the screen is
    // rendered.
    table->reloadData();
    window->layoutIfNeeded();
    auto image = screen();
    // Row 1 ends at 20 + 44: its separator starts at the table's inset.
    EXPECT_LT(meanBrightness(*image, {20, 63.5, 100, 0.5}), 0.9) << "a separator under the first row";
    // The first 14 points on the left must stay blank, so the separator starts further in.
    EXPECT_GT(meanBrightness(*image, {0, 63.5, 14, 0.5}), 0.99) << "inset on the left";
    // Rows are 44 points tall, so y 66 to 70 lies inside the second row, where no line may appear.
    EXPECT_GT(meanBrightness(*image, {20, 66, 300, 4}), 0.99) << "no line inside a row";
    EXPECT_GT(inkedPixels(*image, {15, 20, 100, 44}), 50u) << "the row's title";
    EXPECT_TRUE(keep(*image, "table.png"));
}

}  // namespace
}  // namespace qd::test
