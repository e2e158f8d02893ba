// What the settings screen's clear-cache row measures and clears: the
// application's data cache on disk (the downloaded pictures) and the saved
// answers of unfinished papers.
//
// The size is the sum of the cache's file sizes (no file is read) plus the
// length of the saved answers' archive; the files are measured on a
// background queue and the answer comes back on the UI thread's run loop.
// Clearing empties the cache and drops the unfinished papers' answers, times
// left and start times together, so no paper resumes with a clock but no
// answers; the login session is left alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class YVSettingsCache {
public:
    using Measured = std::function<void(std::uintmax_t bytes)>;

    // Measures off the UI thread; `done` runs on the UI thread (bind it to
    // its screen, fnd::bindToOwner, so it does nothing once the screen is gone).
    static void measure(Measured done);
    // The row's text: megabytes (bytes / 1,048,576) with two decimals and "M".
    static std::string sizeText(std::uintmax_t bytes);
    static void clear();
};
