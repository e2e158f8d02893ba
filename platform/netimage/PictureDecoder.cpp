#include "platform/netimage/PictureDecoder.h"

namespace netimage {

std::shared_ptr<PictureDecoder> PictureDecoder::shared() {
    static auto decoder = std::make_shared<PictureDecoder>();
    return decoder;
}

PictureDecoder::PictureDecoder() : queue_("netimage.decode") {}

PictureDecoder::~PictureDecoder() {
    // The queue's blocks left return at once; the one running stops at its next row.
    stop_.request_stop();
}

void PictureDecoder::decode(fnd::SharedData data, ui::Size fitPixels, Completion completion, double scale) {
    if (abandoned()) return;
    const std::uint64_t id = ++lastId_;
    waiting_.emplace(id, std::move(completion));
    queue_.async(
        [this, weak = weak_from_this(), stop = stop_.get_token(), id, fitPixels, scale, data = std::move(data)] {
            if (stop.stop_requested()) return;
            // `this` lives while its queue runs: the queue ends first when it goes.
            ++begun_;
            ui::ImagePtr picture = data ? ui::Image::imageWithData(*data, scale, fitPixels, stop) : nullptr;
            ++finished_;
            if (stop.stop_requested()) return;
            fnd::dispatchAsyncMain(weak, [this, id, picture] { finish(id, picture); });
        });
}

void PictureDecoder::abandon() {
    stop_.request_stop();
    waiting_.clear();
}

void PictureDecoder::finish(std::uint64_t id, const ui::ImagePtr& picture) {
    auto node = waiting_.extract(id);
    if (node.empty() || abandoned()) return;
    if (node.mapped()) node.mapped()(picture);
}

}  // namespace netimage
