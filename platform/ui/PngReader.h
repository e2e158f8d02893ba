// PNG decoding through libpng, a row at a time: a picture asked for at a
// smaller size is shrunk while it is read (RowScaler), so a 4096 × 4096
// picture shown in a banner never lies in memory whole. Interlaced pictures
// need every pass first and are read whole (within Image::kMostPixels).
// Pixels come out premultiplied ARGB, as Cairo's own PNG reader gives them.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"

namespace ui {

struct DecodedPixels {
    int width = 0;
    int height = 0;
    // The size in the file, before any shrinking.
    int sourceWidth = 0;
    int sourceHeight = 0;
    std::vector<std::uint32_t> pixels;
};

// Nothing for damaged bytes, a header over `mostPixels`, or once `stop` is
// requested (checked between rows).
std::optional<DecodedPixels> readPng(const fnd::Data& data, Size fitPixels, long long mostPixels,
                                     std::stop_token stop = {});

}  // namespace ui
