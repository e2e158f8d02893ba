/*
 * While a video screen shows, the shared reachability monitor's handler is swapped for the watch's
 * own, and a cellular report becomes a pause-or-continue alert on the host.
 */
#include "video/QXVideoCellularWatch.h"

#include "platform/foundation/OwnerBound.h"
#include "platform/ui/AlertController.h"

void QXVideoCellularWatch::start(const std::shared_ptr<ui::ViewController>& host, std::function<void()> pause) {
    host_ = host;
    pause_ = std::move(pause);
    auto monitor = net::ReachabilityManager::sharedManager();
    // Only the first start saves the handler, so a second start with no stop between does not save
    // the watch's own handler as the one to restore.
    if (!saved_) saved_ = monitor->reachabilityStatusChangeBlock();
    // Bound weakly: a handler still installed when the process ends must not keep a player alive.
    monitor->setReachabilityStatusChangeBlock(
        fnd::bindToOwner<net::ReachabilityStatus>(this, &QXVideoCellularWatch::statusChanged));
    monitor->startMonitoring();
}

void QXVideoCellularWatch::stop() {
    auto monitor = net::ReachabilityManager::sharedManager();
    // With nothing saved, as after a stop with no start, no handler is installed.
    monitor->setReachabilityStatusChangeBlock(saved_.value_or(nullptr));
    saved_.reset();
}

void QXVideoCellularWatch::statusChanged(net::ReachabilityStatus status) {
    if (status != net::ReachabilityStatus::ReachableViaWWAN) return;
    auto host = host_.lock();
    // Once the host is gone, a cellular report shows nothing.
    if (!host) return;
    auto alert = ui::AlertController::make("", kCellularMessage, ui::AlertControllerStyle::Alert);
    alert->addAction(ui::AlertAction::make("暂停", ui::AlertActionStyle::Default,
                                           [pause = pause_](const std::shared_ptr<ui::AlertAction>&) {
                                               if (pause) pause();
                                           }));
    alert->addAction(ui::AlertAction::make("继续", ui::AlertActionStyle::Default));
    host->presentViewController(alert, true);
}
