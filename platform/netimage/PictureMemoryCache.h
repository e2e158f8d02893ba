// Decoded pictures kept in memory by address, bounded by the bytes their
// pixels take: the least recently used go first, and a picture larger than
// the whole bound is not kept. One address may be kept at several sizes (a
// thumbnail and a banner); a request is answered by the smallest kept
// picture that covers it. UI thread.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace netimage {

class PictureMemoryCache {
public:
    explicit PictureMemoryCache(std::size_t maxBytes) : maxBytes_(maxBytes) {}

    // The smallest picture of the address that covers `fitPixels` in both
    // directions, or the whole picture (`whole`: decoded at its own size).
    ui::ImagePtr pictureFor(const std::string& url, ui::Size fitPixels);
    // The picture of the address used last, at whatever size; nothing when none is kept.
    ui::ImagePtr anyPictureFor(const std::string& url);
    void keep(const std::string& url, const ui::ImagePtr& picture, bool whole);
    // Forgets every picture of the address (its bytes changed).
    void forget(const std::string& url);
    void clear();

    std::size_t bytes() const { return bytes_; }
    std::size_t maxBytes() const { return maxBytes_; }
    void setMaxBytes(std::size_t maxBytes);

    static std::size_t costOf(const ui::Image& picture);

private:
    struct Entry {
        std::string url;
        ui::ImagePtr picture;
        bool whole;
    };
    using Recency = std::list<Entry>;  // most recent first
    void touch(Recency::iterator entry);
    void trim();

    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    Recency recency_;
    std::unordered_multimap<std::string, Recency::iterator> byURL_;
};

}  // namespace netimage
