// Pictures whose header claims another size than the bytes hold: a JPEG or
// PNG of a few hundred bytes that says it is, say, 30000 × 30000. Believed,
// such a header freezes or kills whatever decodes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

namespace qd::test {

// An 8 × 8 JPEG whose frame header claims width × height.
inline fnd::Data jpegClaiming(int width, int height) {
    fnd::Data data = ui::Image::imageWithColor(ui::Color::redColor(), {8, 8})->jpegData(0.5);
    // Segments from the start-of-image marker on: FF, marker, two length bytes.
    for (std::size_t at = 2; at + 9 < data.size();) {
        if (data[at] != 0xFF) break;
        const unsigned char marker = data[at + 1];
        if (marker >= 0xC0 && marker <= 0xC2) {
            data[at + 5] = static_cast<unsigned char>(height >> 8);
            data[at + 6] = static_cast<unsigned char>(height & 0xFF);
            data[at + 7] = static_cast<unsigned char>(width >> 8);
            data[at + 8] = static_cast<unsigned char>(width & 0xFF);
            break;
        }
        at += 2 + (std::size_t(data[at + 2]) << 8 | data[at + 3]);
    }
    return data;
}

// A 1 × 1 PNG whose header chunk claims width × height.
inline fnd::Data pngClaiming(int width, int height) {
    fnd::Data data = ui::Image::imageWithColor(ui::Color::redColor(), {1, 1})->pngData();
    for (int i = 0; i < 4; ++i) {
        data[16 + i] = static_cast<unsigned char>(static_cast<unsigned>(width) >> (24 - 8 * i));
        data[20 + i] = static_cast<unsigned char>(static_cast<unsigned>(height) >> (24 - 8 * i));
    }
    return data;
}

// A real PNG of width × height transparent pixels: zlib squeezes its rows
// of zeros into a few hundred kilobytes that decode to width × height × 4
// bytes, as a picture inside the pixel limit can.
inline fnd::Data pngOfNothing(int width, int height) {
    std::vector<std::uint32_t> zeros(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return ui::Image::fromPixels(width, height, std::move(zeros))->pngData();
}

}  // namespace qd::test
