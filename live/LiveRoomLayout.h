// Where the live room's views go, upright and turned.
//
// Portrait: the player overlay over a 16:9 picture under the status bar,
// the chat panel below it, the portrait complaint button 8 below the chat's
// top at its right end. Landscape: the overlay over the whole screen, the
// picture in the left two thirds between the head bar (45, the lesson's
// title and a back arrow) and the control bar (32), both as wide as the
// screen, the chat panel in the right third above them, the landscape
// complaint button at the head bar's right end, a lock button (a clear layer
// over everything but the lock) and an expand button on the seam, which
// gives the picture the whole screen and hides the chat. A turn always ends
// in portrait or in the two-thirds landscape layout; the lock stays through
// turns. "Cannot be played" texts lie over the picture, under the controls.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class PlayerBgView;
class PlayerBgViewDelegate;
class QXChatView;
class QXHLSPlayer;
class QXOneKeyFeedbackView;

class LiveRoomLayout : public fnd::Object {
public:
    static constexpr double kHeadBarHeight = 45;
    static constexpr double kControlBarHeight = 32;

    // The portrait picture area: the screen's width at 16:9, under the status bar.
    static ui::Rect portraitOverlayFrame();
    // Everything below the portrait picture area.
    static ui::Rect portraitChatFrame();

    // Puts the overlay on the room's view with the picture behind its
    // controls, and the head bar over it; the head bar's arrow calls `backArrow`.
    static std::shared_ptr<LiveRoomLayout> make(const ui::ViewPtr& room, const std::shared_ptr<PlayerBgView>& overlay,
                                                const ui::ViewPtr& picture, const std::string& title,
                                                std::function<void()> backArrow);
    // The chat panel under the overlay; a recording's picture is sized by its player.
    void placeChat(const std::shared_ptr<QXChatView>& chat, const std::shared_ptr<QXHLSPlayer>& recording);
    // The two complaint buttons, both calling `complaint`; the panel they
    // open tells `panelDelegate` when it wants the room upright.
    void addComplaintButtons(std::function<void()> complaint, std::weak_ptr<PlayerBgViewDelegate> panelDelegate);
    // The complaint panel, made at its first need.
    std::shared_ptr<QXOneKeyFeedbackView> complaintPanel();

    // Lays the room out for the size its view takes in a turn.
    void layoutForSize(ui::Size size);
    void lockButtonPressed();
    void landscapeExpandButtonPressed();
    // A fresh player's picture where the old one was.
    void replacePicture(const ui::ViewPtr& picture);
    // Puts the picture behind the overlay's controls.
    void pictureToBack();
    // The text over the picture; empty takes it away.
    void showUnplayable(const std::string& text);

    bool _isVideoFullScreen = false;
    bool _isScreenLock = false;
    bool currentOrientatioinHorize = false;
    std::shared_ptr<ui::Button> lockBt;
    std::shared_ptr<ui::Button> expandBt;
    std::shared_ptr<ui::View> lockScreenView;
    std::shared_ptr<ui::View> playerView;
    std::shared_ptr<ui::View> headInfoView;
    std::shared_ptr<ui::Button> exitFullScrBt;
    std::shared_ptr<ui::Label> headTitle;
    std::shared_ptr<ui::Button> _mpOneKeyFeedbackBtn;
    std::shared_ptr<ui::Button> _mpLandscapeOneKeyFeedbackBtn;
    std::shared_ptr<QXOneKeyFeedbackView> _mpOneKeyListView;
    // Over the picture while the lesson cannot be played.
    std::shared_ptr<ui::Label> unplayableLabel;

private:
    void buildHeadBar(const std::string& title, std::function<void()> backArrow);
    void layoutPortrait();
    void layoutLandscape(ui::Size size);
    void makeLandscapeButtons();
    void placeExpandButton(ui::Size size);
    void resizePicture();
    void centreBufferingBox(ui::Point centre);
    void updateComplaint(bool landscape);
    void placeUnplayable();

    ui::ViewPtr room_;
    std::shared_ptr<PlayerBgView> overlay_;
    std::shared_ptr<QXChatView> chat_;
    std::weak_ptr<QXHLSPlayer> recording_;
    std::weak_ptr<PlayerBgViewDelegate> panelDelegate_;
};
