// The video detail screen, the scene "QXVideo_DetailViewController" of the
// storyboard "QXVideo", made by `newThis`, given the video before it is
// pushed and shown without the navigation bar (the home feed's video rows
// and the in-app command router open it; only `videoId` of the record is
// needed). For now its least form: it fetches the video's detail through
// the video service and plays it in the embedded player, 20 points under
// the top and 180 high, filling the screen in landscape; the player's close
// button is the way back. Comments, channel and the rest come later.
//
// Before the first detail reply the tip "即将播放: <title>" shows and the
// player is hidden; the first reply, valid or not, removes the tip for good
// and shows the player. A refused or failed reply shows its text for 2 s
// and leaves the player's overlay with only its top bar (the close button).
#pragma once

#include <memory>

#include "core/QXHttpObject.h"
#include "core/VideoDetailPage.h"
#include "platform/ui/Label.h"
#include "shell/QXNavigationBarLook.h"
#include "shell/QXUViewController.h"
#include "video/JWVideoPlayerController.h"
#include "video/QXVideoDetailModel.h"
#include "video/QXVideoModel.h"

class QXVideo_DetailViewController : public QXUViewController, public VideoDetailPage, public QXRotationHooks {
public:
    static constexpr double kPlayerTop = 20;
    static constexpr double kPlayerHeight = 180;

    ~QXVideo_DetailViewController() override;

    void setVideoModel(const std::shared_ptr<QXJsonModel>& model) override { videoModel = model; }
    void viewDidLoad() override;
    // Portrait: the embedded player; landscape: the player over the whole screen.
    void willAnimateRotationToInterfaceOrientation(long orientation, double duration) override;
    // The player turns the device to landscape for full screen, so the screen lets the interface turn.
    bool qx_shouldAutorotate() override { return true; }
    ui::InterfaceOrientationMask::Mask qx_supportedInterfaceOrientations() override {
        return ui::InterfaceOrientationMask::AllButUpsideDown;
    }
    bool shouldAutorotate() override { return qx_shouldAutorotate(); }
    ui::InterfaceOrientationMask::Mask supportedInterfaceOrientations() override {
        return qx_supportedInterfaceOrientations();
    }

    // Asks for the detail of `videoModel`'s video.
    void requestWebService();
    void detailAnswered(const std::shared_ptr<QXHttpObject>& envelope);
    // After each detail reply: the tip goes, the player shows and takes a new record.
    void updateUserInterface();
    // The player's close flow: the player goes and the screen is popped.
    void playerDismissed();

    // The record as given; a QXVideoModel from the feed and the router.
    std::shared_ptr<QXJsonModel> videoModel;
    QXVideoDetailModelPtr model;
    JWVideoPlayerControllerPtr player;
    std::weak_ptr<ui::Label> titleLabel;
    std::weak_ptr<ui::Label> idLabel;
    std::weak_ptr<ui::Label> tipContentView;

    static void outlets(ui::OutletTable<QXVideo_DetailViewController>& table);

private:
    std::shared_ptr<QXVideoModel> video() const { return std::dynamic_pointer_cast<QXVideoModel>(videoModel); }
    void layOutPlayer();
};
