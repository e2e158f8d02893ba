/*
 * Turns PNG and JPEG bytes into images whose pixels are premultiplied 32-bit ARGB in a shared
 * Pixels block, and encodes pixels back to PNG (through Cairo) or JPEG (through libjpeg). Every
 * decode path reads the size from the header and checks it against kMostPixels before any pixel
 * memory is allocated. Decoding can shrink a picture to a covering size and adjusts the scale to
 * match, and it can be stopped through a stop_token. Named images are looked up in the main
 * bundle, cached by name, and keep their encoded bytes until pixels() first decodes them once.
 */
#include "platform/ui/Image.h"

#include <cairo.h>
// libjpeg's header needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Format.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/PngReader.h"
#include "platform/ui/RowScaler.h"

namespace ui {

namespace {

// --- PNG through libpng (PngReader.h); encoding through Cairo

cairo_status_t writeBytes(void* closure, const unsigned char* bytes, unsigned int length) {
    // Cairo's stream callback: each chunk is appended to the Data passed as the closure, and a
    // write is never reported as failed.
    auto* out = static_cast<fnd::Data*>(closure);
    out->insert(out->end(), bytes, bytes + length);
    return CAIRO_STATUS_SUCCESS;
}

// Width and height from a PNG's IHDR chunk, which the format puts first.
std::optional<std::pair<int, int>> pngSize(const fnd::Data& data) {
    // The four bytes at offset 12 must read IHDR; width and height are big-endian words at offsets
    // 16 and 20, so fewer than 24 bytes cannot hold them.
    if (data.size() < 24 || std::memcmp(data.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    auto word = [&](std::size_t at) {
        return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 | std::uint32_t(data[at + 2]) << 8 |
               std::uint32_t(data[at + 3]);
    };
    std::uint32_t width = word(16), height = word(20);
    // Values above the int maximum would turn negative when cast.
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
    return std::make_pair(static_cast<int>(width), static_cast<int>(height));
}

bool withinBudget(long long width, long long height) {
    // The product is taken in long long so that, for example, 50000 × 50000 (2.5e9) does not
    // overflow an int; zero or negative sides always fail.
    return width > 0 && height > 0 && width * height <= Image::kMostPixels;
}

ImagePtr decodePng(const fnd::Data& data, double scale, Size fit, std::stop_token stop) {
    // Only the header is read before the budget check, so an oversized picture is rejected before
    // readPng allocates anything.
    auto size = pngSize(data);
    if (!size || !withinBudget(size->first, size->second)) return nullptr;
    auto decoded = readPng(data, fit, Image::kMostPixels, std::move(stop));
    // When readPng fails or is stopped there is no image; otherwise the scale becomes scale ×
    // decoded width / source width, e.g. 1 × 500 / 2000 = 0.25.
    if (!decoded) return nullptr;
    // A shrunk picture keeps its size in points.
    return Image::fromPixels(decoded->width, decoded->height, std::move(decoded->pixels),
                             scale * decoded->width / decoded->sourceWidth);
}

// --- JPEG through libjpeg; errors jump back instead of exiting.

struct JpegError {
    // The manager must come first: libjpeg's err pointer points at it, and onJpegError casts that
    // pointer back to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void onJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    // Jumps back to the setjmp in the calling function instead of letting libjpeg's default
    // handler exit the process.
    std::longjmp(error->jump, 1);
}

// The decoder's own reduction (1, 2, 4 or 8) that still covers the pixels
// the picture is shown at; 1 when no size is given.
unsigned reductionFor(JDIMENSION width, JDIMENSION height, Size fit) {
    if (fit.width <= 0 || fit.height <= 0) return 1;
    // Tries the largest reduction first, rounding up like the decoder does: 4000 × 3000 with fit
    // 600 × 400 gives 500 × 375 at 8, which is too small, and 1000 × 750 at 4, so 4 is chosen.
    for (unsigned denominator : {8u, 4u, 2u}) {
        if ((width + denominator - 1) / denominator >= fit.width &&
            (height + denominator - 1) / denominator >= fit.height)
            return denominator;
    }
    return 1;
}

// Reads the header only; nothing when it is no JPEG header.
std::optional<std::pair<int, int>> jpegSize(const fnd::Data& data) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    // Any libjpeg error, including data that is no JPEG, lands here with a nonzero result.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    auto size = std::make_pair(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    jpeg_destroy_decompress(&info);
    return size;
}

ImagePtr decodeJpeg(const fnd::Data& data, double scale, Size fit, std::stop_token stop) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    // Everything with a destructor exists before the jump point.
    std::vector<std::uint32_t> pixels;
    std::vector<unsigned char> row;
    std::vector<std::uint32_t> argb;
    std::optional<RowScaler> scaler;
    int width = 0, height = 0, sourceWidth = 0;
    bool stopped = false;
    // Errors raised by libjpeg after this point return here, giving no image.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // A few hundred bytes can claim 30000 × 30000: the header decides
    // before anything is allocated for the pixels.
    if (!withinBudget(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // The undecoded width is kept so the scale can be corrected after shrinking.
    sourceWidth = static_cast<int>(info.image_width);
    // The decoder's own reduction comes first (it costs nothing), the box
    // filter takes the rest of the way to the covering size.
    info.scale_num = 1;
    info.scale_denom = reductionFor(info.image_width, info.image_height, fit);
    // RGB output gives three bytes per pixel per scanline, which the packing loop below expects.
    info.out_color_space = JCS_RGB;
    // Starting the decompressor fills output_width and output_height, with the reduction already
    // applied.
    jpeg_start_decompress(&info);
    {
        auto [coverWidth, coverHeight] =
            coveringSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height), fit);
        // Neither side can exceed what the decoder outputs, so the box filter only ever shrinks.
        width = std::min(coverWidth, static_cast<int>(info.output_width));
        height = std::min(coverHeight, static_cast<int>(info.output_height));
    }
    // The scaler is used only when a further shrink is needed; otherwise rows are written straight
    // into pixels.
    if (width != static_cast<int>(info.output_width) || height != static_cast<int>(info.output_height))
        scaler.emplace(static_cast<int>(info.output_width), static_cast<int>(info.output_height), width, height);
    else pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    row.resize(static_cast<std::size_t>(info.output_width) * 3);
    argb.resize(info.output_width);
    while (info.output_scanline < info.output_height) {
        // Stopping is checked before each scanline and leaves the decoder unfinished, so only
        // destroy is called on it.
        if ((stopped = stop.stop_requested())) break;
        JSAMPROW rows[] = {row.data()};
        // The row index is read before jpeg_read_scanlines advances output_scanline.
        std::size_t y = info.output_scanline;
        jpeg_read_scanlines(&info, rows, 1);
        std::uint32_t* out = scaler ? argb.data() : pixels.data() + y * static_cast<std::size_t>(width);
        for (std::size_t x = 0; x < info.output_width; ++x) {
            // JPEG has no alpha, so every pixel is opaque, and premultiplying leaves its channels
            // unchanged.
            out[x] =
                0xFF000000u | std::uint32_t(row[x * 3]) << 16 | std::uint32_t(row[x * 3 + 1]) << 8 | row[x * 3 + 2];
        }
        if (scaler) scaler->addRow(out);
    }
    if (!stopped) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (stopped) return nullptr;
    if (scaler) pixels = scaler->take();
    // The reduced picture keeps its size in points.
    return Image::fromPixels(width, height, std::move(pixels), scale * width / sourceWidth);
}

bool isPng(const fnd::Data& data) {
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The first eight bytes must match the signature; shorter data is no PNG.
    return data.size() >= 8 && std::equal(signature, signature + 8, data.begin());
}

// Only the three leading bytes are checked; the header read decides the rest.
bool isJpeg(const fnd::Data& data) { return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF; }

std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    if (alpha == 0) return 0;
    // Rounds to nearest and caps at 255: channel 64 with alpha 128 gives (16320 + 64) / 128 = 128;
    // alpha 0 gives 0.
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

// The candidates for a resource name: "@2x" first, then the plain name;
// without an extension both ".png" and ".jpg".
std::optional<std::pair<std::filesystem::path, double>> findNamed(std::string_view name) {
    std::string base(name);
    std::vector<std::string> types;
    for (std::string_view type : {".png", ".jpg", ".jpeg"}) {
        // Only the first matching extension is stripped; a name that is only the extension is left
        // whole because its length must be greater.
        if (base.size() > type.size() && base.compare(base.size() - type.size(), type.size(), type) == 0) {
            types.push_back(std::string(type.substr(1)));
            base.resize(base.size() - type.size());
            break;
        }
    }
    // With no extension, png is tried before jpg, and jpeg is not tried.
    if (types.empty()) types = {"png", "jpg"};
    auto& bundle = fnd::Bundle::main();
    // The @2x variant is preferred within each type, but the type loop is outer, so a plain png
    // wins over an @2x jpg.
    for (const auto& type : types) {
        if (auto path = bundle.pathForResource(base + "@2x", type)) return std::make_pair(*path, 2.0);
        if (auto path = bundle.pathForResource(base, type)) return std::make_pair(*path, 1.0);
    }
    return std::nullopt;
}

// The transparent comparator lets find look up a string_view without building a string.
std::map<std::string, ImagePtr, std::less<>>& namedCache() {
    static std::map<std::string, ImagePtr, std::less<>> cache;
    return cache;
}

}  // namespace

// The pixels, or until they are first asked for, the bytes they decode from.
struct Image::Pixels {
    std::once_flag decoded;
    fnd::Data encoded;
    std::vector<std::uint32_t> values;

