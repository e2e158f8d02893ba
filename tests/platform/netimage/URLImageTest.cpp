/*
 * Tests for netimage::setImageWithURL and URLImageButton against a loopback HTTP server. In these
 * tests a placeholder shows at once and the downloaded picture replaces it, and a second request
 * for the same address is answered from the loader's cache inside the call. Each test starts a
 * request, then turns the main run loop with waitFor or runFor until a completion, the server's
 * request count or the cache shows the outcome. An empty address, a failed load, a picture bomb
 * and a view that went away are each expected to leave the placeholder or nothing at all.
 */
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/netimage/URLImage.h"
#include "tests/support/PictureBomb.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

namespace {

class URLImageTest : public qd::test::PlatformTest {
protected:
    // The served picture is 4 × 3 and the placeholder 1 × 1, so a pixelWidth of 4 tells the
    // downloaded picture apart from the placeholder.
    void SetUp() override {
        PlatformTest::SetUp();
        auto picture = ui::Image::imageWithColor(ui::Color::redColor(), {4, 3});
        fnd::Data png = picture->pngData();
        server.setReply("/pic.png", {200, "image/png", std::string(png.begin(), png.end()), {}, 0});
        server.setReply("/missing.png", {404, "text/plain", "no", {}, 0});
        placeholder = ui::Image::imageWithColor(ui::Color::blueColor(), {1, 1});
    }
    // Results reach the tests only while the main loop is turned, so every wait goes through here
    // and gives up after 10 seconds, returning false.
    bool waitFor(const std::function<bool()>& condition) { return fnd::RunLoop::main().runUntil(condition, 10); }

    qd::test::LoopbackHttpServer server;
    ui::ImagePtr placeholder;
};

TEST_F(URLImageTest, ThePlaceholderShowsUntilThePictureArrivesThenTheCacheAnswersAtOnce) {
    auto view = std::make_shared<ui::ImageView>();
    ui::ImagePtr loaded;
    netimage::setImageWithURL(view, server.urlFor("/pic.png"), placeholder,
                              [&](const ui::ImagePtr& image) { loaded = image; });
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(waitFor([&] { return loaded != nullptr; }));
    EXPECT_EQ(view->image()->pixelWidth(), 4);

    auto second = std::make_shared<ui::ImageView>();
    netimage::setImageWithURL(second, server.urlFor("/pic.png"), placeholder);
    EXPECT_EQ(second->image()->pixelWidth(), 4) << "answered from the cache inside the call";
    // One request for two views: the second view never reached the network.
    EXPECT_EQ(server.requestCount(), 1u);
}

// A reused row's view given no address while the previous row's picture is
// still on its way must not get that picture when it lands.
TEST_F(URLImageTest, AnEmptyAddressDropsTheDownloadStillOnItsWay) {
    auto view = std::make_shared<ui::ImageView>();
    netimage::setImageWithURL(view, server.urlFor("/pic.png"), placeholder);
    netimage::setImageWithURL(view, "", placeholder);
    // A request count of 1 shows the download had started before the empty address; the
    // half-second run gives its reply time to land and be dropped.
    ASSERT_TRUE(waitFor([&] { return server.requestCount() == 1; }));
    fnd::RunLoop::main().runFor(0.5);
    EXPECT_EQ(view->image(), placeholder);
}

TEST_F(URLImageTest, AFailedLoadOrAnEmptyAddressKeepsThePlaceholder) {
    auto view = std::make_shared<ui::ImageView>();
    netimage::setImageWithURL(view, server.urlFor("/missing.png"), placeholder);
    // The result is ignored on purpose; the run after it lets a late answer to the 404 reach the
    // view before the check.
    waitFor([&] { return server.requestCount() == 1; });
    fnd::RunLoop::main().runFor(0.3);
    EXPECT_EQ(view->image(), placeholder);
    netimage::setImageWithURL(view, "", placeholder);
    EXPECT_EQ(view->image(), placeholder);
}

TEST_F(URLImageTest, ALatePictureForAnEarlierAddressIsDropped) {
    auto png = ui::Image::imageWithColor(ui::Color::greenColor(), {2, 2})->pngData();
    // The 0.3 in this reply is outlasted by the 0.6-second run below, so the late picture has
    // landed before the view is checked.
    server.setReply("/slow.png", {200, "image/png", std::string(png.begin(), png.end()), {}, 0.3});
    auto view = std::make_shared<ui::ImageView>();
    netimage::setImageWithURL(view, server.urlFor("/slow.png"), placeholder);
    netimage::setImageWithURL(view, "", placeholder);
    fnd::RunLoop::main().runFor(0.6);
    EXPECT_EQ(view->image(), placeholder);
}

// A downloaded picture whose header claims 30000 × 30000 (which once ended
// the process) or 8000 × 8000 (which froze it for seconds) stays the
// placeholder, from the download and from the cache alike.
TEST_F(URLImageTest, APictureBombKeepsThePlaceholder) {
    // Both claimed sizes go through the same checks, once from the download and once from the
    // cache.
    for (auto [width, height] : {std::pair{30000, 30000}, std::pair{8000, 8000}}) {
        const std::string path = "/bomb-" + std::to_string(width) + ".jpg";
        fnd::Data bomb = qd::test::jpegClaiming(width, height);
        server.setReply(path, {200, "image/jpeg", std::string(bomb.begin(), bomb.end()), {}, 0});
        auto view = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 300, 120});
        bool completed = false;
        netimage::setImageWithURL(view, server.urlFor(path), placeholder,
                                  [&](const ui::ImagePtr&) { completed = true; });
        // The loader caches a download and answers its waiters in one turn.
        ASSERT_TRUE(waitFor(
            [&] { return net::ImageLoader::sharedLoader()->cachedDataForURL(server.urlFor(path)) != nullptr; }));
        // Once the bytes are cached the waiters have been answered, so the placeholder here means
        // the bomb was refused, not that it is still coming.
        EXPECT_EQ(view->image(), placeholder) << width;
        // The completion must not run at all for a refused picture, not even with nothing.
        EXPECT_FALSE(completed) << width;

