#include "platform/net/ImageCache.h"

#include <charconv>
#include <mutex>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/security/Digest.h"

namespace net {

namespace {

constexpr std::string_view kMagic = "QDIMG1\n";

// An entry file: the magic line, the store time, the key's length, the key,
// then the picture's bytes.
std::string encodeEntry(std::string_view key, const fnd::Data& data, double storedAt) {
    std::string bytes(kMagic);
    bytes += std::to_string(static_cast<long long>(storedAt)) + "\n" + std::to_string(key.size()) + "\n";
    bytes += key;
    // One allocation and one copy of the picture, not a text of it made first.
    bytes.reserve(bytes.size() + data.size());
    bytes.append(reinterpret_cast<const char*>(data.data()), data.size());
    return bytes;
}

bool readNumberLine(std::string_view bytes, std::size_t& position, long long& number) {
    auto end = bytes.find('\n', position);
    if (end == std::string_view::npos) return false;
    auto [ptr, error] = std::from_chars(bytes.data() + position, bytes.data() + end, number);
    if (error != std::errc() || ptr != bytes.data() + end) return false;
    position = end + 1;
    return true;
}

struct Entry {
    std::string key;
    double storedAt = 0;
    fnd::Data data;
};

std::optional<Entry> decodeEntry(std::string_view bytes) {
    if (!bytes.starts_with(kMagic)) return std::nullopt;
    std::size_t position = kMagic.size();
    long long storedAt = 0;
    long long keyLength = 0;
    if (!readNumberLine(bytes, position, storedAt) || !readNumberLine(bytes, position, keyLength)) return std::nullopt;
    if (keyLength < 0 || static_cast<std::size_t>(keyLength) > bytes.size() - position) return std::nullopt;
    Entry entry;
    entry.storedAt = static_cast<double>(storedAt);
    entry.key = std::string(bytes.substr(position, keyLength));
    auto body = bytes.substr(position + keyLength);
    entry.data.assign(body.begin(), body.end());
    return entry;
}

double now() { return fnd::RunLoop::main().now(); }

bool isExpired(double storedAt, double at, double maxAge) { return at - storedAt > maxAge; }

constexpr auto kOthersAccess = std::filesystem::perms::group_all | std::filesystem::perms::others_all;

// Pictures the candidate looked at are theirs alone: an entry (or the
// folder) that an older version left readable by others is closed. The
// owner is given nothing: a folder the person made read-only stays so.
void restrictAccess(const std::filesystem::path& path) {
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (error || (status.permissions() & kOthersAccess) == std::filesystem::perms::none) return;
    std::filesystem::permissions(path, kOthersAccess, std::filesystem::perm_options::remove, error);
}

// Removes the entries of the folder stored more than maxAge before `at`,
// unreadable files and the temporaries of writes that a kill cut short
// (however much of an entry they hold, none is one); the entries kept are
// left readable by their owner only. It runs on the cache's queue, after
// the writes of this process.
void removeExpiredEntries(const std::filesystem::path& folder, double at, double maxAge) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return;
    restrictAccess(folder);
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        std::optional<Entry> entry;
        if (!fnd::isAtomicWriteTemporary(file.path().filename().string())) {
            auto bytes = fnd::readFile(file.path());
            if (bytes) entry = decodeEntry(*bytes);
        }
        std::error_code removeError;
        if (!entry || isExpired(entry->storedAt, at, maxAge)) std::filesystem::remove(file.path(), removeError);
        else restrictAccess(file.path());
    }
}

// A picture that cannot be written whole (a full disk, the file-size limit,
// a folder that cannot be written) leaves nothing on disk and stays in
// memory only, where it was kept before the write.
void writeEntry(const std::filesystem::path& path, const std::string& bytes) {
    if (auto written = fnd::writeFileAtomically(path, bytes, /*ownerOnly=*/true); !written)
        fnd::logWarning("image cache: a picture was not stored on disk (%@); it is kept in memory only",
                        written.error().message());
}

}  // namespace

std::shared_ptr<ImageCache> ImageCache::sharedImageCache() {
    // A process that first touched the cache before choosing its home would
    // otherwise keep writing into the person's own cache folder, shared with
    // every other process of theirs.
    // Asked for each picture shown: the home is compared, and the folder
    // (made on disk) asked for only when the cache is made.
    static std::mutex mutex;
    static std::shared_ptr<ImageCache> cache;
    static std::filesystem::path madeForHome;
    std::filesystem::path home = fnd::sandbox::home();
    std::lock_guard lock(mutex);
    if (!cache || home != madeForHome) {
        cache = std::make_shared<ImageCache>(fnd::sandbox::caches() / "images");
        madeForHome = std::move(home);
    }
    return cache;
}

