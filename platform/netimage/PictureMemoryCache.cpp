/*
 * Keeps decoded pictures in a list ordered by use, most recent first, with a multimap from address
 * to list positions so one address can hold several sizes. keep adds at the front and trim drops
 * from the back until the byte count fits the bound. pictureFor moves what it returns to the
 * front; anyPictureFor leaves the order alone. Each method that changes the list keeps bytes_
 * equal to the sum of costOf over the list, and gives every list entry exactly one multimap entry
 * pointing at it.
 */
#include "platform/netimage/PictureMemoryCache.h"

namespace netimage {

// Four bytes a pixel, with both sides widened to size_t before multiplying: a 100 by 50 picture
// costs 20000.
std::size_t PictureMemoryCache::costOf(const ui::Image& picture) {
    return static_cast<std::size_t>(picture.pixelWidth()) * static_cast<std::size_t>(picture.pixelHeight()) * 4;
}

ui::ImagePtr PictureMemoryCache::pictureFor(const std::string& url, ui::Size fitPixels) {
    auto [first, last] = byURL_.equal_range(url);
    auto best = recency_.end();
    for (auto it = first; it != last; ++it) {
        const Entry& entry = *it->second;
        // A whole picture covers any request; otherwise both pixel sides must reach it. With
        // 200x200 and 400x400 kept, a request for 150x150 gets the 200x200 (cost 160000 against
        // 640000), and one for 300x300 gets the 400x400.
        bool covers = entry.whole || (entry.picture->pixelWidth() >= fitPixels.width &&
                                      entry.picture->pixelHeight() >= fitPixels.height);
        if (covers && (best == recency_.end() || costOf(*entry.picture) < costOf(*best->picture))) best = it->second;
    }
    if (best == recency_.end()) return nullptr;
    // After touch the chosen entry is at the front, so front() is it.
    touch(best);
    return recency_.front().picture;
}

ui::ImagePtr PictureMemoryCache::anyPictureFor(const std::string& url) {
    // Walks from the most recent, so the first match is the one used last; it is not moved
    // forward.
    for (auto& entry : recency_)
        if (entry.url == url) return entry.picture;
    return nullptr;
}

void PictureMemoryCache::keep(const std::string& url, const ui::ImagePtr& picture, bool whole) {
    // Such a picture could never fit: trim would empty the whole cache, this picture included.
    if (!picture || costOf(*picture) > maxBytes_) return;
    // The same address at the same size replaces the one kept.
    auto [first, last] = byURL_.equal_range(url);
    for (auto it = first; it != last; ++it) {
        const ui::Image& kept = *it->second->picture;
        if (kept.pixelWidth() == picture->pixelWidth() && kept.pixelHeight() == picture->pixelHeight()) {
            bytes_ -= costOf(kept);
            // The list entry goes before the map entry, and the loop must break because `it` no
            // longer exists after the erase.
            recency_.erase(it->second);
            byURL_.erase(it);
            break;
        }
    }
    // After this, trim evicts from the back, perhaps older sizes of this address, but never this
    // picture, since its own cost fits the bound.
    recency_.push_front({url, picture, whole});
    byURL_.emplace(url, recency_.begin());
    bytes_ += costOf(*picture);
    trim();
}

void PictureMemoryCache::forget(const std::string& url) {
    auto [first, last] = byURL_.equal_range(url);
    for (auto it = first; it != last; ++it) {
        bytes_ -= costOf(*it->second->picture);
        recency_.erase(it->second);
    }
    // The list entries are erased first through the iterators the map still holds, then all map
    // entries of the address at once.
    byURL_.erase(url);
}

void PictureMemoryCache::clear() {
    recency_.clear();
    byURL_.clear();
    bytes_ = 0;
}

void PictureMemoryCache::setMaxBytes(std::size_t maxBytes) {
    maxBytes_ = maxBytes;
    trim();
}

void PictureMemoryCache::touch(Recency::iterator entry) { recency_.splice(recency_.begin(), recency_, entry); }

void PictureMemoryCache::trim() {
    while (bytes_ > maxBytes_ && !recency_.empty()) {
        auto oldest = std::prev(recency_.end());
        // Finds the one map entry pointing at this list entry among the address's several sizes.
        auto [first, last] = byURL_.equal_range(oldest->url);
        for (auto it = first; it != last; ++it) {
            if (it->second == oldest) {
                byURL_.erase(it);
                break;
            }
        }
        bytes_ -= costOf(*oldest->picture);
        recency_.erase(oldest);
    }
}

}  // namespace netimage
