// The intro panel of the video detail: the video's description in a
// scrolling text, slid up over the detail's table (0.28 s) when the title
// row is tapped, opening at its first line, and slid down and removed by its
// close control. It asks nothing of the server.
#pragma once

#include <memory>

#include "platform/ui/OutletTable.h"
#include "shell/QXUViewController.h"
#include "video/QXVideoIntroTextView.h"
#include "video/QXVideoModel.h"

class QXVideo_DetailIntroViewController : public QXUViewController {
public:
    static constexpr double kSlideDuration = 0.28;
    static constexpr double kScrollToTopDelay = 0.05;

    void setVideoModel(const QXVideoModelPtr& video) { videoModel = video; }
    void viewDidLoad() override;
    // Adds the panel to the host, over its other views, and slides it into the frame from just below it.
    void showInController(const std::shared_ptr<ui::ViewController>& host, const ui::Rect& frame);
    // Slides the panel down by its height, then removes it.
    void onDismiss(const fnd::ObjectPtr& sender);

    QXVideoModelPtr videoModel;
    std::weak_ptr<QXVideoIntroTextView> textView;

    static void outlets(ui::OutletTable<QXVideo_DetailIntroViewController>& table) {
        table.outlet("textView", &QXVideo_DetailIntroViewController::textView)
            .action("onDismiss:", &QXVideo_DetailIntroViewController::onDismiss);
    }

private:
    void scrollTextToTop();
    void slidAway();
};