ImageCache::ImageCache(std::filesystem::path folder)
    : maxCacheAge(static_cast<double>(fnd::Settings::shared().integer("net.imageCacheLifetime", 604800))),
      folder_(std::move(folder)),
      io_(std::make_unique<fnd::DispatchQueue>("net.imageCache.io")) {}

ImageCache::~ImageCache() = default;

std::filesystem::path ImageCache::defaultCachePathForKey(std::string_view key) const {
    return folder_ / sec::sha256Hex(key);
}

bool ImageCache::expired(double storedAt) const { return isExpired(storedAt, now(), maxCacheAge); }

fnd::SharedData ImageCache::imageDataFromMemoryCache(std::string_view key) {
    auto it = memory_.find(std::string(key));
    if (it == memory_.end()) return nullptr;
    if (expired(it->second.storedAt)) {
        forgetInMemory(std::string(key));
        return nullptr;
    }
    recency_.splice(recency_.begin(), recency_, it->second.recency);
    return it->second.data;
}

fnd::SharedData ImageCache::imageDataFromDiskCache(std::string_view key) {
    auto bytes = fnd::readFile(defaultCachePathForKey(key));
    if (!bytes) return nullptr;
    auto entry = decodeEntry(*bytes);
    if (!entry || entry->key != key || expired(entry->storedAt)) return nullptr;
    auto data = std::make_shared<const fnd::Data>(std::move(entry->data));
    keepInMemory(entry->key, data, entry->storedAt);
    return data;
}

fnd::SharedData ImageCache::imageDataFromCache(std::string_view key) {
    if (auto data = imageDataFromMemoryCache(key)) return data;
    return imageDataFromDiskCache(key);
}

void ImageCache::storeImageData(fnd::SharedData data, std::string_view key, bool toDisk) {
    if (!data) return;
    double storedAt = now();
    keepInMemory(std::string(key), data, storedAt);
    if (!toDisk) return;
    // The entry's text (a copy of the picture) is made on the queue, off the UI thread.
    io_->async([path = defaultCachePathForKey(key), key = std::string(key), data = std::move(data), storedAt] {
        writeEntry(path, encodeEntry(key, *data, storedAt));
    });
}

void ImageCache::removeImageForKey(std::string_view key) {
    forgetInMemory(std::string(key));
    waitForPendingWrites();
    std::error_code error;
    std::filesystem::remove(defaultCachePathForKey(key), error);
}

void ImageCache::clearMemory() {
    memory_.clear();
    recency_.clear();
    memoryCost_ = 0;
}

void ImageCache::cleanDisk() {
    waitForPendingWrites();
    removeExpiredEntries(folder_, now(), maxCacheAge);
}

void ImageCache::cleanDiskInBackground() {
    io_->async([folder = folder_, at = now(), maxAge = maxCacheAge] { removeExpiredEntries(folder, at, maxAge); });
}

void ImageCache::waitForPendingWrites() {
    io_->sync([] {});
}

std::uintmax_t ImageCache::diskSize() const {
    std::uintmax_t total = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::error_code sizeError;
        if (!it->is_regular_file(sizeError)) continue;
        auto size = it->file_size(sizeError);
        if (!sizeError) total += size;
    }
    return total;
}

void ImageCache::clearDisk() {
    clearMemory();
    waitForPendingWrites();
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::error_code removeError;
        std::filesystem::remove_all(it->path(), removeError);
    }
}

void ImageCache::keepInMemory(const std::string& key, fnd::SharedData data, double storedAt) {
    forgetInMemory(key);
    const std::size_t size = data->size();
    if (size > maxMemoryCost) return;
    recency_.push_front(key);
    memory_.emplace(key, MemoryEntry{std::move(data), storedAt, recency_.begin()});
    memoryCost_ += size;
    while (memoryCost_ > maxMemoryCost && !recency_.empty()) {
        std::string oldest = recency_.back();
        forgetInMemory(oldest);
    }
}

void ImageCache::forgetInMemory(const std::string& key) {
    auto it = memory_.find(key);
    if (it == memory_.end()) return;
    memoryCost_ -= it->second.data->size();
    recency_.erase(it->second.recency);
    memory_.erase(it);
}

}  // namespace net
