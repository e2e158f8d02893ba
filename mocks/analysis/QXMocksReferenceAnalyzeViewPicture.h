// A picture of an analysis page (a stem part, an option, a figure of the
// analysis) in its image view: loaded through the image loader, never read
// on the UI thread, sized to the picture within the room there is.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"

class QXMocksReferenceAnalyzeViewPicture {
public:
    static constexpr double kWaitingHeight = 120;

    // Shows the placeholder, then the picture; `arrived` runs once it is there.
    static void load(const std::shared_ptr<ui::ImageView>& view, const std::string& url, std::function<void()> arrived);
    // The size the picture takes within `width` (and `maxWidth` when above 0),
    // keeping its proportions and never enlarged; a waiting box without one.
    static ui::Size fittedSize(const ui::ImagePtr& picture, double width, double maxWidth);
};
