/*
 * shared() creates one cache on first use inside a function-local slot, and resetShared empties
 * that slot so the next call builds a fresh cache. Each call goes through one image loader whose
 * cache lives in a LaunchAdvertisement folder under caches, keyed by address. An empty address
 * does nothing.
 */
#include "shell/YVAdImageCache.h"

#include "platform/foundation/Sandbox.h"

namespace {

std::unique_ptr<YVAdImageCache>& sharedSlot() {
    static std::unique_ptr<YVAdImageCache> cache;
    return cache;
}

}  // namespace

YVAdImageCache& YVAdImageCache::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_unique<YVAdImageCache>();
    return *slot;
}

void YVAdImageCache::resetShared() { sharedSlot().reset(); }

YVAdImageCache::YVAdImageCache()
    : loader_(std::make_shared<net::ImageLoader>(
          std::make_shared<net::ImageCache>(fnd::sandbox::caches() / "LaunchAdvertisement"))) {}

fnd::SharedData YVAdImageCache::imageData(const std::string& url) {
    // An empty address returns null without asking the cache.
    if (url.empty()) return nullptr;
    return loader_->imageCache()->imageDataFromCache(url);
}

void YVAdImageCache::download(const std::string& url, std::function<void(bool stored)> done) {
    if (url.empty()) return;
    // A failed address is tried again at the next start data that names it.
    loader_->loadImageWithURL(
        url, net::imageoptions::RetryFailed,
        [done](const fnd::SharedData&, const net::ErrorPtr& error, net::ImageCacheType, const std::string&) {
            // done hears true when no error came back; an empty done is skipped.
            if (done) done(!error);
        });
}

void YVAdImageCache::remove(const std::string& url) {
    if (!url.empty()) loader_->imageCache()->removeImageForKey(url);
}

void YVAdImageCache::waitForPendingWrites() { loader_->imageCache()->waitForPendingWrites(); }
