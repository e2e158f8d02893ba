/*
 * Turns a picture address, or bytes already at hand, into a decoded picture sized for display,
 * answering from the byte-bounded memory cache when it can. On a miss, fetch asks the image loader
 * for the bytes and passes them to decodeBytes, the same path decodeData takes. decodeBytes checks
 * the header's pixel count, then groups requests by address and size in decoding_ so that only the
 * first starts a decode. finish keeps the result in memory and calls every waiting completion.
 */
#include "platform/netimage/PictureCache.h"

#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/Screen.h"

namespace netimage {

namespace {

// 24u << 20 is 24 × 1,048,576 = 25,165,824 bytes.
constexpr std::size_t kMostBytesKept = 24u << 20;

}  // namespace

std::shared_ptr<PictureCache> PictureCache::shared() {
    // Over the shared loader of the home chosen now, as that loader is over its cache.
    static std::shared_ptr<PictureCache> cache;
    auto loader = net::ImageLoader::sharedLoader();
    // A new cache replaces the held one whenever the shared loader differs from the one it was
    // built over, so a changed loader is never answered from the former cache's memory.
    if (!cache || cache->loader_ != loader)
        cache = std::make_shared<PictureCache>(std::move(loader), PictureDecoder::shared(), kMostBytesKept);
    return cache;
}

PictureCache::PictureCache(std::shared_ptr<net::ImageLoader> loader, std::shared_ptr<PictureDecoder> decoder,
                           std::size_t maxBytes)
    : loader_(std::move(loader)), decoder_(std::move(decoder)), memory_(maxBytes) {}

ui::Size PictureCache::pixelsToShow(ui::Size points) {
    const auto& screen = ui::Screen::mainScreen();
    if (points.width <= 0 || points.height <= 0) points = screen.bounds().size;
    // Rounded up so the picture covers the view: 100.3 x 50 points at scale 2 become 201 x 100
    // pixels.
    return {std::ceil(points.width * screen.scale()), std::ceil(points.height * screen.scale())};
}

void PictureCache::fetch(const std::string& url, ui::Size fitPixels, Completion completion) {
    if (auto kept = memory_.pictureFor(url, fitPixels)) {
        if (completion) completion(kept);
        return;
    }
    loader_->loadImageWithURL(
        url, 0,
        fnd::bindToOwner<const fnd::SharedData&, const net::ErrorPtr&, net::ImageCacheType, const std::string&>(
            this,
            [this, fitPixels, completion = std::move(completion)](
                const fnd::SharedData& data, const net::ErrorPtr& error, net::ImageCacheType, const std::string& url) {
                if (error) {
                    if (completion) completion(nullptr);
                    return;
                }
                decodeBytes(url, data, fitPixels, completion);
            }));
}

void PictureCache::decodeData(const std::string& key, fnd::SharedData data, ui::Size fitPixels, Completion completion) {
    if (auto kept = memory_.pictureFor(key, fitPixels)) {
        if (completion) completion(kept);
        return;
    }
    decodeBytes(key, std::move(data), fitPixels, std::move(completion));
}

void PictureCache::decodeBytes(const std::string& key, fnd::SharedData data, ui::Size fit, Completion completion) {
    // Bytes that are no picture, or more of one than any screen shows, are
    // refused from their header before anything is decoded.
    auto size = data ? ui::Image::pixelSizeOfData(*data) : std::nullopt;
    // The product is taken in long long, so a claimed 50000 x 50000 (2.5e9 pixels) is compared
    // without overflowing int.
    if (!size || 1LL * size->first * size->second > ui::Image::kMostPixels) {
        if (size) fnd::logWarning("picture refused: its header claims %d x %d pixels", size->first, size->second);
        if (completion) completion(nullptr);
        return;
    }
    Key decodeKey{key, {static_cast<int>(fit.width), static_cast<int>(fit.height)}};
    // Only the first request for an address and size starts a decode; later ones add their
    // completion and wait for finish.
    auto [waiting, first] = decoding_.try_emplace(decodeKey);
    waiting->second.push_back(std::move(completion));
    if (!first) return;
    const auto whole = *size;
    decoder_->decode(std::move(data), fit,
                     fnd::bindToOwner<const ui::ImagePtr&>(this, [this, decodeKey, whole](const ui::ImagePtr& picture) {
                         // True when the decoder did not scale, that is, when the picture has the
                         // full size the header claimed.
                         bool asItIs =
                             picture && picture->pixelWidth() == whole.first && picture->pixelHeight() == whole.second;
                         finish(decodeKey, picture, asItIs);
                     }));
}

void PictureCache::finish(const Key& key, const ui::ImagePtr& picture, bool whole) {
    // The entry is removed before its completions run, so one that asks again for the same key
    // starts a fresh entry rather than growing the list being walked.
    auto node = decoding_.extract(key);
    if (picture) {
        memory_.keep(key.first, picture, whole);
        fnd::logDebug("picture kept: %d x %d pixels for %d x %d: %@", picture->pixelWidth(), picture->pixelHeight(),
                      key.second.first, key.second.second, key.first);
    }
    if (node.empty()) return;
    for (auto& completion : node.mapped())
        if (completion) completion(picture);
}

}  // namespace netimage
