/*
 * Builds question pictures that resize themselves when their download arrives. displaySize gives
 * the shown size, and scaled rebuilds the image so it draws at that size. button, imageView and
 * fitIntoButton each install a load handler that applies both: a button keeps its slot's centre,
 * an image view keeps its top-left origin, and an option button shrinks the picture into its
 * bounds.
 */
#include "questions/pages/YVQuestionPicture.h"

#include <algorithm>
#include <memory>

#include "core/YVAppInfo.h"
#include "platform/foundation/OwnerBound.h"

namespace {

// A rect of `size` centred on `centre`: centre (160, 60) with size 300 × 120 gives {10, 0, 300,
// 120}.
ui::Rect around(ui::Point centre, ui::Size size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

}  // namespace

ui::Size YVQuestionPicture::displaySize(const ui::ImagePtr& image) {
    return YVAppInfo::sizeForImageSize(image ? image->size() : ui::Size{});
}

ui::ImagePtr YVQuestionPicture::scaled(const ui::ImagePtr& image, ui::Size size) {
    // A missing image, an image without pixels, or a target width that is not positive passes
    // through unchanged; the `!(> 0)` form also catches NaN.
    if (!image || image->pixelWidth() <= 0 || !(size.width > 0)) return image;
    if (size == image->size()) return image;
    // Same pixels at scale = pixel width / shown width: 600 pixels shown 300 points wide draw at
    // scale 2.
    return std::make_shared<ui::Image>(image->pixelWidth(), image->pixelHeight(), image->pixels(),
                                       image->pixelWidth() / size.width);
}

std::shared_ptr<netimage::URLImageButton> YVQuestionPicture::button(const std::string& url, const ui::Rect& slot) {
    auto button = std::make_shared<netimage::URLImageButton>();
    button->setFrame(slot);
    button->setPlaceholderImage(ui::Image::imageNamed(kPlaceholder));
    button->onImageLoaded =
        fnd::bindToOwner<const ui::ImagePtr&>(button, [target = button.get()](const ui::ImagePtr& image) {
            if (!image) return;
            ui::Size size = displaySize(image);
            target->setImage(scaled(image, size), ui::ControlState::Normal);
            // Around its centre, which is the slot's: the page does not move.
            target->setFrame(around(target->frame().center(), size));
        });
    // The handler is set before the address, so a cached picture delivered inside this call is
    // resized too.
    button->setImageURL(url);
    return button;
}

std::shared_ptr<ui::ImageView> YVQuestionPicture::imageView(const std::string& url, ui::Point origin) {
    auto view = std::make_shared<ui::ImageView>(ui::Rect{origin, displaySize(nullptr)});
    netimage::setImageWithURL(
        view, url, nullptr,
        fnd::bindToOwner<const ui::ImagePtr&>(view, [target = view.get()](const ui::ImagePtr& image) {
            if (!image) return;
            ui::Size size = displaySize(image);
            target->setImage(scaled(image, size));
            target->setFrame({target->frame().origin, size});
        }));
    return view;
}

void YVQuestionPicture::fitIntoButton(netimage::URLImageButton& button) {
    button.onImageLoaded =
        fnd::bindToOwner<const ui::ImagePtr&>(&button, [target = &button](const ui::ImagePtr& image) {
            // Pictures with a zero or NaN side are skipped, so the divisions below never divide by
            // zero.
            if (!image || !(image->size().width > 0) || !(image->size().height > 0)) return;
            // Within the button's box, never larger than the picture itself.
            ui::Size box = target->bounds().size;
            ui::Size own = image->size();
            // A 100 × 50 box and a 200 × 50 picture give min(1, 0.5, 1) = 0.5, shown at 100 × 25;
            // a picture smaller than the box keeps factor 1.
            double factor = std::min({1.0, box.width / own.width, box.height / own.height});
            target->setImage(scaled(image, {own.width * factor, own.height * factor}), ui::ControlState::Normal);
        });
}
