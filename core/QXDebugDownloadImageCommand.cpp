#include "core/QXDebugDownloadImageCommand.h"

#include <memory>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/net/ImageLoader.h"
#include "platform/netimage/PictureCache.h"
#include "platform/netimage/URLImage.h"
#include "platform/ui/ImageView.h"

namespace {

void logArrival(const ui::ImagePtr& image, const std::string& url) {
    ui::Size size = image->size();
    fnd::log("width = %f height = %f", size.width, size.height);
    fnd::log("%@", url);
}

}  // namespace

void QXDebugDownloadImageCommand::execute(const mvc::Notification& notification) {
    std::string url = notification.body().stringValue();
    auto view = std::make_shared<ui::ImageView>();
    // The view helper holds its view weakly; each completion keeps it alive
    // until its picture arrives. The helper has no options, so its three
    // loads differ in nothing here.
    for (int load = 0; load < 3; ++load) {
        netimage::setImageWithURL(view, url, nullptr,
                                  [view, url](const ui::ImagePtr& image) { logArrival(image, url); });
    }
    net::ImageLoader::sharedLoader()->loadImageWithURL(
        url, net::imageoptions::RetryFailed,
        [view](const fnd::SharedData& data, const net::ErrorPtr& error, net::ImageCacheType, const std::string& url) {
            if (error) return;
            // Decoded off the UI thread, at no more than the screen shows.
            netimage::PictureCache::shared()->decodeData(url, data, netimage::PictureCache::pixelsToShow({}),
                                                         [view, url](const ui::ImagePtr& image) {
                                                             if (!image) return;
                                                             logArrival(image, url);
                                                             view->setImage(image);
                                                         });
        });
}
