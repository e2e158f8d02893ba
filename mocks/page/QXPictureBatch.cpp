#include "mocks/page/QXPictureBatch.h"

#include "platform/net/ImageLoader.h"
#include "platform/netimage/PictureDecoder.h"
#include "platform/ui/Screen.h"

namespace {

// What one batch collects until its last fetch ends (UI thread only).
struct Collected {
    std::vector<ui::ImagePtr> pictures;
    std::size_t pending = 0;
    QXPictureBatch::Completion completion;

    void put(std::size_t slot, ui::ImagePtr picture) {
        pictures[slot] = std::move(picture);
        if (--pending == 0 && completion) {
            auto done = std::move(completion);
            done(pictures);
        }
    }
};

}  // namespace

void QXPictureBatch::fetch(const std::vector<std::string>& urls, Completion completion) {
    if (urls.empty()) return;
    auto collected = std::make_shared<Collected>();
    collected->pictures.resize(urls.size());
    collected->pending = urls.size();
    collected->completion = std::move(completion);
    for (std::size_t slot = 0; slot < urls.size(); ++slot) {
        net::ImageLoader::sharedLoader()->loadImageWithURL(
            urls[slot], net::imageoptions::RetryFailed,
            [collected, slot](const fnd::SharedData& data, const net::ErrorPtr& error, net::ImageCacheType,
                              const std::string&) {
                auto size = error || !data ? std::nullopt : ui::Image::pixelSizeOfData(*data);
                if (!size || 1LL * size->first * size->second > ui::Image::kMostPixels) {
                    collected->put(slot, nullptr);
                    return;
                }
                // At the screen's scale: a picture's pixels are shown one for one,
                // sharp. On the pictures' decoding queue, which is abandoned at exit.
                netimage::PictureDecoder::shared()->decode(
                    data, {0, 0}, [collected, slot](const ui::ImagePtr& picture) { collected->put(slot, picture); },
                    ui::Screen::mainScreen().scale());
            });
    }
}
