/*
 * Loads pictures into image views through the network image loader, showing a placeholder first,
 * and works out the size each picture takes. Row cells call load in setRow and fittedSize during
 * layout.
 */
#include "mocks/analysis/QXMocksReferenceAnalyzeViewPicture.h"

#include <algorithm>

#include "platform/netimage/URLImage.h"

namespace {

constexpr const char* kPlaceholder = "default_image";

}  // namespace

void QXMocksReferenceAnalyzeViewPicture::load(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                                              std::function<void()> arrived) {
    netimage::setImageWithURL(view, url, ui::Image::imageNamed(kPlaceholder),
                              [arrived = std::move(arrived)](const ui::ImagePtr& picture) {
                                  // arrived runs only when a picture came back; a failed load
                                  // leaves the placeholder and calls nothing.
                                  if (picture && arrived) arrived();
                              });
}

ui::Size QXMocksReferenceAnalyzeViewPicture::fittedSize(const ui::ImagePtr& picture, double width, double maxWidth) {
    double room = maxWidth > 0 ? std::min(width, maxWidth) : width;
    // A missing image or one with zero size gets all the room at kWaitingHeight, which also avoids
    // dividing by zero below.
    if (!picture || picture->size().width <= 0 || picture->size().height <= 0) return {room, kWaitingHeight};
    const ui::Size size = picture->size();
    const double shown = std::min(size.width, room);
    // A 200 × 100 picture in 345 points of room stays 200 × 100, since it is never enlarged. A 690
    // × 300 picture becomes 345 × 150.
    return {shown, shown * size.height / size.width};
}