    // A picture that fails now, or decodes to another size than its header
    // said, is transparent rather than a hole the drawing code must check for.
    void decode(int width, int height) {
        // Images built from pixels have no encoded bytes, and neither does a Pixels block that has
        // already been decoded.
        if (encoded.empty()) return;
        // Decoded at scale 1; only the pixel values are taken from the result.
        ImagePtr image = Image::imageWithData(encoded, 1);
        if (image && image->pixelWidth_ == width && image->pixelHeight_ == height)
            values = std::move(image->pixels_->values);
        else values.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        // Swapping with an empty Data releases the encoded bytes' memory, which clear would not
        // do.
        fnd::Data().swap(encoded);
    }
};

// Negative sizes become 0 and a scale of 0 or less becomes 1; the pixel vector is padded with
// transparent zeros or truncated to width × height.
Image::Image(int width, int height, std::vector<std::uint32_t> pixels, double scale)
    : pixelWidth_(std::max(0, width)),
      pixelHeight_(std::max(0, height)),
      pixels_(std::make_shared<Pixels>()),
      scale_(scale > 0 ? scale : 1) {
    pixels_->values = std::move(pixels);
    pixels_->values.resize(static_cast<std::size_t>(pixelWidth_) * static_cast<std::size_t>(pixelHeight_));
}

// Shares the given block as it is, with no resizing; its pixels may still be encoded.
Image::Image(int width, int height, std::shared_ptr<Pixels> pixels, double scale)
    : pixelWidth_(std::max(0, width)),
      pixelHeight_(std::max(0, height)),
      pixels_(std::move(pixels)),
      scale_(scale > 0 ? scale : 1) {}

const std::vector<std::uint32_t>& Image::pixels() const {
    // The first caller decodes, concurrent callers wait for it, and later calls return at once;
    // images that share a Pixels block share its once_flag too.
    std::call_once(pixels_->decoded, [this] { pixels_->decode(pixelWidth_, pixelHeight_); });
    return pixels_->values;
}

ImagePtr Image::fromPixels(int width, int height, std::vector<std::uint32_t> pixels, double scale) {
    return std::make_shared<Image>(width, height, std::move(pixels), scale);
}

ImagePtr Image::imageWithColor(const Color& color, Size size, double scale) {
    ImageContext context(size, false, scale > 0 ? scale : 1);
    context.context().setFillColor(color);
    context.context().fillRect({{0, 0}, size});
    return context.image();
}

ImagePtr Image::imageWithData(const fnd::Data& data, double scale) {
    return imageWithData(data, scale, Size{0, 0}, {});
}

ImagePtr Image::imageWithData(const fnd::Data& data, double scale, Size fitPixels, std::stop_token stop) {
    // The format is chosen from the leading bytes, not from any name; anything else gives no
    // image.
    if (scale <= 0) scale = 1;
    if (isPng(data)) return decodePng(data, scale, fitPixels, std::move(stop));
    if (isJpeg(data)) return decodeJpeg(data, scale, fitPixels, std::move(stop));
    return nullptr;
}

std::optional<std::pair<int, int>> Image::pixelSizeOfData(const fnd::Data& data) {
    if (isPng(data)) return pngSize(data);
    if (isJpeg(data)) return jpegSize(data);
    return std::nullopt;
}

ImagePtr Image::imageWithContentsOfFile(const std::filesystem::path& path) {
    auto bytes = fnd::readFile(path);
    if (!bytes) return nullptr;
    double scale = path.stem().string().ends_with("@2x") ? 2 : path.stem().string().ends_with("@3x") ? 3 : 1;
    return imageWithData(fnd::Data(bytes->begin(), bytes->end()), scale);
}

ImagePtr Image::imageNamed(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& cache = namedCache();
    // Hits return the same shared image; missing names are not cached, so they are searched for
    // again on each call.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto found = findNamed(name);
    if (!found) return nullptr;
    auto bytes = fnd::readFile(found->first);
    if (!bytes) return nullptr;
    fnd::Data data(bytes->begin(), bytes->end());
    auto size = pixelSizeOfData(data);
    // Only the header is read here; the pixels are decoded on the first pixels() call.
    if (!size || !withinBudget(size->first, size->second)) return nullptr;
    auto pixels = std::make_shared<Pixels>();
    pixels->encoded = std::move(data);
    // The size comes from the header; if decoding later fails or gives another size, the pixels
    // become transparent instead.
    ImagePtr image(new Image(size->first, size->second, std::move(pixels), found->second));
    cache.emplace(std::string(name), image);
    return image;
}

// Drops only the cache's references; images held elsewhere stay alive.
void Image::clearNamedCache() { namedCache().clear(); }

Color Image::colorAtPixel(int x, int y) const {
    // Coordinates outside the image give clearColor.
    if (x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) return Color::clearColor();
    std::uint32_t p =
        pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelWidth_) + static_cast<std::size_t>(x)];
    // Alpha is the top byte; the colour channels are unpremultiplied against it before building
    // the colour.
    std::uint32_t a = p >> 24;
    return Color::rgb255(unpremultiply((p >> 16) & 0xFF, a), unpremultiply((p >> 8) & 0xFF, a),
                         unpremultiply(p & 0xFF, a), a / 255.0);
}

