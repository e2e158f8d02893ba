/*
 * Implements Font on top of Pango. A name resolves to an installed family or falls back to the
 * system family. Each metric is read by building the Pango description string and querying
 * FontStart's font map with it. The family list is read once; metrics are not cached, so every
 * ascender, descender or lineHeight call creates and frees its own context.
 */
#include "platform/ui/Font.h"

#include <pango/pangocairo.h>

#include <mutex>
#include <set>

#include "platform/foundation/Format.h"
#include "platform/ui/FontStart.h"

namespace ui {

namespace {

// The families of the font install, read once.
// Never destroyed: the font start's worker may still be reading it while a
// process that ends early (a refused script) runs its static destructors.
const std::set<std::string>& installedFamilies() {
    // A function-local static, so the lambda runs once, on the first call from any thread, and
    // later callers wait until it has finished.
    static const std::set<std::string>& families = *new std::set<std::string>([] {
        std::set<std::string> names;
        PangoFontMap* map = FontStart::fontMap();
        PangoFontFamily** list = nullptr;
        int count = 0;
        pango_font_map_list_families(map, &list, &count);
        // The set drops duplicate family names and gives familyName a logarithmic lookup.
        for (int i = 0; i < count; ++i) names.insert(pango_font_family_get_name(list[i]));
        g_free(list);
        return names;
    }());
    return families;
}

struct Metrics {
    double ascender;
    double descender;
    double lineHeight;
};

Metrics metricsOf(const Font& font) {
    PangoFontMap* map = FontStart::fontMap();
    PangoContext* context = pango_font_map_create_context(map);
    // The same description string the renderer uses, fallback family and pixel size included, so
    // the metrics match the drawn text.
    PangoFontDescription* description = pango_font_description_from_string(font.pangoDescription().c_str());
    PangoFontMetrics* metrics = pango_context_get_metrics(context, description, nullptr);
    // Pango reports descent as a positive distance below the baseline; it is negated so descender
    // stays negative.
    Metrics result{pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE),
                   -pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE),
                   pango_font_metrics_get_height(metrics) / double(PANGO_SCALE)};
    // When the face reports no height, the line is ascent plus descent: ascender 14 and descender
    // -4 give 18.
    if (result.lineHeight <= 0) result.lineHeight = result.ascender - result.descender;
    pango_font_metrics_unref(metrics);
    pango_font_description_free(description);
    g_object_unref(context);
    return result;
}

}  // namespace

Font Font::systemFontOfSize(double size) { return {std::string(kSystemFamily), size, FontWeight::Regular}; }

Font Font::boldSystemFontOfSize(double size) { return {std::string(kSystemFamily), size, FontWeight::Bold}; }

Font Font::fontWithName(std::string_view name, double size) {
    std::string n(name);
    FontWeight weight = FontWeight::Regular;
    // "…-Bold" / "…Bold" names ask for the bold face.
    if (n.size() >= 4 && n.compare(n.size() - 4, 4, "Bold") == 0) weight = FontWeight::Bold;
    // An empty name becomes the system family.
    return {n.empty() ? std::string(kSystemFamily) : n, size, weight};
}

Font Font::fontWithSize(double size) const {
    Font copy = *this;
    copy.pointSize = size;
    return copy;
}

std::string Font::familyName() const {
    // An exact, case-sensitive match against the installed families; any other name draws in the
    // system family.
    if (installedFamilies().contains(fontName)) return fontName;
    return std::string(kSystemFamily);
}

bool Font::isSystemFont() const { return familyName() == kSystemFamily; }

double Font::ascender() const { return metricsOf(*this).ascender; }
double Font::descender() const { return metricsOf(*this).descender; }
double Font::lineHeight() const { return metricsOf(*this).lineHeight; }

// The system family follows the resolved one as a fallback list, so glyphs the first face lacks
// come from it. For example, bold system 14 gives "Noto Sans CJK SC,Noto Sans CJK SC Bold 14px".
std::string Font::pangoDescription() const {
    // Sizes in pixels so that one point measures one unit at any resolution.
    return fnd::format("%@,%@ %@%@%gpx", familyName(), std::string(kSystemFamily),
                       std::string(weight == FontWeight::Bold ? "Bold " : ""), std::string(italic ? "Italic " : ""),
                       pointSize);
}

}  // namespace ui
