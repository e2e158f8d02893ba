/*
 * Answers a load from the cache inside the call when it can, and otherwise joins or starts one
 * download per URL, kept in downloads_ with the completions waiting on it, each under its own
 * token. finishDownload takes the entry out, stores good bytes in the cache, updates failedURLs_
 * and runs every waiting completion. cancelLoad removes a single token and stops the task once
 * nobody waits for it.
 */
#include "platform/net/ImageLoader.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "platform/foundation/OwnerBound.h"
#include "platform/net/HTTPResponseSerializer.h"

namespace net {

namespace {

// The 15-second timeout ends as urlerror::TimedOut, which passesByItself treats as passing, so a
// slow URL is not remembered as failed.
std::shared_ptr<SessionManager> makeImageSession() {
    auto session = std::make_shared<SessionManager>();
    // Any content type: the bytes are checked when they are decoded.
    session->responseSerializer = std::make_shared<HTTPResponseSerializer>();
    session->requestSerializer->timeoutInterval = 15.0;
    return session;
}

// Only URL-domain errors with one of these codes pass by themselves; every other domain or code,
// image errors included, marks the URL as failed.
bool passesByItself(const ErrorPtr& error) {
    constexpr std::array transient{urlerror::Cancelled, urlerror::TimedOut, urlerror::CannotFindHost,
                                   urlerror::CannotConnectToHost, urlerror::NetworkConnectionLost};
    return error->domain() == kURLErrorDomain && std::ranges::find(transient, error->code()) != transient.end();
}

// The code indexes texts from 1, so only 1 to 3 are valid: EmptyURL (1) takes texts[0].
ErrorPtr imageError(long code, const std::string& url) {
    static const std::array<const char*, 3> texts{
        "Trying to load an empty URL", "The URL failed before and is not retried", "The downloaded image is empty"};
    return std::make_shared<Error>(kImageErrorDomain, code, texts[code - 1], fnd::Dictionary{{"failingURL", url}});
}

}  // namespace

std::shared_ptr<ImageLoader> ImageLoader::sharedLoader() {
    // Over the shared cache of the home chosen now (ImageCache::sharedImageCache).
    static std::mutex mutex;
    static std::shared_ptr<ImageLoader> loader;
    auto cache = ImageCache::sharedImageCache();
    std::lock_guard lock(mutex);
    // Rebuilt whenever the shared cache differs, so a new home gets a loader over its own cache;
    // the cache is fetched before the lock is taken.
    if (!loader || loader->imageCache() != cache) loader = std::make_shared<ImageLoader>(cache);
    return loader;
}

ImageLoader::ImageLoader(std::shared_ptr<ImageCache> cache, std::shared_ptr<SessionManager> session)
    : cache_(std::move(cache)), session_(session ? std::move(session) : makeImageSession()) {}

fnd::SharedData ImageLoader::cachedDataForURL(std::string_view url) {
    // An empty URL never reaches the cache.
    if (url.empty()) return nullptr;
    return cache_->imageDataFromCache(ImageCache::cacheKeyForURL(url));
}

std::uint64_t ImageLoader::loadImageWithURL(std::string_view urlText, unsigned options, Completion completion) {
    std::string url(urlText);
    std::string key = ImageCache::cacheKeyForURL(url);
    // An empty URL is answered with an error at once and token 0.
    if (url.empty()) {
        if (completion) completion(nullptr, imageError(imageerror::EmptyURL, url), ImageCacheType::None, url);
        return 0;
    }
    if (auto data = cache_->imageDataFromMemoryCache(key)) {
        if (completion) completion(data, nullptr, ImageCacheType::Memory, url);
        return 0;
    }
    // Memory and disk are tried before the failed-URL check, so a URL that failed later than it
    // was cached still gets its cached picture.
    if (auto data = cache_->imageDataFromDiskCache(key)) {
        if (completion) completion(data, nullptr, ImageCacheType::Disk, url);
        return 0;
    }
    if (isFailedURL(url) && !(options & imageoptions::RetryFailed)) {
        if (completion) completion(nullptr, imageError(imageerror::FailedBefore, url), ImageCacheType::None, url);
        return 0;
    }
    // Pre-increment makes the first token 1, keeping 0 for loads answered inside the call.
    std::uint64_t token = ++lastToken_;
    // Checked before operator[], which would create the entry and hide whether a download already
    // runs.
    bool started = downloads_.contains(url);
    downloads_[url].waiting.emplace_back(token, std::move(completion));
    if (!started) startDownload(url);
    return token;
}

void ImageLoader::startDownload(const std::string& url) {
    // The task kept here is what finishDownload compares against, to tell this download's answer
    // from that of a cancelled one for the same URL.
    downloads_[url].task = session_->GET(
        url, {},
        fnd::bindToOwner<const DataTaskPtr&, const fnd::Value&>(
            this, [this, url](const DataTaskPtr& task,
                              const fnd::Value& reply) { finishDownload(url, task, reply, nullptr); }),
        fnd::bindToOwner<const DataTaskPtr&, const ErrorPtr&>(
            this,
            [this, url](const DataTaskPtr& task, const ErrorPtr& error) { finishDownload(url, task, {}, error); }));
}

void ImageLoader::finishDownload(const std::string& url, const DataTaskPtr& task, const fnd::Value& reply,
                                 ErrorPtr error) {
    // Every load of a cancelled download is gone; a later download of the
    // same URL is not this one.
    auto it = downloads_.find(url);
    if (it == downloads_.end() || it->second.task != task) return;
    // Taken out before any completion runs, so a completion that loads the same URL again starts a
    // new download instead of joining this finished one.
    auto node = downloads_.extract(it);
    // The reply's own bytes: the cache, its disk write and every load share them.
    fnd::SharedData data = error ? nullptr : reply.sharedData();
    // An empty reply becomes EmptyData; being outside the URL domain it does not pass by itself,
    // so the URL is remembered as failed.
    if (!error && (!data || data->empty())) error = imageError(imageerror::EmptyData, url);
    if (error) {
        data = nullptr;
        if (!passesByItself(error)) failedURLs_.insert(url);
    } else {
        // A success, for example after a load with RetryFailed, clears the earlier failure.
        failedURLs_.erase(url);
        cache_->storeImageData(data, ImageCache::cacheKeyForURL(url));
    }
    for (auto& [token, completion] : node.mapped().waiting) {
        if (completion) completion(data, error, ImageCacheType::None, url);
    }
}

// A token belongs to at most one download, so the scan stops at the first match; an unknown token
// or 0 changes nothing.
void ImageLoader::cancelLoad(std::uint64_t token) {
    for (auto it = downloads_.begin(); it != downloads_.end(); ++it) {
        auto& waiting = it->second.waiting;
        if (std::erase_if(waiting, [&](const auto& entry) { return entry.first == token; }) == 0) continue;
        if (waiting.empty()) {
            auto task = it->second.task;
            // The entry is erased before the task is cancelled, so the cancelled task's answer
            // finds no entry in finishDownload and is dropped.
            downloads_.erase(it);
            if (task) task->cancel();
        }
        return;
    }
}

}  // namespace net
