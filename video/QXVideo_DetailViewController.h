// The video detail screen, the scene "QXVideo_DetailViewController" of the
// storyboard "QXVideo", made by `newThis`, given the video before it is
// pushed and shown without the navigation bar (the in-app command router
// opens it through VideoDetailPage). For now the least screen: its own top
// bar with a back button, the video's cover, title and id; the player,
// comments and the rest come with the video courses. Only `videoId` of the
// record is needed.
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "core/VideoDetailPage.h"
#include "platform/ui/Label.h"
#include "shell/QXUViewController.h"
#include "video/QXVideoModel.h"

class QXVideo_DetailViewController : public QXUViewController, public VideoDetailPage {
public:
    void setVideoModel(const std::shared_ptr<QXJsonModel>& model) override { videoModel = model; }
    void viewDidLoad() override;
    // The top bar's back button.
    void onBack(const fnd::ObjectPtr& sender);

    // The record as given; a QXVideoModel from the feed and the router.
    std::shared_ptr<QXJsonModel> videoModel;
    std::weak_ptr<ui::Label> titleLabel;
    std::weak_ptr<ui::ImageView> coverView;
    std::weak_ptr<ui::Label> idLabel;

    static void outlets(ui::OutletTable<QXVideo_DetailViewController>& table);
};
