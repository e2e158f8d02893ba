// The video detail and player screen, the scene "QXVideo_DetailViewController"
// of the storyboard "QXVideo", opened with its video record and the
// navigation bar hidden. For now the least screen: a back button and the
// video it was given; the player and the video's sections come with the
// video courses.
#pragma once

#include <memory>

#include "core/VideoDetailPage.h"
#include "shell/QXUViewController.h"

class QXVideo_DetailViewController : public QXUViewController, public VideoDetailPage {
public:
    void setVideoModel(const std::shared_ptr<QXJsonModel>& model) override { videoModel = model; }
    void viewDidLoad() override;

    std::shared_ptr<QXJsonModel> videoModel;

private:
    void onBack();
};
