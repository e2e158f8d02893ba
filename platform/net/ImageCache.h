// Downloaded pictures kept in memory and on disk, keyed by URL text.
//
// Disk entries live in one folder (images in fnd::sandbox::caches() for the
// shared cache, which the application prunes at start), one file per key, named by the SHA-256 of the key so that no URL
// ever becomes a path. A file holds its key and the time it was stored, so a
// collision can never give another URL's picture and entries older than the
// lifetime ("net.imageCacheLifetime", a week by default, measured on the
// run loop's clock) count as missing. Writes run on the cache's own queue;
// a cache that goes away finishes them first.
//
// Reads and stores are made on the UI thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace net {

class ImageCache : public fnd::Object {
public:
    // The application's cache under fnd::sandbox::caches()/"images" of the
    // home chosen now: a cache made before the home was chosen (or for an
    // earlier one) is not handed out for the new home. Any thread.
    static std::shared_ptr<ImageCache> sharedImageCache();
    explicit ImageCache(std::filesystem::path folder);
    ~ImageCache() override;

    // The key of a URL: its text.
    static std::string cacheKeyForURL(std::string_view url) { return std::string(url); }
    // Where the entry of a key is stored.
    std::filesystem::path defaultCachePathForKey(std::string_view key) const;
    const std::filesystem::path& folder() const { return folder_; }

    // Seconds an entry stays valid.
    double maxCacheAge;
    // Bytes the memory cache holds at most; the least recently used go first.
    std::size_t maxMemoryCost = 32u << 20;

    // The reads hand out the bytes kept, shared (nothing when there are
    // none): a picture of megabytes is never copied on the UI thread.
    fnd::SharedData imageDataFromMemoryCache(std::string_view key);
    // Reads the disk entry (and keeps it in memory).
    fnd::SharedData imageDataFromDiskCache(std::string_view key);
    // Memory first, then disk.
    fnd::SharedData imageDataFromCache(std::string_view key);

    // Keeps the bytes themselves in memory; the disk entry is made from
    // them on the cache's queue.
    void storeImageData(fnd::SharedData data, std::string_view key, bool toDisk = true);
    void storeImageData(fnd::Data data, std::string_view key, bool toDisk = true) {
        storeImageData(std::make_shared<const fnd::Data>(std::move(data)), key, toDisk);
    }
    void removeImageForKey(std::string_view key);
    void clearMemory();
    // Removes the disk entries that have expired (or are unreadable).
    void cleanDisk();
    // The same on the cache's queue, after the writes already asked for; for
    // the start of the application, which should not wait for it.
    void cleanDiskInBackground();
    // Waits until stored entries are on disk.
    void waitForPendingWrites();
    // The bytes the files in the folder take on disk, by their sizes (nothing
    // is read); any thread, for measuring off the UI thread.
    std::uintmax_t diskSize() const;
    // Removes every entry, in memory and on disk, after the writes already asked for.
    void clearDisk();

private:
    struct MemoryEntry {
        fnd::SharedData data;
        double storedAt;
        std::list<std::string>::iterator recency;
    };
    bool expired(double storedAt) const;
    void keepInMemory(const std::string& key, fnd::SharedData data, double storedAt);
    void forgetInMemory(const std::string& key);

    std::filesystem::path folder_;
    std::unordered_map<std::string, MemoryEntry> memory_;
    std::list<std::string> recency_;  // most recent first
    std::size_t memoryCost_ = 0;
    std::unique_ptr<fnd::DispatchQueue> io_;
};

}  // namespace net
