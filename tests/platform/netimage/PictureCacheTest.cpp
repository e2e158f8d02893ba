// Server pictures decoded once, off the UI thread, at the size they are
// shown at, kept decoded in a memory cache bounded by bytes; the decoding
// queue abandoned, not drained, when it goes.
#include "platform/netimage/PictureCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/ImageLoader.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/PictureBomb.h"
#include "tests/support/TestEnvironment.h"

namespace {

using netimage::PictureCache;
using netimage::PictureDecoder;
using netimage::PictureMemoryCache;

// 4096 × 4096 pixels in a few hundred kilobytes, as a banner picture can be.
const fnd::Data& largePng() {
    static const fnd::Data bytes = qd::test::pngOfNothing(4096, 4096);
    return bytes;
}

class PictureCacheTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        const fnd::Data& png = largePng();
        server.setReply("/banner.png", {200, "image/png", std::string(png.begin(), png.end()), {}, 0});
    }
    bool waitFor(const std::function<bool()>& condition) { return fnd::RunLoop::main().runUntil(condition, 60); }

    qd::test::LoopbackHttpServer server;
};

// A 4096 × 4096 banner picture drawn 320 × 160 points on a two-pixel screen:
// decoded once on the queue, kept at 640 × 640 (what covers 640 × 320), and
// from then on answered inside the call for that size and any smaller one.
TEST_F(PictureCacheTest, APictureIsDecodedOnceOffTheUIThreadAndKeptAtTheSizeItIsShown) {
    auto cache = PictureCache::shared();
    const auto begun = cache->decoder()->decodesBegun();
    const std::string url = server.urlFor("/banner.png");
    const ui::Size banner = PictureCache::pixelsToShow({320, 160});
    EXPECT_EQ(banner, (ui::Size{640, 320}));

    ui::ImagePtr first;
    bool answered = false;
    cache->fetch(url, banner, [&](const ui::ImagePtr& picture) {
        first = picture;
        answered = true;
    });
    EXPECT_FALSE(answered) << "the UI thread never decodes it: the picture comes after the call";
    ASSERT_TRUE(waitFor([&] { return answered; }));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixelWidth(), 640);
    EXPECT_EQ(first->pixelHeight(), 640);
    EXPECT_EQ(cache->decoder()->decodesBegun(), begun + 1);

    for (ui::Size again : {banner, ui::Size{320, 160}}) {
        ui::ImagePtr kept;
        cache->fetch(url, again, [&](const ui::ImagePtr& picture) { kept = picture; });
        EXPECT_EQ(kept, first) << "answered inside the call, " << again.width;
    }
    EXPECT_EQ(cache->keptPicture(url), first);
    EXPECT_EQ(cache->decoder()->decodesBegun(), begun + 1) << "decoded once";
    EXPECT_EQ(server.requestCount(), 1u);
}

// Three image views of one banner asking while its picture is being decoded
// share that decoding.
TEST_F(PictureCacheTest, RequestsWhileADecodeIsUnderWayShareIt) {
    auto cache = PictureCache::shared();
    const auto begun = cache->decoder()->decodesBegun();
    std::vector<ui::ImagePtr> pictures;
    for (int view = 0; view < 3; ++view)
        cache->fetch(server.urlFor("/banner.png"), {640, 320},
                     [&](const ui::ImagePtr& picture) { pictures.push_back(picture); });
    ASSERT_TRUE(waitFor([&] { return pictures.size() == 3; }));
    EXPECT_TRUE(pictures[0]);
    EXPECT_EQ(pictures[1], pictures[0]);
    EXPECT_EQ(pictures[2], pictures[0]);
    EXPECT_EQ(cache->decoder()->decodesBegun(), begun + 1);
}

TEST_F(PictureCacheTest, AnAddressThatFailsOrBytesThatAreNoPictureAnswerNothing) {
    server.setReply("/missing.png", {404, "text/plain", "no", {}, 0});
    server.setReply("/text.png", {200, "image/png", "<html>不是图片</html>", {}, 0});
    fnd::Data bomb = qd::test::pngClaiming(30000, 30000);
    server.setReply("/bomb.png", {200, "image/png", std::string(bomb.begin(), bomb.end()), {}, 0});
    for (const char* path : {"/missing.png", "/text.png", "/bomb.png"}) {
        bool answered = false;
        ui::ImagePtr got = ui::Image::imageWithColor(ui::Color::redColor(), {1, 1});
        PictureCache::shared()->fetch(server.urlFor(path), {640, 320}, [&](const ui::ImagePtr& picture) {
            got = picture;
            answered = true;
        });
        ASSERT_TRUE(waitFor([&] { return answered; })) << path;
        EXPECT_EQ(got, nullptr) << path;
        EXPECT_EQ(PictureCache::shared()->keptPicture(server.urlFor(path)), nullptr) << path;
    }
}

