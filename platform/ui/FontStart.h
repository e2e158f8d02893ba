// Reading the font install early, beside the rest of the start. The first
// text the UI thread measures otherwise pays for fontconfig's configuration
// and cache, the fontsets of the system family and opening its faces, while
// nothing else runs. `begin` does that on a worker as soon as the process
// knows it will show screens; the UI thread's first text takes the font map
// the worker prepared, waiting for it if it is not ready yet. Without
// `begin` (the tests) the UI thread makes its map itself at the first text.
//
// Pango's font maps are not shared between threads: the worker's map is
// handed over whole, and only the UI thread uses it afterwards.
#pragma once

typedef struct _PangoFontMap PangoFontMap;

namespace ui {

class FontStart {
public:
    // Starts preparing the font map on a worker (once; later calls do nothing).
    static void begin();
    // The font map of the UI thread: the prepared one, else the thread's own.
    static PangoFontMap* fontMap();
    // Waits for a preparation still under way (before the process ends).
    static void finish();
};

}  // namespace ui
