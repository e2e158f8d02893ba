// Sharing a video from its detail: the share-platform picker over the
// window (one at a time; it covers the full-screen player too), and on a
// platform's tap the link "<home>show/view?id=<videoId>" with the title
// "QuorexDurel" and the picture "shareIcon.png" through the share proxy,
// presented by the host. When the share ends the movie players are told
// the full screen ended, so the player re-centres its buffering box.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/ViewController.h"
#include "shell/YVShareView.h"
#include "video/QXVideoModel.h"

class QXVideoDetailShare : public fnd::Object, public YVShareViewDelegate {
public:
    // Shows the picker for the video unless it shows already (without a video a tap only closes it).
    void show(const std::shared_ptr<ui::ViewController>& host, const QXVideoModelPtr& video);
    void shareWithType(long type) override;
    void shareClose() override;

    std::shared_ptr<YVShareView> _sdkShareView;

private:
    std::weak_ptr<ui::ViewController> host_;
    QXVideoModelPtr video_;
};
