// The queue that decodes downloaded pictures ("netimage.decode"), one at a
// time, off the UI thread. Completions wait on the UI thread and run there
// with the picture (nothing for bytes that are no picture); a decode that
// is abandoned never runs its completion.
//
// At exit the queue is abandoned, not drained: what waits is dropped and
// the decode under way stops at its next row, so quitting never waits for
// pictures nobody will see.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <unordered_map>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace netimage {

class PictureDecoder : public std::enable_shared_from_this<PictureDecoder> {
public:
    using Completion = std::function<void(const ui::ImagePtr& picture)>;

    static std::shared_ptr<PictureDecoder> shared();
    PictureDecoder();
    // Abandons what is left.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Decodes the bytes at no more than covers `fitPixels`, `scale` pixels
    // a point (ui::Image::imageWithData). The bytes are shared, not copied,
    // and let go of on the queue. UI thread; nothing happens once the
    // decoder was abandoned.
    void decode(fnd::SharedData data, ui::Size fitPixels, Completion completion, double scale = 1);
    // Drops the decodes waiting, stops the one under way and refuses any more. UI thread.
    void abandon();
    bool abandoned() const { return stop_.stop_requested(); }

    // Waits until the queue has gone through what it holds (tests).
    void waitUntilIdle() {
        queue_.sync([] {});
    }

    // Decodes begun on the queue and decodes finished there (with or
    // without a picture), since the decoder was made: any thread.
    std::uint64_t decodesBegun() const { return begun_; }
    std::uint64_t decodesFinished() const { return finished_; }

private:
    void finish(std::uint64_t id, const ui::ImagePtr& picture);

    std::stop_source stop_;
    std::atomic<std::uint64_t> begun_ = 0;
    std::atomic<std::uint64_t> finished_ = 0;
    std::uint64_t lastId_ = 0;
    // Completions stay on the UI thread, so that nothing they hold is ever let go on the queue.
    std::unordered_map<std::uint64_t, Completion> waiting_;
    // Last: it ends (its thread joined) before the members above go.
    fnd::DispatchQueue queue_;
};

}  // namespace netimage
