// An item of a tab bar: title, images, tag (the tab shell tells tabs apart by
// it) and a badge.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

namespace ui {

class Image;

class TabBarItem : public fnd::Object {
public:
    TabBarItem() = default;
    // `initWithTitle:image:tag:`.
    TabBarItem(std::string title, std::shared_ptr<Image> image, long tag)
        : title(std::move(title)), image(std::move(image)), tag(tag) {}

    std::string title;
    std::shared_ptr<Image> image;
    std::shared_ptr<Image> selectedImage;
    long tag = 0;
    std::string badgeValue;
    bool enabled = true;
};

}  // namespace ui
