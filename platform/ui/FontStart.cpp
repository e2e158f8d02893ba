#include "platform/ui/FontStart.h"

#include <pango/pangocairo.h>

#include <future>
#include <mutex>

#include "platform/ui/Font.h"
#include "platform/ui/PangoText.h"

namespace ui {

namespace {

std::mutex& startMutex() {
    static std::mutex mutex;
    return mutex;
}

// The map being prepared, on the worker: what the font code asks for there.
thread_local PangoFontMap* mapInPreparation = nullptr;

// The worker's map until the UI thread takes it.
std::future<PangoFontMap*>& preparing() {
    static std::future<PangoFontMap*> map;
    return map;
}

// Lays out, as the screens' labels are measured, a text in the faces the
// first screens use: the system family regular and bold, Latin and Chinese,
// at the sizes most labels have. That loads fontconfig, the list of installed
// families (Font::familyName), the fontsets and the faces into the map's caches.
PangoFontMap* prepare() {
    PangoFontMap* map = pango_cairo_font_map_new();
    mapInPreparation = map;
    PangoContext* context = pango_font_map_create_context(map);
    configureMeasuringContext(context);
    const AttributedString sample(std::string("登录注册 QuorexDurel 0123456789"));
    for (double size : {12.0, 14.0, 15.0, 16.0, 17.0}) {
        for (const Font& font : {Font::systemFontOfSize(size), Font::boldSystemFontOfSize(size)}) {
            PangoLayout* layout = createPangoLayout(context, sample, font, 0, {});
            pango_layout_get_size(layout, nullptr, nullptr);
            g_object_unref(layout);
        }
    }
    g_object_unref(context);
    mapInPreparation = nullptr;
    return map;
}

}  // namespace

void FontStart::begin() {
    std::lock_guard lock(startMutex());
    static bool begun = false;
    if (begun) return;
    begun = true;
    preparing() = std::async(std::launch::async, prepare);
}

void FontStart::finish() {
    std::lock_guard lock(startMutex());
    if (preparing().valid()) preparing().wait();
}

PangoFontMap* FontStart::fontMap() {
    if (mapInPreparation) return mapInPreparation;
    static PangoFontMap* map = [] {
        std::future<PangoFontMap*> prepared;
        {
            std::lock_guard lock(startMutex());
            prepared = std::move(preparing());
        }
        return prepared.valid() ? prepared.get() : pango_cairo_font_map_get_default();
    }();
    return map;
}

}  // namespace ui
