// Immutable bitmap images: decoded from PNG or JPEG bytes or files, found by
// name among the application's resources, made by drawing into an image
// context, scaled, and encoded back to PNG or JPEG.
//
// Pixels are 32-bit premultiplied ARGB in native byte order (what Cairo
// draws with), `scale` pixels per point: a "@2x" resource has scale 2, so its
// size in points is half its pixel size.
//
// A resource found by name is decoded when its pixels are first asked for
// (drawn, read or encoded), not when it is found: a scene names many more
// pictures than its first frame shows. Its size comes from the file's
// header at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {

class Image;
using ImagePtr = std::shared_ptr<Image>;

class Image : public fnd::Object {
public:
    // `imageNamed:` — a resource by name, with or without ".png" (also
    // ".jpg"), preferring the "@2x" variant; names may be Chinese. Cached by
    // name. Nothing when there is no such resource or its header is no PNG
    // or JPEG header within kMostPixels; a resource whose pixels then fail
    // to decode shows as transparent.
    static ImagePtr imageNamed(std::string_view name);
    // Forgets the cache of imageNamed (tests change the resources folder).
    static void clearNamedCache();
    // The most pixels a picture may have: a header claiming more (a few
    // hundred bytes can claim 30000 × 30000) is refused before anything is
    // decoded, as a picture that does not decode.
    static constexpr long long kMostPixels = 4096LL * 4096LL;

    // `imageWithData:` — PNG or JPEG bytes (told apart by their signature);
    // nothing for other bytes, damaged ones, or more pixels than kMostPixels.
    static ImagePtr imageWithData(const fnd::Data& data, double scale = 1);
    // The same, shrunk (aspect kept) to the smallest size that still covers
    // `fitPixels` in both directions, never enlarged; the scale shrinks by
    // the same factor, so the size in points stays. The picture is shrunk
    // while it is read (JPEG: the decoder's 1/2, 1/4 or 1/8 steps first), so
    // a large one never lies in memory whole. A zero size decodes in full.
    // A stop requested ends the decoding between rows, with nothing.
    // Safe on any thread.
    static ImagePtr imageWithData(const fnd::Data& data, double scale, Size fitPixels, std::stop_token stop = {});
    // Width and height in pixels from the header alone; nothing when the
    // bytes are no PNG or JPEG header.
    static std::optional<std::pair<int, int>> pixelSizeOfData(const fnd::Data& data);
    static ImagePtr imageWithContentsOfFile(const std::filesystem::path& path);
    // An image of the pixels given (premultiplied ARGB, width × height).
    static ImagePtr fromPixels(int width, int height, std::vector<std::uint32_t> pixels, double scale = 1);
    // A plain image of one colour.
    static ImagePtr imageWithColor(const Color& color, Size size, double scale = 1);

    Image(int width, int height, std::vector<std::uint32_t> pixels, double scale);

    // In points.
    Size size() const { return {pixelWidth_ / scale_, pixelHeight_ / scale_}; }
    double scale() const { return scale_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // Decoded on the first call (safe from any thread).
    const std::vector<std::uint32_t>& pixels() const;
    // The colour of one pixel (un-premultiplied).
    Color colorAtPixel(int x, int y) const;

    // Stretchable images: the caps stay, the middle stretches (drawn by the renderer).
    const EdgeInsets& capInsets() const { return capInsets_; }
    ImagePtr resizableImageWithCapInsets(const EdgeInsets& insets) const;
    ImagePtr stretchableImageWithLeftCapWidth(double leftCap, double topCap) const;

    // A copy drawn into the given size (points) at this image's scale.
    ImagePtr scaledToSize(Size size) const;
    // The pixels inside `pixelRect` (pixel coordinates, cut to the image) at
    // this image's scale; nothing when nothing of the image is inside.
    ImagePtr imageInRect(const Rect& pixelRect) const;
    // Draws into the current graphics context.
    void drawInRect(const Rect& rect) const;
    void drawAtPoint(Point point) const;

    // `UIImagePNGRepresentation` / `UIImageJPEGRepresentation` (quality 0…1).
    fnd::Data pngData() const;
    fnd::Data jpegData(double quality) const;

    std::string description() const override;

private:
    struct Pixels;
    Image(int width, int height, std::shared_ptr<Pixels> pixels, double scale);

    int pixelWidth_;
    int pixelHeight_;
    // Shared by the resizable copies of one picture.
    std::shared_ptr<Pixels> pixels_;
    double scale_;
    EdgeInsets capInsets_;
};

}  // namespace ui
