#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/netimage/URLImage.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

namespace {

class URLImageTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        auto picture = ui::Image::imageWithColor(ui::Color::redColor(), {4, 3});
        fnd::Data png = picture->pngData();
        server.setReply("/pic.png", {200, "image/png", std::string(png.begin(), png.end()), {}, 0});
        server.setReply("/missing.png", {404, "text/plain", "no", {}, 0});
        placeholder = ui::Image::imageWithColor(ui::Color::blueColor(), {1, 1});
    }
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
    EXPECT_EQ(server.requestCount(), 1u);
}

// A reused row's view given no address while the previous row's picture is
// still on its way must not get that picture when it lands.
TEST_F(URLImageTest, AnEmptyAddressDropsTheDownloadStillOnItsWay) {
    auto view = std::make_shared<ui::ImageView>();
    netimage::setImageWithURL(view, server.urlFor("/pic.png"), placeholder);
    netimage::setImageWithURL(view, "", placeholder);
    ASSERT_TRUE(waitFor([&] { return server.requestCount() == 1; }));
    fnd::RunLoop::main().runUntil([] { return false; }, 0.5);
    EXPECT_EQ(view->image(), placeholder);
}

TEST_F(URLImageTest, AFailedLoadOrAnEmptyAddressKeepsThePlaceholder) {
    auto view = std::make_shared<ui::ImageView>();
    netimage::setImageWithURL(view, server.urlFor("/missing.png"), placeholder);
    waitFor([&] { return server.requestCount() == 1; });
    fnd::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_EQ(view->image(), placeholder);
    netimage::setImageWithURL(view, "", placeholder);
    EXPECT_EQ(view->image(), placeholder);
}

TEST_F(URLImageTest, ALatePictureForAnEarlierAddressIsDropped) {
    auto png = ui::Image::imageWithColor(ui::Color::greenColor(), {2, 2})->pngData();
    server.setReply("/slow.png", {200, "image/png", std::string(png.begin(), png.end()), {}, 0.3});
    auto view = std::make_shared<ui::ImageView>();
    netimage::setImageWithURL(view, server.urlFor("/slow.png"), placeholder);
    netimage::setImageWithURL(view, "", placeholder);
    fnd::RunLoop::main().runUntil([] { return false; }, 0.6);
    EXPECT_EQ(view->image(), placeholder);
}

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
    ASSERT_TRUE(waitFor([&] { return listener->loads == 1; }));
    EXPECT_EQ(button->imageForState(ui::ControlState::Normal)->pixelWidth(), 4);
}

TEST_F(URLImageTest, AViewThatWentAwayIsLeftAlone) {
    auto view = std::make_shared<ui::ImageView>();
    netimage::setImageWithURL(view, server.urlFor("/pic.png"), placeholder);
    view.reset();
    EXPECT_TRUE(waitFor([&] { return server.requestCount() == 1; }));
    fnd::RunLoop::main().runUntil([] { return false; }, 0.2);
}

}  // namespace
