#include "platform/net/ImageCache.h"

#include <gtest/gtest.h>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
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

}  // namespace
}  // namespace qd::test
