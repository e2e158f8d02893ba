// The font map prepared on a worker from the start is the one the UI thread
// measures and draws with, and it measures as a map made on the UI thread
// does. Process-wide: the first text of the process takes the map.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/FontStart.h"
#include "platform/ui/PangoText.h"
#include "tests/support/TestEnvironment.h"

namespace {

struct Extent {
    int width;
    int height;
    bool operator==(const Extent&) const = default;
};

Extent measured(PangoContext* context, const std::string& text, const ui::Font& font) {
    PangoLayout* layout = ui::createPangoLayout(context, ui::AttributedString(text), font, 0, {});
    Extent extent{};
    pango_layout_get_size(layout, &extent.width, &extent.height);
    g_object_unref(layout);
    return extent;
}

class FontStartTest : public qd::test::PlatformTest {};

TEST_F(FontStartTest, TheUIThreadTakesTheMapTheWorkerPreparedOwnProcess) {
    ui::FontStart::begin();
    PangoFontMap* prepared = ui::FontStart::fontMap();
    ASSERT_NE(prepared, nullptr);
    PangoFontMap* own = pango_cairo_font_map_get_default();
    EXPECT_NE(prepared, own) << "the worker's map, not one made on this thread";
    ui::FontStart::begin();
    EXPECT_EQ(ui::FontStart::fontMap(), prepared) << "taken once, kept";
    EXPECT_EQ(ui::Font::fontWithName("FZLanTingHei-L-GBK", 14).familyName(), ui::Font::kSystemFamily);

    PangoContext* ownContext = pango_font_map_create_context(own);
    ui::configureMeasuringContext(ownContext);
    for (const char* text : {"登录", "QuorexDurel 0123", "行测名师工作室，1203 粉丝"}) {
        for (const ui::Font& font : {ui::Font::systemFontOfSize(13), ui::Font::boldSystemFontOfSize(17)}) {
            SCOPED_TRACE(std::string(text) + " " + font.pangoDescription());
            EXPECT_EQ(measured(ui::sharedPangoContext(), text, font), measured(ownContext, text, font));
        }
    }
    g_object_unref(ownContext);
}

}  // namespace
