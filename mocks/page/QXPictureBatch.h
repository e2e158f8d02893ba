// Fetches a list of pictures through the shared image loader (its memory and
// disk cache; failed addresses are tried again rather than refused) and
// hands them back once, when every fetch has ended, in address order
// whatever order they arrive in. A picture that could not be had is
// nothing in its place. Downloaded bytes are decoded on a queue, never on
// the UI thread; the completion runs on the UI thread (bind it to its owner
// so that it does nothing once the owner is gone).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"

class QXPictureBatch {
public:
    using Completion = std::function<void(const std::vector<ui::ImagePtr>& pictures)>;

    // With no addresses nothing is called.
    static void fetch(const std::vector<std::string>& urls, Completion completion);
};