// The pixels kept never pass the bound: the least recently used picture goes
// first, and a picture larger than the whole bound is not kept at all. An
// address kept at one size answers any size it covers.
TEST(PictureMemoryCacheTest, TheKeptPicturesAreBoundedByTheirBytes) {
    auto picture = [](int side) {
        return ui::Image::imageWithColor(ui::Color::redColor(), {double(side), double(side)});
    };
    PictureMemoryCache memory(3 * 400);  // three 10 × 10 pictures
    auto a = picture(10), b = picture(10), c = picture(10), d = picture(10);
    memory.keep("a", a, false);
    memory.keep("b", b, false);
    memory.keep("c", c, false);
    EXPECT_EQ(memory.bytes(), 1200u);
    EXPECT_EQ(memory.pictureFor("a", {10, 10}), a);  // a is the most recent now
    memory.keep("d", d, false);
    EXPECT_EQ(memory.bytes(), 1200u);
    EXPECT_EQ(memory.pictureFor("b", {1, 1}), nullptr) << "the least recently used went";
    EXPECT_EQ(memory.pictureFor("a", {1, 1}), a);

    memory.keep("huge", picture(20), false);  // 1600 bytes: more than the bound
    EXPECT_EQ(memory.anyPictureFor("huge"), nullptr);
    EXPECT_LE(memory.bytes(), memory.maxBytes());

    struct Case {
        ui::Size fit;
        bool covered;
    };
    for (const Case& c : {Case{{10, 10}, true}, Case{{4, 8}, true}, Case{{11, 10}, false}}) {
        EXPECT_EQ(memory.pictureFor("c", c.fit) != nullptr, c.covered) << c.fit.width << "x" << c.fit.height;
    }
    memory.keep("whole", picture(5), true);  // decoded at its own size: it covers anything
    EXPECT_TRUE(memory.pictureFor("whole", {640, 320}));
    const std::size_t before = memory.bytes();
    memory.forget("whole");
    EXPECT_EQ(memory.anyPictureFor("whole"), nullptr);
    EXPECT_EQ(memory.bytes(), before - 100);
}

// A picture whose copy the disk cannot take (the file-size limit here; a
// full disk fails the same write with ENOSPC) still arrives, leaves nothing
// in the cache's folder, and shows again from memory without the network
// once its decoded copy is gone.
TEST_F(PictureCacheTest, APictureTheDiskCannotTakeStillShowsFromMemory) {
    auto cache = PictureCache::shared();
    auto bytes = net::ImageLoader::sharedLoader()->imageCache();
    const std::string url = server.urlFor("/banner.png");
    ui::ImagePtr first;
    {
        qd::test::FileSizeLimit limit(16 * 1024);
        cache->fetch(url, {640, 320}, [&](const ui::ImagePtr& picture) { first = picture; });
        waitFor([&] { return first != nullptr; });
        bytes->waitForPendingWrites();
    }
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::filesystem::is_empty(bytes->folder())) << "neither the entry nor its temporary";

    cache->memory().clear();
    ui::ImagePtr again;
    cache->fetch(url, {640, 320}, [&](const ui::ImagePtr& picture) { again = picture; });
    ASSERT_TRUE(waitFor([&] { return again != nullptr; }));
    EXPECT_EQ(again->pixelWidth(), 640);
    EXPECT_EQ(server.requestCount(), 1u) << "from memory, not the network";
}

// What waits on the queue when it is abandoned (the application quits) is
// dropped, the decode under way stops at its next row, and no completion
// runs: quitting never waits for pictures nobody will see.
// Each case of a test process has a home of its own: the shared picture
// cache reads and writes through the shared loader of the home chosen now.
TEST_F(PictureCacheTest, TheSharedCacheFollowsTheSharedLoaderOfTheHomeChosenNow) {
    auto first = netimage::PictureCache::shared();
    EXPECT_EQ(netimage::PictureCache::shared(), first);
    fnd::sandbox::setHome(home() / "other");
    EXPECT_NE(netimage::PictureCache::shared(), first);
}

TEST_F(PictureCacheTest, AnAbandonedDecoderDropsWhatWaitsAndStopsTheDecodeUnderWay) {
    auto decoder = std::make_shared<PictureDecoder>();
    int completions = 0;
    constexpr int kQueued = 6;
    auto bytes = std::make_shared<const fnd::Data>(largePng());
    for (int i = 0; i < kQueued; ++i) decoder->decode(bytes, {0, 0}, [&](const ui::ImagePtr&) { ++completions; });
    decoder->abandon();
    decoder->waitUntilIdle();
    EXPECT_LE(decoder->decodesBegun(), 1u) << "at most the one under way began";
    EXPECT_EQ(decoder->decodesFinished(), decoder->decodesBegun());
    decoder.reset();  // the queue's thread ends here
    fnd::RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_EQ(completions, 0);
}

// The bytes handed to the decoder (megabytes for a banner picture) are let
// go of on its queue once decoded: freeing them never holds the UI thread.
TEST_F(PictureCacheTest, TheDecoderLetsGoOfTheBytesOnItsQueue) {
    auto decoder = std::make_shared<PictureDecoder>();
    std::atomic<std::thread::id> freedOn{};
    fnd::SharedData bytes(new fnd::Data(largePng()), [&freedOn](const fnd::Data* data) {
        freedOn = std::this_thread::get_id();
        delete data;
    });
    ui::ImagePtr picture;
    decoder->decode(std::move(bytes), {640, 320}, [&](const ui::ImagePtr& decoded) { picture = decoded; });
    ASSERT_TRUE(waitFor([&] { return picture != nullptr; }));
    EXPECT_EQ(picture->pixelWidth(), 640);
    decoder->waitUntilIdle();
    EXPECT_NE(freedOn.load(), std::thread::id{}) << "let go of once decoded";
    EXPECT_NE(freedOn.load(), std::this_thread::get_id()) << "on the queue, not on the UI thread";
}

}  // namespace
