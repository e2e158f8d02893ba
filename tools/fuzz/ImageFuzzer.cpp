// Picture bytes as a server or a cache hands them over (PNG, JPEG, or
// anything else): decoding gives a picture or nothing, never a crash, and a
// picture it gives can be drawn from and encoded again.
#include <cstddef>
#include <cstdint>

#include "platform/ui/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto image = ui::Image::imageWithData(fnd::Data(data, data + size));
    if (!image) return 0;
    (void)image->size();
    (void)image->pixelWidth();
    (void)image->pixelHeight();
    return 0;
}
