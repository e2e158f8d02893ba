/*
 * Loads pictures from addresses into image views and URLImageButtons through PictureCache. Each
 * load stores a LoadingURL marker on the view under kLoadingURLKey before fetching. The fetch's
 * callback is bound to the view; it compares the marker's address with its own and drops the
 * answer unless they match, so a later address or an empty one makes an earlier load's answer do
 * nothing. The marker's answered flag is what isLoadingContent reads.
 */
#include "platform/netimage/URLImage.h"

#include "platform/foundation/Object.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/netimage/PictureCache.h"

QD_REGISTER_CLASS_AS(netimage::URLImageButton, "URLImageButton");

namespace netimage {

using ui::ControlState;
using ui::ImagePtr;
using ui::ImageView;
using ui::View;

namespace {

// Which address a view is loading now, so that a late picture of an earlier
// address is dropped, and whether its answer (a picture or none) has come.
struct LoadingURL : fnd::Object {
    std::string url;
    bool answered = false;
};
// Only its address is used, as a key unique to this file; its value plays no part.
const int kLoadingURLKey = 0;

std::shared_ptr<LoadingURL> loadingURLOf(const View& view) {
    return std::dynamic_pointer_cast<LoadingURL>(view.associatedObject(&kLoadingURLKey));
}

void loadInto(const std::shared_ptr<View>& view, const std::string& url, std::function<void(const ImagePtr&)> apply) {
    auto marker = std::make_shared<LoadingURL>();
    marker->url = url;
    // Set before fetching, so an answer that comes at once already finds this marker.
    view->setAssociatedObject(&kLoadingURLKey, marker);
    // Bound to the view: `target` is only touched while it lives.
    PictureCache::shared()->fetch(
        url, PictureCache::pixelsToShow(view->bounds().size),
        fnd::bindToOwner<const ImagePtr&>(view,
                                          [target = view.get(), url, apply = std::move(apply)](const ImagePtr& image) {
                                              auto current = loadingURLOf(*target);
                                              // Compared by address, not by marker: two loads of
                                              // the same address both pass.
                                              if (!current || current->url != url) return;
                                              // Set even when no picture came, so the view stops
                                              // counting as loading while the placeholder stays.
                                              current->answered = true;
                                              if (image) apply(image);
                                          }));
}

}  // namespace

void setImageWithURL(const std::shared_ptr<ImageView>& view, const std::string& url, const ImagePtr& placeholder,
                     ImageLoadCompletion completion) {
    if (!view) return;
    view->setImage(placeholder);
    if (url.empty()) {
        // With the marker removed, a pending answer finds none and is dropped.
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

bool URLImageButton::isLoadingContent() const {
    auto current = loadingURLOf(*this);
    // No marker, because no address or an empty one was set, means not loading.
    return current && !current->answered;
}

void URLImageButton::setPlaceholderImage(ImagePtr image) {
    placeholder_ = std::move(image);
    // Without an address the button's current image is left alone.
    if (!url_.empty()) setImage(placeholder_, ControlState::Normal);
}

void URLImageButton::setImageURL(std::string url) {
    url_ = std::move(url);
    setImage(placeholder_, ControlState::Normal);
    if (url_.empty()) {
        setAssociatedObject(&kLoadingURLKey, nullptr);
        return;
    }
    // self<View>() gives the shared pointer that loadInto binds the fetch to; the completion is
    // bound again to the button itself.
    loadInto(self<View>(), url_, fnd::bindToOwner<const ImagePtr&>(this, [this](const ImagePtr& image) {
                 setImage(image, ControlState::Normal);
                 if (onImageLoaded) onImageLoaded(image);
                 // The delegate is held weakly and told only while it lives, after onImageLoaded.
                 if (auto listener = delegate.lock()) listener->imageButtonLoadedImage(*this);
             }));
}

}  // namespace netimage
