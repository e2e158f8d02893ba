// Pictures loaded from addresses into image views and buttons, through the
// shared picture cache (PictureCache: decoded pictures in memory, the
// loader's bytes in memory and on disk). The placeholder shows until the
// picture arrives; a picture already decoded for the view's size shows at
// once; a picture that cannot be loaded leaves the placeholder, and so does
// one whose header claims more pixels than ui::Image::kMostPixels. Pictures
// are decoded on the decoding queue, never on the UI thread, at the pixels
// the view shows (its size when the address is set; the screen's before it
// has one). Completions run on the UI thread, and nothing happens once the
// view is gone or was given another address.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace netimage {

using ImageLoadCompletion = std::function<void(const ui::ImagePtr& image)>;

// Sets the placeholder, then the picture of the URL (an empty URL keeps the placeholder).
void setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                     const ui::ImagePtr& placeholder, ImageLoadCompletion completion = nullptr);

// An image button of the loader: a placeholder image, an address, and a
// delegate told when its picture has loaded.
class URLImageButton : public ui::Button {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void imageButtonLoadedImage(URLImageButton& button) = 0;
    };

    void setPlaceholderImage(ui::ImagePtr image);
    const ui::ImagePtr& placeholderImage() const { return placeholder_; }
    // The placeholder shows only once an address is set.
    void setImageURL(std::string url);
    const std::string& imageURL() const { return url_; }
    // From the address set until its picture shows or is known not to come:
    // a screen whose picture is still on its way is not finished yet.
    bool isLoadingContent() const override;

    std::weak_ptr<Delegate> delegate;
    ImageLoadCompletion onImageLoaded;

private:
    ui::ImagePtr placeholder_;
    std::string url_;
};

}  // namespace netimage
