// What a candidate sees in the picture viewer: the picture across the whole
// width in the middle of a black screen once it has grown.
#include <gtest/gtest.h>

#include "platform/net/ImageCache.h"
#include "platform/net/ImageLoader.h"
#include "platform/netimage/PictureCache.h"
#include "questions/pages/YVDianJiView.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

class YVDianJiViewRenderTest : public qd::test::RenderTest {};

TEST_F(YVDianJiViewRenderTest, TheGrownPictureSpansTheWidthOnBlack) {
    const std::string url = "http://127.0.0.1:9/bank/picture/viewer.png";
    auto picture = ui::Image::imageWithColor(ui::Color::hex(0xF5617A), {600, 200});
    net::ImageLoader::sharedLoader()->imageCache()->storeImageData(picture->pngData(), url, false);
    // Kept decoded, as the page that showed it leaves it.
    netimage::PictureCache::shared()->memory().keep(url, picture, true);
    auto viewer = YVDianJiView::showOnWindow(url, 40, {});
    ASSERT_NE(viewer, nullptr);
    advance(0.31);
    auto image = screen();
    keep(*image, "picture-viewer.png");

    const double h = window->bounds().size.height;
    const double pictureHeight = 100 * 320.0 / 300;
    const double top = (h - pictureHeight) / 2;
    EXPECT_LT(qd::test::meanBrightness(*image, {0, 0, 320, top - 2}), 0.05) << "black above";
    EXPECT_LT(qd::test::meanBrightness(*image, {0, top + pictureHeight + 2, 320, top - 4}), 0.05) << "black below";
    EXPECT_GT(qd::test::meanBrightness(*image, {2, top + 2, 316, pictureHeight - 4}), 0.5) << "the picture";
}

}  // namespace
