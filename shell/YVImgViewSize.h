// The size of the picture at an address, scaled down to a width of 300
// points (a narrower picture keeps its size; no picture gives 0 × 0).
#pragma once

#include <string>

#include "platform/ui/Geometry.h"

class YVImgViewSize {
public:
    // `getImageSizeWithURL:`: fetches the picture and waits for it (the run
    // loop goes on meanwhile, at most a minute), then gives its fitted size.
    static ui::Size getImageSizeWithURL(const std::string& url);
    // A picture's size fitted to the width.
    static ui::Size fittedSize(ui::Size size);

    static constexpr double kMaxWidth = 300;
};
