/*
 * Sizes and centres question pictures. displaySize works out the scale that fits a picture within
 * a maximum width, and a height when one is given. fitted rebuilds the image at the pixel scale
 * that gives it that size. button and imageView put a placeholder slot centred on x 160, load the
 * address, and resize around the centre when a picture arrives. An `inCall` flag separates a
 * picture delivered inside the load call from one that arrives later, and `arrived` runs only for
 * the later kind.
 */
#include "practice/pages/YVQuestionPicture.h"

#include <algorithm>
#include <memory>

namespace {

ui::Rect centred(ui::Size size, double y) {
    // The frame is centred on x 160; a 300-wide frame starts at x 10.
    return {YVQuestionPicture::kCentreX - size.width / 2, y, size.width, size.height};
}

}  // namespace

ui::Size YVQuestionPicture::displaySize(const ui::ImagePtr& image, double maxWidth, double maxHeight) {
    // A missing or zero-sized image gets the slot size instead of a division by zero.
    if (!image || image->size().width <= 0 || image->size().height <= 0) return {maxWidth, kSlotHeight};
    ui::Size size = image->size();
    // The factor is never above 1, so pictures are never enlarged: 600 × 400 with width 300 gives
    // 0.5, so 300 × 200; adding a height of 120 makes it 0.3, so 180 × 120.
    double factor = std::min(1.0, maxWidth / size.width);
    if (maxHeight > 0) factor = std::min(factor, maxHeight / size.height);
    return {size.width * factor, size.height * factor};
}

ui::ImagePtr YVQuestionPicture::fitted(const ui::ImagePtr& image, double maxWidth, double maxHeight) {
    // A null image or one with no pixels is passed through unchanged.
    if (!image || image->pixelWidth() <= 0) return image;
    ui::Size size = displaySize(image, maxWidth, maxHeight);
    // A picture that already fits is returned as the same object.
    if (size == image->size()) return image;
    // The pixel scale is pixel width over shown width: 600 pixels shown at 300 points gives scale
    // 2.
    return std::make_shared<ui::Image>(image->pixelWidth(), image->pixelHeight(), image->pixels(),
                                       image->pixelWidth() / size.width);
}

std::shared_ptr<netimage::URLImageButton> YVQuestionPicture::button(const std::string& url, double y,
                                                                    std::function<void()> arrived) {
    auto button = std::make_shared<netimage::URLImageButton>();
    button->setFrame(centred({kMaxWidth, kSlotHeight}, y));
    button->setPlaceholderImage(ui::Image::imageNamed(kPlaceholder));
    // The flag is shared so the callback still reads it after this function returns; it is true
    // only during setImageURL.
    auto inCall = std::make_shared<bool>(true);
    std::weak_ptr<netimage::URLImageButton> weak = button;
    button->onImageLoaded = [weak, y, inCall, arrived](const ui::ImagePtr& image) {
        auto target = weak.lock();
        // The weak pointer keeps the callback from holding the button alive; a null image leaves
        // the placeholder slot.
        if (!target || !image) return;
        ui::ImagePtr shown = fitted(image);
        target->setImage(shown, ui::ControlState::Normal);
        target->setFrame(centred(shown->size(), y));
        if (!*inCall && arrived) arrived();
    };
    button->setImageURL(url);
    *inCall = false;
    return button;
}

std::shared_ptr<ui::ImageView> YVQuestionPicture::imageView(const std::string& url, double y,
                                                            std::function<void()> arrived) {
    auto view = std::make_shared<ui::ImageView>(centred({kMaxWidth, kSlotHeight}, y));
    auto inCall = std::make_shared<bool>(true);
    std::weak_ptr<ui::ImageView> weak = view;
    netimage::setImageWithURL(view, url, nullptr, [weak, y, inCall, arrived](const ui::ImagePtr& image) {
        auto target = weak.lock();
        if (!target || !image) return;
        ui::ImagePtr shown = fitted(image);
        target->setImage(shown);
        target->setFrame(centred(shown->size(), y));
        if (!*inCall && arrived) arrived();
    });
    *inCall = false;
    return view;
}

void YVQuestionPicture::fitIntoButton(netimage::URLImageButton& button) {
    std::weak_ptr<netimage::URLImageButton> weak = button.self<netimage::URLImageButton>();
    // An option button's picture is fitted to the button's current bounds in both width and
    // height.
    button.onImageLoaded = [weak](const ui::ImagePtr& image) {
        auto target = weak.lock();
        if (!target || !image) return;
        ui::Size box = target->bounds().size;
        target->setImage(fitted(image, box.width, box.height), ui::ControlState::Normal);
    };
}