        // A fresh view for the same address is served from the cached bytes, and the check right
        // after the call shows they are refused again without waiting.
        auto again = std::make_shared<ui::ImageView>();
        netimage::setImageWithURL(again, server.urlFor(path), placeholder,
                                  [&](const ui::ImagePtr&) { completed = true; });
        EXPECT_EQ(again->image(), placeholder) << "from the cache, " << width;
        EXPECT_FALSE(completed);
    }
}

// A downloaded picture is decoded after the download's turn (off the UI
// thread) and no larger than the view shows it: 320 × 240 pixels into a
// 20 × 15-point view on a two-pixel-per-point screen decode as 40 × 30.
TEST_F(URLImageTest, ADownloadedPictureIsDecodedAtTheSizeItIsShown) {
    fnd::Data jpeg = ui::Image::imageWithColor(ui::Color::redColor(), {320, 240})->jpegData(0.8);
    server.setReply("/large.jpg", {200, "image/jpeg", std::string(jpeg.begin(), jpeg.end()), {}, 0});
    auto view = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 20, 15});
    ui::ImagePtr loaded;
    netimage::setImageWithURL(view, server.urlFor("/large.jpg"), placeholder,
                              [&](const ui::ImagePtr& image) { loaded = image; });
    ASSERT_TRUE(waitFor([&] { return loaded != nullptr; }));
    EXPECT_EQ(view->image(), loaded);
    EXPECT_EQ(loaded->pixelWidth(), 40);
    EXPECT_EQ(loaded->pixelHeight(), 30);
    EXPECT_DOUBLE_EQ(loaded->size().width, 320) << "its size in points stays";
}

// Counts imageButtonLoadedImage calls; the test waits for the first one.
class Listener : public netimage::URLImageButton::Delegate {
public:
    int loads = 0;
    void imageButtonLoadedImage(netimage::URLImageButton&) override { ++loads; }
};

TEST_F(URLImageTest, AnImageButtonTellsItsDelegateWhenThePictureHasLoaded) {
    auto button = std::make_shared<netimage::URLImageButton>();
    auto listener = std::make_shared<Listener>();
    button->delegate = listener;
    button->setPlaceholderImage(placeholder);
    EXPECT_EQ(button->imageForState(ui::ControlState::Normal), nullptr) << "no placeholder before an address";
    button->setImageURL(server.urlFor("/pic.png"));
    EXPECT_EQ(button->imageForState(ui::ControlState::Normal), placeholder);
    // The delegate is told only after the picture is set, so the check that follows sees the
    // 4-pixel-wide picture.
    ASSERT_TRUE(waitFor([&] { return listener->loads == 1; }));
    EXPECT_EQ(button->imageForState(ui::ControlState::Normal)->pixelWidth(), 4);
}

// A screen is not finished while a button's picture is on its way: from
// the address until the picture shows (downloaded, then decoded off the UI
// thread) or is known not to come. An address taken away leaves nothing on
// its way.
TEST_F(URLImageTest, AnImageButtonIsLoadingUntilItsPictureShowsOrIsKnownNotToCome) {
    struct Case {
        const char* path;
        bool shows;
    };
    // The second /pic.png case comes after the first has filled the loader's cache, so loading
    // must also end for a picture that needs no download.
    for (auto [path, shows] : {Case{"/pic.png", true}, Case{"/missing.png", false}, Case{"/pic.png", true}}) {
        auto button = std::make_shared<netimage::URLImageButton>();
        button->setPlaceholderImage(placeholder);
        EXPECT_FALSE(button->isLoadingContent()) << "no address yet";
        button->setImageURL(server.urlFor(path));
        ASSERT_TRUE(waitFor([&] { return !button->isLoadingContent(); })) << path;
        EXPECT_EQ(button->imageForState(ui::ControlState::Normal) != placeholder, shows) << path;
    }

    auto png = ui::Image::imageWithColor(ui::Color::greenColor(), {2, 2})->pngData();
    server.setReply("/slow.png", {200, "image/png", std::string(png.begin(), png.end()), {}, 0.3});
    auto button = std::make_shared<netimage::URLImageButton>();
    button->setImageURL(server.urlFor("/slow.png"));
    // Loading begins with setImageURL itself, before any reply.
    EXPECT_TRUE(button->isLoadingContent());
    button->setImageURL("");
    // Taking the address away ends loading inside the call; the activity count falling to zero
    // shows the slow transfer was not left running.
    EXPECT_FALSE(button->isLoadingContent());
    EXPECT_TRUE(waitFor([] { return net::NetworkActivityIndicator::shared().activityCount() == 0; }));
}

TEST_F(URLImageTest, AViewThatWentAwayIsLeftAlone) {
    auto view = std::make_shared<ui::ImageView>();
    netimage::setImageWithURL(view, server.urlFor("/pic.png"), placeholder);
    // The view is released while its download is under way; the reply that lands during the later
    // run must find nothing to update and leave the process running.
    view.reset();
    EXPECT_TRUE(waitFor([&] { return server.requestCount() == 1; }));
    fnd::RunLoop::main().runFor(0.2);
}

}  // namespace
