/*
 * Fetches a picture and blocks the caller by running the main run loop until the transfer ends or
 * the timeout passes. Only the picture header's pixel size is read, and that size is then scaled
 * to the maximum width. The shared Fetch record lets the success and failure blocks report
 * completion to the waiting loop. It stays alive for blocks that finish after the wait has
 * returned.
 */
#include "shell/YVImgViewSize.h"

#include <memory>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/net/SessionManager.h"
#include "platform/ui/Image.h"

namespace {

constexpr double kFetchTimeout = 60;

// Shared with the transfer's blocks, which may end after the wait gave up.
struct Fetch {
    bool done = false;
    std::optional<fnd::Data> bytes;
};

}  // namespace

ui::Size YVImgViewSize::fittedSize(ui::Size size) {
    if (size.width <= kMaxWidth) return size;
    // The height keeps the aspect ratio: 600 × 400 becomes 300 × 200.
    return {kMaxWidth, size.height * kMaxWidth / size.width};
}

ui::Size YVImgViewSize::getImageSizeWithURL(const std::string& url) {
    auto session = std::make_shared<net::SessionManager>();
    session->responseSerializer = std::make_shared<net::HTTPResponseSerializer>();
    auto fetch = std::make_shared<Fetch>();
    session->GET(
        url, {},
        [fetch](const net::DataTaskPtr&, const fnd::Value& reply) {
            // A reply that is not data leaves the bytes empty, which later gives 0 × 0.
            if (reply.isData()) fetch->bytes = reply.data();
            fetch->done = true;
        },
        [fetch](const net::DataTaskPtr&, const net::ErrorPtr&) { fetch->done = true; });
    // This returns as soon as either block sets done, or after kFetchTimeout seconds.
    fnd::RunLoop::main().runUntil([fetch] { return fetch->done; }, kFetchTimeout);
    // This stops a transfer that is still running when the wait gave up.
    session->invalidateAndCancel();
    // The size is in the picture's header: nothing is decoded on the UI thread.
    auto pixels = fetch->bytes ? ui::Image::pixelSizeOfData(*fetch->bytes) : std::nullopt;
    // The product is computed in 64 bits so that a large width times height cannot overflow. An
    // unreadable header or too many pixels gives 0 × 0.
    if (!pixels || 1LL * pixels->first * pixels->second > ui::Image::kMostPixels) return {0, 0};
    return fittedSize({static_cast<double>(pixels->first), static_cast<double>(pixels->second)});
}
