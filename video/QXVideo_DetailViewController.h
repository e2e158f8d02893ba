// The video detail screen, the scene "QXVideo_DetailViewController" of the
// storyboard "QXVideo", made by `newThis`, given the video before it is
// pushed and shown without the navigation bar. For now the least screen:
// its own top bar with a back button, the video's cover and title; the
// player, comments and the rest come with the video courses. Only
// `videoId` of the record is needed.
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/QXUViewController.h"
#include "video/QXVideoModel.h"

class QXVideo_DetailViewController : public QXUViewController {
public:
    void setVideoModel(const QXVideoModelPtr& model) { videoModel = model; }
    void viewDidLoad() override;
    // The top bar's back button.
    void onBack(const fnd::ObjectPtr& sender);

    QXVideoModelPtr videoModel;
    std::weak_ptr<ui::Label> titleLabel;
    std::weak_ptr<ui::ImageView> coverView;

    static void outlets(ui::OutletTable<QXVideo_DetailViewController>& table);
};
