// The welcome advertisement's picture, kept in a cache folder of its own
// (Library/Caches/LaunchAdvertisement), one file per address: downloaded in
// the background for the next start, read back at start, and removed when
// the advertisement changes, so pictures never pile up and never live in
// the user defaults. UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/ImageLoader.h"

class YVAdImageCache {
public:
    // The cache of the application's home.
    static YVAdImageCache& shared();
    // Forgets the shared cache (tests give each case a fresh home).
    static void resetShared();

    YVAdImageCache();

    // The stored picture of the address (shared, not copied), nothing when none is stored.
    fnd::SharedData imageData(const std::string& url);
    // Fetches the address in the background and stores it; `done` (may be
    // empty) hears whether it was stored, on the UI thread.
    void download(const std::string& url, std::function<void(bool stored)> done = nullptr);
    // Removes the stored picture of the address.
    void remove(const std::string& url);
    // Waits for stores still being written (tests).
    void waitForPendingWrites();

private:
    std::shared_ptr<net::ImageLoader> loader_;
};
