#include "platform/netimage/URLImage.h"

#include "platform/foundation/Object.h"
#include "platform/net/ImageLoader.h"

QD_REGISTER_CLASS_AS(netimage::URLImageButton, "URLImageButton");

namespace netimage {

using ui::ControlState;
using ui::Image;
using ui::ImagePtr;
using ui::ImageView;
using ui::View;

namespace {

// Which address a view is loading now, so that a late picture of an earlier
// address is dropped.
struct LoadingURL : fnd::Object {
    std::string url;
};
const int kLoadingURLKey = 0;

void loadInto(const std::shared_ptr<View>& view, const std::string& url, std::function<void(const ImagePtr&)> apply) {
    auto marker = std::make_shared<LoadingURL>();
    marker->url = url;
    view->setAssociatedObject(&kLoadingURLKey, marker);
    std::weak_ptr<View> weak = view;
    net::ImageLoader::sharedLoader()->loadImageWithURL(
        url, 0,
        [weak, url, apply = std::move(apply)](const fnd::Data& data, const net::ErrorPtr& error, net::ImageCacheType,
                                              const std::string&) {
            auto target = weak.lock();
            if (!target) return;
            auto current = std::dynamic_pointer_cast<LoadingURL>(target->associatedObject(&kLoadingURLKey));
            if (!current || current->url != url) return;
            if (error) return;
            if (auto image = Image::imageWithData(data)) apply(image);
        });
}

}  // namespace

void setImageWithURL(const std::shared_ptr<ImageView>& view, const std::string& url, const ImagePtr& placeholder,
                     ImageLoadCompletion completion) {
    if (!view) return;
    view->setImage(placeholder);
    if (url.empty()) {
        view->setAssociatedObject(&kLoadingURLKey, nullptr);
        return;
    }
    std::weak_ptr<ImageView> weak = view;
    loadInto(view, url, [weak, completion = std::move(completion)](const ImagePtr& image) {
        auto target = weak.lock();
        if (!target) return;
        target->setImage(image);
        if (completion) completion(image);
    });
}

void URLImageButton::setPlaceholderImage(ImagePtr image) {
    placeholder_ = std::move(image);
    if (!url_.empty()) setImage(placeholder_, ControlState::Normal);
}

void URLImageButton::setImageURL(std::string url) {
    url_ = std::move(url);
    setImage(placeholder_, ControlState::Normal);
    if (url_.empty()) return;
    std::weak_ptr<URLImageButton> weak = self<URLImageButton>();
    loadInto(self<View>(), url_, [weak](const ImagePtr& image) {
        auto button = weak.lock();
        if (!button) return;
        button->setImage(image, ControlState::Normal);
        if (button->onImageLoaded) button->onImageLoaded(image);
        if (auto listener = button->delegate.lock()) listener->imageButtonLoadedImage(*button);
    });
}

}  // namespace netimage
