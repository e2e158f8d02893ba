/*
 * Tests the image loader against a loopback server and an on-disk image cache. The fixture serves
 * one picture and builds a cache and a loader over the home's caches folder. Each case loads
 * through callbacks that fill a Load record, then checks where the answer came from (network,
 * memory or disk), how many requests the server saw, and which buffers are shared. restart() swaps
 * in new objects over the same folder, so disk entries survive and memory entries do not. Waiting
 * means running the main run loop until a callback has fired.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Settings.h"
#include "platform/net/ImageLoader.h"
#include "tests/platform/net/NetTestFixture.h"

namespace qd::test {
namespace {

// Holds the call count and the last arguments of one load's callback. A test can check both that
// an answer came and that none ever did (calls stays 0).
struct Load {
    int calls = 0;
    fnd::SharedData data;
    net::ErrorPtr error;
    net::ImageCacheType cacheType = net::ImageCacheType::None;
};

// A fresh cache and loader for each case, over the folder the test home gives.
class ImageLoaderTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        LoopbackHttpServer::Reply picture;
        picture.contentType = "image/png";
        picture.body = kPicture;
        // The reply is registered before restart(), so the first loader already finds the picture
        // served.
        server->setReply("/pictures/a.png", picture);
        url = server->urlFor("pictures/a.png");
        restart();
    }

    // A new cache object over the same folder, as after a restart of the application.
    void restart() {
        // The old loader is dropped first, so it no longer holds the old cache when a new cache
        // opens the same folder.
        loader.reset();
        cache = std::make_shared<net::ImageCache>(home() / "Library" / "Caches" / "images");
        loader = std::make_shared<net::ImageLoader>(cache);
    }

    // Returns without waiting: a cached picture may already be answered when this returns (calls
    // == 1), while a download leaves calls at 0 until the run loop delivers it.
    std::shared_ptr<Load> load(unsigned options = 0) {
        auto result = std::make_shared<Load>();
        loader->loadImageWithURL(url, options,
                                 [result](const fnd::SharedData& data, const net::ErrorPtr& error,
                                          net::ImageCacheType type, const std::string&) {
                                     ++result->calls;
                                     result->data = data;
                                     result->error = error;
                                     result->cacheType = type;
                                 });
        return result;
    }
    // If nothing answers within waitFor's ten seconds, the expectation fails but the record is
    // still returned, so the later checks report their own values.
    std::shared_ptr<Load> loadAndWait(unsigned options = 0) {
        auto result = load(options);
        EXPECT_TRUE(waitFor([&] { return result->calls > 0; }));
        return result;
    }

    // A null buffer becomes an empty string, so a failed load compares as "" instead of
    // dereferencing null.
    static std::string text(const fnd::SharedData& data) {
        return data ? std::string(data->begin(), data->end()) : std::string();
    }

    static constexpr const char* kPicture = "\x89PNG-bytes";
    std::string url;
    std::shared_ptr<net::ImageCache> cache;
    std::shared_ptr<net::ImageLoader> loader;
};

TEST_F(ImageLoaderTest, ASecondLoadAfterARestartComesFromDiskWithoutARequest) {
    // Nothing is cached before the first load, so that load must go to the server.
    EXPECT_FALSE(loader->cachedDataForURL(url));
    auto first = loadAndWait();
    ASSERT_FALSE(first->error);
    EXPECT_EQ(first->cacheType, net::ImageCacheType::None);
    EXPECT_EQ(text(first->data), kPicture);

    auto again = load();
    EXPECT_EQ(again->calls, 1) << "a cached picture is answered inside the call";
    EXPECT_EQ(again->cacheType, net::ImageCacheType::Memory);

    restart();
    auto cached = loader->cachedDataForURL(url);
    ASSERT_TRUE(cached);
    EXPECT_EQ(text(cached), kPicture);
    // Clearing memory on the new cache makes the next load's answer Disk rather than Memory.
    cache->clearMemory();
    auto fromDisk = load();
    EXPECT_EQ(fromDisk->calls, 1);
    EXPECT_EQ(fromDisk->cacheType, net::ImageCacheType::Disk);
    EXPECT_EQ(text(fromDisk->data), kPicture);
    // One request in all: the memory load and the disk load after the restart both stay off the
    // network.
    EXPECT_EQ(server->requestCount(), 1u);

    // The file is named by a hash, never by the URL.
    auto file = cache->defaultCachePathForKey(url);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(file.parent_path(), cache->folder());
    // The filename holds only lowercase hex digits, so no slash, colon or query character of the
    // URL can reach the path.
    EXPECT_EQ(file.filename().string().find_first_not_of("0123456789abcdef"), std::string::npos);
}

// A banner picture is megabytes: the UI thread hands the downloaded bytes
// themselves to the memory cache, the disk write and every load waiting, and
// a later load gets the same bytes, never a copy.
TEST_F(ImageLoaderTest, ADownloadsBytesAreSharedNotCopied) {
    // The first load is not waited for, so the second joins the same download.
    auto first = load();
    auto second = loadAndWait();
    ASSERT_TRUE(first->data);
    EXPECT_EQ(second->data, first->data) << "the loads of one download get one buffer";
    EXPECT_EQ(cache->imageDataFromMemoryCache(url), first->data) << "the memory cache keeps that buffer";
    EXPECT_EQ(load()->data, first->data) << "a load from memory gets it too";

    // The write must be on disk before memory is cleared. Otherwise the next load finds neither
    // copy and downloads again.
    cache->waitForPendingWrites();
    cache->clearMemory();
    auto fromDisk = load();
    ASSERT_EQ(fromDisk->cacheType, net::ImageCacheType::Disk);
    EXPECT_EQ(text(fromDisk->data), kPicture) << "the entry written from the shared bytes";
    EXPECT_EQ(cache->imageDataFromMemoryCache(url), fromDisk->data) << "what was read is what is kept";
}

TEST_F(ImageLoaderTest, ExpiredEntriesAreLoadedAgain) {
    // restart() after the setting builds the cache once the lifetime of 60 is in place.
    fnd::Settings::shared().set("net.imageCacheLifetime", 60);
    restart();
    loadAndWait();
    advance(30);
    EXPECT_EQ(load()->cacheType, net::ImageCacheType::Memory);

    // 30 + 31 = 61 is past the lifetime of 60, so both the memory copy and the disk entry count as
    // gone.
    advance(31);
    EXPECT_FALSE(cache->imageDataFromMemoryCache(url));
    EXPECT_FALSE(loader->cachedDataForURL(url)) << "an expired disk entry counts as missing";
    auto reloaded = loadAndWait();
    EXPECT_EQ(reloaded->cacheType, net::ImageCacheType::None);
    EXPECT_EQ(text(reloaded->data), kPicture);
    EXPECT_EQ(server->requestCount(), 2u);
}

TEST_F(ImageLoaderTest, AFailedURLIsRememberedUntilARetryIsAsked) {
    // The server has no reply for this path, and the test expects the loader to report
    // BadServerResponse.
    url = server->urlFor("pictures/missing.png");
    auto failed = loadAndWait();
    ASSERT_TRUE(failed->error);
    EXPECT_EQ(failed->error->code(), net::urlerror::BadServerResponse);
    EXPECT_TRUE(loader->isFailedURL(url));

    // The remembered failure is answered inside the call with FailedBefore, and the server count
    // stays at 1.
    auto remembered = load();
    EXPECT_EQ(remembered->calls, 1);
    EXPECT_EQ(remembered->error->domain(), net::kImageErrorDomain);
    EXPECT_EQ(remembered->error->code(), net::imageerror::FailedBefore);
    EXPECT_EQ(server->requestCount(), 1u);

    LoopbackHttpServer::Reply picture{200, "image/png", "late", {}, 0};
    server->setReply("/pictures/missing.png", picture);
    // RetryFailed ignores the remembered failure and asks again, and the success clears the URL
    // from the failed list.
    auto retried = loadAndWait(net::imageoptions::RetryFailed);
    EXPECT_FALSE(retried->error);
    EXPECT_EQ(text(retried->data), "late");
    EXPECT_FALSE(loader->isFailedURL(url));
}

TEST_F(ImageLoaderTest, LoadsOfOneURLShareADownloadAndACancelledOneNeverAnswers) {
    // The reply is held back 0.3 s, so the loads below start while one download is still running.
    server->setReply("/pictures/a.png", LoopbackHttpServer::Reply{200, "image/png", kPicture, {}, 0.3});
    auto counting = [](const std::shared_ptr<Load>& result) {
        return [result](const fnd::SharedData&, const net::ErrorPtr&, net::ImageCacheType, const std::string&) {
            ++result->calls;
        };
    };
    auto dropped = std::make_shared<Load>();
    // Cancelled at once: its callback must never run, though the download goes on for the loads
    // that joined it.
    loader->cancelLoad(loader->loadImageWithURL(url, 0, counting(dropped)));
    auto shared = std::make_shared<Load>();
    auto token = loader->loadImageWithURL(url, 0, counting(shared));
    auto kept = loadAndWait();
    EXPECT_EQ(text(kept->data), kPicture);
    EXPECT_EQ(shared->calls, 1);
    EXPECT_EQ(dropped->calls, 0);

    // Cancelling the only load stops its download; the next load starts anew.
    cache->clearMemory();
    // The disk entry goes too, so the next load can only be answered by a new download.
    cache->removeImageForKey(url);
    auto alone = std::make_shared<Load>();
    loader->cancelLoad(loader->loadImageWithURL(url, 0, counting(alone)));
    auto fresh = loadAndWait();
    // Waiting past the 0.3 s delay would reveal a late answer to the cancelled load.
    settle(0.5);
    EXPECT_EQ(alone->calls, 0);
    EXPECT_FALSE(fresh->error);
    EXPECT_EQ(fresh->calls, 1);
    EXPECT_FALSE(loader->isFailedURL(url));
    // A load that starts a download returns a nonzero token; cancelLoad above takes such tokens.
    EXPECT_NE(token, 0u);
}

}  // namespace
}  // namespace qd::test