ImagePtr Image::resizableImageWithCapInsets(const EdgeInsets& insets) const {
    // The copy shares the same Pixels block, including its one-time decode; only the cap insets
    // differ.
    std::shared_ptr<Image> copy(new Image(pixelWidth_, pixelHeight_, pixels_, scale_));
    copy->capInsets_ = insets;
    return copy;
}

ImagePtr Image::stretchableImageWithLeftCapWidth(double leftCap, double topCap) const {
    // The stretching middle is the one point after the cap.
    Size s = size();
    // The middle that stretches is one point wide: a 20 × 10 image with leftCap 9 and topCap 4
    // gets right 10 and bottom 5, and a zero cap gives a zero opposite inset.
    double right = leftCap > 0 ? std::max(0.0, s.width - leftCap - 1) : 0;
    double bottom = topCap > 0 ? std::max(0.0, s.height - topCap - 1) : 0;
    return resizableImageWithCapInsets({topCap, leftCap, bottom, right});
}

ImagePtr Image::scaledToSize(Size size) const {
    // drawInRect draws into GraphicsContext::current(), which is the context this ImageContext
    // pushes while it draws.
    ImageContext context(size, false, scale_);
    drawInRect({{0, 0}, size});
    return context.image();
}

ImagePtr Image::imageInRect(const Rect& pixelRect) const {
    // A rect with negative sides is normalised and clipped to the image: {-5, 2, 20, 3} on a 10 ×
    // 10 image becomes {0, 2, 10, 3}.
    Rect cut = pixelRect.standardized().intersection({0, 0, double(pixelWidth_), double(pixelHeight_)});
    int left = static_cast<int>(std::round(cut.minX()));
    int top = static_cast<int>(std::round(cut.minY()));
    int width = static_cast<int>(std::round(cut.maxX())) - left;
    int height = static_cast<int>(std::round(cut.maxY())) - top;
    // A rect that lies wholly outside the image gives no image.
    if (width <= 0 || height <= 0) return nullptr;
    const auto& source = this->pixels();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        auto from = source.begin() + static_cast<std::ptrdiff_t>(top + row) * pixelWidth_ + left;
        std::copy(from, from + width, pixels.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    return fromPixels(width, height, std::move(pixels), scale_);
}

void Image::drawInRect(const Rect& rect) const {
    // With no current context nothing is drawn.
    if (auto* context = GraphicsContext::current()) context->drawImage(*this, rect);
}

void Image::drawAtPoint(Point point) const { drawInRect({point, size()}); }

fnd::Data Image::pngData() const {
    fnd::Data out;
    if (pixelWidth_ == 0 || pixelHeight_ == 0) return out;
    // Cairo reads the pixels in place through the surface; Cairo's PNG writer expects
    // premultiplied ARGB32, which these pixels are.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels().data()));
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, pixelWidth_, pixelHeight_, pixelWidth_ * 4);
    // A failed write returns empty Data rather than a partial PNG.
    if (cairo_surface_write_to_png_stream(surface, writeBytes, &out) != CAIRO_STATUS_SUCCESS) out.clear();
    cairo_surface_destroy(surface);
    return out;
}

