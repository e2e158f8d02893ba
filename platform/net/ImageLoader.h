// Loads pictures by URL through the image cache: a cached picture is
// answered at once (inside the call), anything else is downloaded through a
// session manager and stored in memory and on disk, the completion then
// running later on the UI thread. Loads of one URL in flight share one
// download. A URL whose download failed is remembered and answered with an
// error without a new request, unless the load asks to retry failed URLs;
// failures that may pass by themselves (cancelled, timed out, no connection)
// are not remembered.
//
// Decoding the bytes into a picture, and the image-view and image-button
// helpers (placeholder, URL, completion), belong to the user-interface layer:
// it calls cachedDataForURL to show a cached picture at once and
// loadImageWithURL for the rest. UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/net/Error.h"
#include "platform/net/ImageCache.h"
#include "platform/net/SessionManager.h"

namespace net {

inline constexpr const char* kImageErrorDomain = "QDImageErrorDomain";
namespace imageerror {
inline constexpr long EmptyURL = 1;      // no URL given
inline constexpr long FailedBefore = 2;  // the URL failed before and no retry was asked for
inline constexpr long EmptyData = 3;     // the server sent no bytes
}  // namespace imageerror

enum class ImageCacheType { None, Memory, Disk };

namespace imageoptions {
inline constexpr unsigned RetryFailed = 1u << 0;
}

class ImageLoader : public fnd::Object {
public:
    // The bytes the cache keeps, shared, not copied; nothing when error is set.
    using Completion = std::function<void(const fnd::SharedData& data, const ErrorPtr& error, ImageCacheType cacheType,
                                          const std::string& url)>;

    // The application's loader over ImageCache::sharedImageCache().
    static std::shared_ptr<ImageLoader> sharedLoader();
    explicit ImageLoader(std::shared_ptr<ImageCache> cache, std::shared_ptr<SessionManager> session = nullptr);

    const std::shared_ptr<ImageCache>& imageCache() const { return cache_; }
    const std::shared_ptr<SessionManager>& session() const { return session_; }

    // The cached bytes of a URL, now (memory, then disk), or nothing.
    fnd::SharedData cachedDataForURL(std::string_view url);

    // Loads the URL; gives a token for cancelLoad, or 0 when answered at once.
    std::uint64_t loadImageWithURL(std::string_view url, unsigned options, Completion completion);
    // Drops the completion of a load in flight; the download stops when no
    // other load waits for it. The completion never runs.
    void cancelLoad(std::uint64_t token);

    bool isFailedURL(std::string_view url) const { return failedURLs_.contains(std::string(url)); }
    void clearFailedURLs() { failedURLs_.clear(); }

private:
    struct Download {
        DataTaskPtr task;
        std::vector<std::pair<std::uint64_t, Completion>> waiting;
    };
    void startDownload(const std::string& url);
    void finishDownload(const std::string& url, const DataTaskPtr& task, const fnd::Value& reply, ErrorPtr error);

    std::shared_ptr<ImageCache> cache_;
    std::shared_ptr<SessionManager> session_;
    std::map<std::string, Download> downloads_;
    std::set<std::string> failedURLs_;
    std::uint64_t lastToken_ = 0;
};

}  // namespace net
