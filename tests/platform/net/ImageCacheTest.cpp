#include "platform/net/ImageCache.h"

#include <gtest/gtest.h>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/net/ImageLoader.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

class ImageCacheTest : public PlatformTest {};

TEST_F(ImageCacheTest, PruningInTheBackgroundRemovesOnlyExpiredAndUnreadableEntries) {
    fnd::Settings::shared().set("net.imageCacheLifetime", 60);
    auto folder = fnd::sandbox::caches() / "images";
    auto cache = std::make_shared<net::ImageCache>(folder);
    const fnd::Data bytes{'p', 'n', 'g'};
    cache->storeImageData(bytes, "http://127.0.0.1/old.png");
    advance(50);
    cache->storeImageData(bytes, "http://127.0.0.1/new.png");
    cache->waitForPendingWrites();
    ASSERT_TRUE(fnd::writeFileAtomically(folder / "stray", "not an entry"));
    advance(20);

    cache->cleanDiskInBackground();
    cache->waitForPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(cache->defaultCachePathForKey("http://127.0.0.1/old.png")));
    EXPECT_TRUE(std::filesystem::exists(cache->defaultCachePathForKey("http://127.0.0.1/new.png")));
    EXPECT_FALSE(std::filesystem::exists(folder / "stray"));
}

// Pictures the candidate looked at are theirs alone: new entries, and those
// an older version left open, which the pass at start closes.
TEST_F(ImageCacheTest, EntriesAreReadableByTheirOwnerOnly) {
    constexpr auto kOwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    auto modeOf = [](const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
    };
    auto folder = fnd::sandbox::caches() / "images";
    auto cache = std::make_shared<net::ImageCache>(folder);
    const fnd::Data bytes{'j', 'p', 'g'};
    cache->storeImageData(bytes, "http://127.0.0.1/new.jpg");
    cache->storeImageData(bytes, "http://127.0.0.1/old.jpg");
    cache->waitForPendingWrites();
    auto fresh = cache->defaultCachePathForKey("http://127.0.0.1/new.jpg");
    EXPECT_EQ(modeOf(fresh), kOwnerOnly);
    EXPECT_EQ(modeOf(folder), std::filesystem::perms::owner_all);

    auto older = cache->defaultCachePathForKey("http://127.0.0.1/old.jpg");
    std::filesystem::permissions(older, std::filesystem::perms(0644));
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    cache->cleanDiskInBackground();
    cache->waitForPendingWrites();
    EXPECT_EQ(modeOf(older), kOwnerOnly);
    EXPECT_EQ(modeOf(folder), std::filesystem::perms::owner_all);
    auto kept = cache->imageDataFromDiskCache("http://127.0.0.1/old.jpg");
    ASSERT_TRUE(kept) << "kept, only closed";
    EXPECT_EQ(*kept, bytes);
}

TEST_F(ImageCacheTest, TheDiskSizeIsTheFileSizesAndClearingTakesWritesStillUnderWay) {
    auto folder = fnd::sandbox::caches() / "images";
    auto cache = std::make_shared<net::ImageCache>(folder);
    EXPECT_EQ(cache->diskSize(), 0u) << "a folder not made yet weighs nothing";
    const fnd::Data bytes(4096, 'x');
    cache->storeImageData(bytes, "http://127.0.0.1/a.png");
    cache->storeImageData(bytes, "http://127.0.0.1/b.png");
    cache->waitForPendingWrites();
    std::uintmax_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.file_size();
    EXPECT_EQ(cache->diskSize(), files);
    EXPECT_GT(files, 2 * bytes.size());

    // A store asked for just before the clear does not come back after it.
    cache->storeImageData(bytes, "http://127.0.0.1/c.png");
    cache->clearDisk();
    EXPECT_EQ(cache->diskSize(), 0u);
    EXPECT_FALSE(cache->imageDataFromCache("http://127.0.0.1/a.png")) << "the memory copies go too";
    EXPECT_FALSE(cache->imageDataFromCache("http://127.0.0.1/c.png"));
}

// A test process chooses a home per case, and the application chooses its
// own at start: the shared cache (and the shared loader over it) belongs to
// the home chosen now, never to the person's folder a process touched
// before choosing one, which other processes share.
TEST_F(ImageCacheTest, TheSharedCacheBelongsToTheHomeChosenNow) {
    const auto homeOfCase = home();
    fnd::sandbox::resetHome();
    auto beforeAHome = net::ImageCache::sharedImageCache();
    fnd::sandbox::setHome(homeOfCase);
    auto shared = net::ImageCache::sharedImageCache();
    EXPECT_NE(shared, beforeAHome);
    EXPECT_EQ(shared->folder(), homeOfCase / "Library" / "Caches" / "images");
    EXPECT_EQ(net::ImageCache::sharedImageCache(), shared) << "one cache while the home stays";
    EXPECT_EQ(net::ImageLoader::sharedLoader()->imageCache(), shared);
}

}  // namespace
}  // namespace qd::test
