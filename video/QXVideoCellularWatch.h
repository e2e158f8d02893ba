// A video screen's watch on the network while it shows. Started, it stands
// in for the application's network handler: on the cellular network its
// host presents an alert without title, "当前处于蜂窝网（2G/3G/4G），继续观看
// 视频将会消耗大量流量，是否继续观看", whose "暂停" runs `pause` and whose
// "继续" only closes it; other states say nothing. Stopped, it puts the
// application's handler back and leaves the monitor running, so the
// application's warnings still come. The monitor reports its state soon
// after it starts, so the alert comes on every showing on cellular.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Object.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/ui/ViewController.h"

class QXVideoCellularWatch : public fnd::Object {
public:
    static constexpr const char* kCellularMessage =
        "当前处于蜂窝网（2G/3G/4G），继续观看视频将会消耗大量流量，是否继续观看";

    // The handler is bound to the watch: once the watch is gone it does nothing.
    void start(const std::shared_ptr<ui::ViewController>& host, std::function<void()> pause);
    void stop();
    void statusChanged(net::ReachabilityStatus status);

private:
    std::weak_ptr<ui::ViewController> host_;
    std::function<void()> pause_;
    // The application's network handler while the watch's own stands in for it.
    std::optional<net::ReachabilityManager::StatusBlock> saved_;
};
