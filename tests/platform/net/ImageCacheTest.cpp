#include "platform/net/ImageCache.h"

#include <gtest/gtest.h>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/net/ImageLoader.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

class ImageCacheTest : public PlatformTest {};

// Also the temporary of a write that a kill cut short, however much of the
// entry it holds: it is no entry, and would otherwise stay for good.
TEST_F(ImageCacheTest, PruningInTheBackgroundRemovesOnlyExpiredAndUnreadableEntries) {
    fnd::Settings::shared().set("net.imageCacheLifetime", 60);
    auto folder = fnd::sandbox::caches() / "images";
    auto cache = std::make_shared<net::ImageCache>(folder);
    const fnd::Data bytes{'p', 'n', 'g'};
    cache->storeImageData(bytes, "http://127.0.0.1/old.png");
    advance(50);
    cache->storeImageData(bytes, "http://127.0.0.1/new.png");
    cache->waitForPendingWrites();
    const auto fresh = cache->defaultCachePathForKey("http://127.0.0.1/new.png");
    const auto cutShort = fresh.string() + ".tmp1234567";
    ASSERT_TRUE(fnd::writeFileAtomically(folder / "stray", "not an entry"));
    std::filesystem::copy_file(fresh, cutShort);
    advance(20);

    cache->cleanDiskInBackground();
    cache->waitForPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(cache->defaultCachePathForKey("http://127.0.0.1/old.png")));
    EXPECT_TRUE(std::filesystem::exists(fresh));
    EXPECT_FALSE(std::filesystem::exists(folder / "stray"));
    EXPECT_FALSE(std::filesystem::exists(cutShort));
}

// A picture the disk cannot take whole (the file-size limit here; a full
// disk fails the same write with ENOSPC) leaves nothing in the folder and
// is still answered from memory; one that fits is stored as before.
TEST_F(ImageCacheTest, APictureTheDiskCannotTakeLeavesNothingThereAndStaysInMemory) {
    auto folder = fnd::sandbox::caches() / "images";
    auto cache = std::make_shared<net::ImageCache>(folder);
    const fnd::Data large(256 * 1024, 'j');
    const fnd::Data small(1024, 'p');
    {
        FileSizeLimit limit(64 * 1024);
        cache->storeImageData(large, "http://127.0.0.1/banner.jpg");
        cache->storeImageData(small, "http://127.0.0.1/icon.png");
        cache->waitForPendingWrites();
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    EXPECT_EQ(files, std::vector<std::filesystem::path>{cache->defaultCachePathForKey("http://127.0.0.1/icon.png")});
    auto kept = cache->imageDataFromCache("http://127.0.0.1/banner.jpg");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, large);

    cache->clearMemory();
    EXPECT_FALSE(cache->imageDataFromCache("http://127.0.0.1/banner.jpg")) << "it was never on disk";
    auto icon = cache->imageDataFromCache("http://127.0.0.1/icon.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(*icon, small);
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

    // A folder the person made read-only is closed and stays read-only.
    std::filesystem::permissions(folder, std::filesystem::perms(0555));
    cache->cleanDiskInBackground();
    cache->waitForPendingWrites();
    EXPECT_EQ(modeOf(folder), std::filesystem::perms(0500));
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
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
