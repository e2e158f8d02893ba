#include "platform/netimage/URLImage.h"

#include <cmath>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/Screen.h"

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

// A picture from the caches this small decodes inside the call (it shows at
// once, as a cached picture should); anything larger, and every picture just
// downloaded, decodes on the decoding queue so the UI thread never waits.
constexpr long long kInlinePixels = 512LL * 512LL;

fnd::DispatchQueue& decodingQueue() {
    static fnd::DispatchQueue queue("netimage.decode");
    return queue;
}

bool stillLoading(const View& view, const std::string& url) {
    auto current = std::dynamic_pointer_cast<LoadingURL>(view.associatedObject(&kLoadingURLKey));
    return current && current->url == url;
}

// The view's size in pixels of the screen; zero before it has a size.
ui::Size shownPixels(const View& view) {
    double scale = ui::Screen::mainScreen().scale();
    ui::Size size = view.bounds().size;
    return {std::ceil(size.width * scale), std::ceil(size.height * scale)};
}

void loadInto(const std::shared_ptr<View>& view, const std::string& url, std::function<void(const ImagePtr&)> apply) {
    auto marker = std::make_shared<LoadingURL>();
    marker->url = url;
    view->setAssociatedObject(&kLoadingURLKey, marker);
    std::weak_ptr<View> weak = view;
    const ui::Size fit = shownPixels(*view);
    net::ImageLoader::sharedLoader()->loadImageWithURL(
        url, 0,
        fnd::bindToOwner<const fnd::Data&, const net::ErrorPtr&, net::ImageCacheType, const std::string&>(
            view,
            [weak, target = view.get(), url, fit, apply = std::move(apply)](
                const fnd::Data& data, const net::ErrorPtr& error, net::ImageCacheType cacheType, const std::string&) {
                if (!stillLoading(*target, url) || error) return;
                // Bytes that are no picture, or more of one than any screen shows, stay the placeholder.
                auto size = Image::pixelSizeOfData(data);
                if (!size) return;
                if (1LL * size->first * size->second > Image::kMostPixels) {
                    fnd::logWarning("picture refused: its header claims %d x %d pixels", size->first, size->second);
                    return;
                }
                if (cacheType != net::ImageCacheType::None && 1LL * size->first * size->second <= kInlinePixels) {
                    if (auto image = Image::imageWithData(data, 1, fit)) apply(image);
                    return;
                }
                // The block goes back to the UI thread even without a picture:
                // whatever `apply` holds is let go there, never on the queue.
                decodingQueue().async([weak, target, url, fit, apply, data]() mutable {
                    ImagePtr image = Image::imageWithData(data, 1, fit);
                    // Bound to the view: `target` is only touched while it lives.
                    fnd::dispatchAsyncMain(weak, [target, url, apply = std::move(apply), image] {
                        if (image && stillLoading(*target, url)) apply(image);
                    });
                });
            }));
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
    loadInto(view, url,
             fnd::bindToOwner<const ImagePtr&>(
                 view, [target = view.get(), completion = std::move(completion)](const ImagePtr& image) {
                     target->setImage(image);
                     if (completion) completion(image);
                 }));
}

void URLImageButton::setPlaceholderImage(ImagePtr image) {
    placeholder_ = std::move(image);
    if (!url_.empty()) setImage(placeholder_, ControlState::Normal);
}

void URLImageButton::setImageURL(std::string url) {
    url_ = std::move(url);
    setImage(placeholder_, ControlState::Normal);
    if (url_.empty()) return;
    loadInto(self<View>(), url_, fnd::bindToOwner<const ImagePtr&>(this, [this](const ImagePtr& image) {
                 setImage(image, ControlState::Normal);
                 if (onImageLoaded) onImageLoaded(image);
                 if (auto listener = delegate.lock()) listener->imageButtonLoadedImage(*this);
             }));
}

}  // namespace netimage