fnd::Data Image::jpegData(double quality) const {
    fnd::Data out;
    if (pixelWidth_ == 0 || pixelHeight_ == 0) return out;
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<unsigned char> row;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        // On error, the buffer that jpeg_mem_dest may have allocated is freed too.
        free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(pixelWidth_);
    info.image_height = static_cast<JDIMENSION>(pixelHeight_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Quality is clamped to 0–1 and mapped to 0–100: 0.85 becomes 85.
    jpeg_set_quality(&info, static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100)), TRUE);
    jpeg_start_compress(&info, TRUE);
    const auto& source = pixels();
    row.resize(static_cast<std::size_t>(pixelWidth_) * 3);
    while (info.next_scanline < info.image_height) {
        // Premultiplied channels: transparent parts come out black.
        for (int x = 0; x < pixelWidth_; ++x) {
            std::uint32_t p =
                source[info.next_scanline * static_cast<std::size_t>(pixelWidth_) + static_cast<std::size_t>(x)];
            row[static_cast<std::size_t>(x) * 3] = static_cast<unsigned char>((p >> 16) & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<unsigned char>((p >> 8) & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>(p & 0xFF);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The encoder's output buffer is copied into Data, then freed.
    out.assign(buffer, buffer + size);
    free(buffer);
    return out;
}

std::string Image::description() const {
    return fnd::format("<Image: size {%g, %g} scale %g>", size().width, size().height, scale_);
}

}  // namespace ui
