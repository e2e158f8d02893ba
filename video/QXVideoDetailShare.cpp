/*
 * Shows the share picker for one video and, on a platform's tap, closes it and hands the video's
 * link to the social share proxy with the host as presenter. `host_` is weak, so a host gone
 * before the tap ends the share with nothing sent.
 */
#include "video/QXVideoDetailShare.h"

#include "core/QXSystemConfig.h"
#include "core/QXUMSocialProxy.h"
#include "core/TextFields.h"
#include "core/WQClient.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/MoviePlayerController.h"

void QXVideoDetailShare::show(const std::shared_ptr<ui::ViewController>& host, const QXVideoModelPtr& video) {
    // A second show while the picker is up is ignored, keeping the first host and video.
    if (_sdkShareView) return;
    host_ = host;
    video_ = video;
    _sdkShareView =
        YVShareView::showOnWindow(std::static_pointer_cast<YVShareViewDelegate>(self<QXVideoDetailShare>()));
}

void QXVideoDetailShare::shareWithType(long type) {
    // The picker closes first, so it is gone even when the share cannot start below.
    shareClose();
    auto social = WQClient::getInstance()->retrieveProxyAs<QXUMSocialProxy>("QXUMSocialProxy");
    auto host = host_.lock();
    if (!social || !host || !video_) return;
    // The link joins the configured home URL with the video id, using empty text for a missing id.
    const std::string link = fnd::format("%@show/view?id=%@", QXSystemConfig::sharedQXSystemConfig()->HomeUrl(),
                                         textfields::textOrEmpty(video_->videoId));
    social->UMShareWithTypeWithCallback(
        type, host, link, "QuorexDurel", ui::Image::imageNamed("shareIcon.png"), link,
        [](const services::ServiceResponse&) {
            // Posted for every response, whatever its outcome.
            fnd::NotificationCenter::defaultCenter().post(media::MPMoviePlayerDidExitFullscreenNotification);
        });
}

void QXVideoDetailShare::shareClose() {
    if (_sdkShareView) _sdkShareView->removeFromSuperview();
    // Resetting the pointer is what lets the next show open a picker again.
    _sdkShareView.reset();
}
