// Server pictures by address, decoded once, off the UI thread, at the size
// they are shown at, and kept decoded in a memory cache bounded by bytes
// (PictureMemoryCache). The bytes come from the network's image loader
// (its memory and disk cache, else a download); the decoding from
// PictureDecoder's queue. A picture kept that covers the size asked for is
// answered inside the call; anything else arrives later on the UI thread.
// Requests for one address and size while its decode is under way share
// that decode. Nothing here ever decodes on the UI thread. UI thread.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/netimage/PictureDecoder.h"
#include "platform/netimage/PictureMemoryCache.h"
#include "platform/ui/Image.h"

namespace net {
class ImageLoader;
}

namespace netimage {

class PictureCache : public std::enable_shared_from_this<PictureCache> {
public:
    // Gets the picture, or nothing when the address fails or its bytes are no
    // picture (or claim more than ui::Image::kMostPixels).
    using Completion = std::function<void(const ui::ImagePtr& picture)>;

    // Over the shared loader and decoder, keeping at most 24 MiB of pixels.
    static std::shared_ptr<PictureCache> shared();
    PictureCache(std::shared_ptr<net::ImageLoader> loader, std::shared_ptr<PictureDecoder> decoder,
                 std::size_t maxBytes);

    // The pixels a view of `points` shows on the main screen; before the
    // view has a size, the screen's own.
    static ui::Size pixelsToShow(ui::Size points);

    // The picture of the address at no less than `fitPixels` (and no more
    // than covers it). The completion runs once: inside the call when a
    // picture kept covers the size, else later on the UI thread. Bind it to
    // its owner (fnd::bindToOwner).
    void fetch(const std::string& url, ui::Size fitPixels, Completion completion);
    // The same for bytes already at hand (a picture cache of its own): decoded
    // on the queue, kept under `key`, answered on the UI thread.
    void decodeData(const std::string& key, fnd::SharedData data, ui::Size fitPixels, Completion completion);
    // A picture of the address kept in memory now, at whatever size it was
    // decoded for; nothing when none is. Never decodes.
    ui::ImagePtr keptPicture(const std::string& url) { return memory_.anyPictureFor(url); }

    PictureMemoryCache& memory() { return memory_; }
    const std::shared_ptr<PictureDecoder>& decoder() const { return decoder_; }

private:
    using Key = std::pair<std::string, std::pair<int, int>>;
    void decodeBytes(const std::string& key, fnd::SharedData data, ui::Size fit, Completion completion);
    void finish(const Key& key, const ui::ImagePtr& picture, bool whole);

    std::shared_ptr<net::ImageLoader> loader_;
    std::shared_ptr<PictureDecoder> decoder_;
    PictureMemoryCache memory_;
    // The completions waiting for a decode under way, by address and size.
    std::map<Key, std::vector<Completion>> decoding_;
};

}  // namespace netimage
