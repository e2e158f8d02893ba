// Pictures inside questions (stems, material tables, figures, analyses),
// at the size YVAppInfo gives a question picture: within a 300 × 120 box,
// proportions kept. A header picture stands in a slot 120 points high that
// the page keeps whatever arrives: the placeholder fills the slot until the
// picture comes, which then takes its size around the slot's centre, so
// nothing on the page moves. An analysis picture stands at its place in the
// analysis with the box's size until it arrives, then takes its own size,
// and what its stack places below it moves.
#pragma once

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

    // The size the picture is shown at (`sizeWithImage:`); the box without one.
    static ui::Size displaySize(const ui::ImagePtr& image);
    // The same pixels at the scale that shows them at `size`.
    static ui::ImagePtr scaled(const ui::ImagePtr& image, ui::Size size);
    // Shows the pictures an option button loads within its own bounds.
    static void fitIntoButton(netimage::URLImageButton& button);

    // A header picture button in `slot`: loads the address (a cached
    // picture at once, inside the call) and then takes the picture's size
    // around the slot's centre.
    static std::shared_ptr<netimage::URLImageButton> button(const std::string& url, const ui::Rect& slot);
    // An analysis picture with its top left at `origin`, the box's size
    // until it arrives; then its own size, which lays out its stack again.
    static std::shared_ptr<ui::ImageView> imageView(const std::string& url, ui::Point origin);
};
