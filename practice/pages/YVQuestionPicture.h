// Pictures inside questions (stems, material tables, figures, analyses),
// shown so that they can be read: as wide as they are, but never wider than
// the page's picture width, keeping their proportions, and centred on the
// page. Until a picture has arrived it holds a 300 × 120 slot with the
// placeholder; a picture that cannot be loaded keeps that slot.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/netimage/URLImage.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

class YVQuestionPicture {
public:
    static constexpr double kMaxWidth = 300;
    static constexpr double kSlotHeight = 120;
    static constexpr double kCentreX = 160;
    static constexpr const char* kPlaceholder = "image_advert_default-640.png";

    // The size the picture is shown at: its own size in points, made
    // smaller to fit the width (and the height, when given); the slot's
    // size without a picture.
    static ui::Size displaySize(const ui::ImagePtr& image, double maxWidth = kMaxWidth, double maxHeight = 0);
    // The same pixels at the scale that shows them at displaySize.
    static ui::ImagePtr fitted(const ui::ImagePtr& image, double maxWidth = kMaxWidth, double maxHeight = 0);
    // Shows the pictures an option button loads within its own bounds.
    static void fitIntoButton(netimage::URLImageButton& button);

    // A picture button for a header picture at the top `y`: loads the
    // address (a cached picture at once, inside the call) and then takes the
    // picture's size around the centre line; `arrived` runs when a picture
    // that was not cached has come in, so the page can lay out again.
    static std::shared_ptr<netimage::URLImageButton> button(const std::string& url, double y,
                                                            std::function<void()> arrived);
    // An image view for an analysis picture, laid out the same way.
    static std::shared_ptr<ui::ImageView> imageView(const std::string& url, double y, std::function<void()> arrived);
};
