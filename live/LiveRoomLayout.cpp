/*
 * Places the live room's views for each orientation. make puts the picture at index 0 of the
 * overlay and builds the hidden head bar. placeChat must run before addComplaintButtons and
 * layoutForSize, because both read chat_. layoutForSize picks the portrait or landscape layout,
 * then refreshes the complaint buttons, the player's size and redraw, and shows the chat. Every
 * step that moves or replaces playerView also calls placeUnplayable, and most also recentre the
 * buffering box. The lock and expand buttons are made at the first landscape layout and kept
 * afterwards.
 */
#include "live/LiveRoomLayout.h"

#include "live/QXChatView.h"
#include "live/feedback/QXOneKeyFeedbackView.h"
#include "live/player/PlayerBgView.h"
#include "live/player/QXHLSPlayer.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace {

// The main screen's bounds, not the room view's, so the portrait frames follow the screen.
ui::Size screenSize() { return ui::Screen::mainScreen().bounds().size; }

// The landscape picture: the left two thirds between the head bar and the control bar.
ui::Rect landscapePictureFrame(ui::Size size) {
    // Example: an 812×375 screen gives {0, 45, 541.33, 298}, since 375 − 45 − 32 = 298.
    return {0, LiveRoomLayout::kHeadBarHeight, size.width * 2 / 3,
            size.height - LiveRoomLayout::kHeadBarHeight - LiveRoomLayout::kControlBarHeight};
}

std::shared_ptr<ui::Button> imageButton(const char* normal, const char* selected) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setBackgroundColor(ui::Color::clearColor());
    button->setImage(ui::Image::imageNamed(normal), ui::ControlState::Normal);
    button->setImage(ui::Image::imageNamed(selected), ui::ControlState::Selected);
    return button;
}

ui::TargetAction blockAction(std::function<void()> action) {
    // The sender is ignored, and an empty action does nothing.
    return ui::TargetAction::block([action = std::move(action)](const fnd::ObjectPtr&) {
        if (action) action();
    });
}

// The status bar would lie over the landscape head bar's arrow and title.
void showStatusBar(bool shown) {
    if (auto application = ui::Application::sharedApplication()) application->setStatusBarHidden(!shown);
}

}  // namespace

ui::Rect LiveRoomLayout::portraitOverlayFrame() {
    const double width = screenSize().width;
    // Example: width 375 gives {0, 20, 375, 210.94}; the top is always 20.
    return {0, 20, width, width * 9 / 16};
}

ui::Rect LiveRoomLayout::portraitChatFrame() {
    const ui::Size screen = screenSize();
    const double top = portraitOverlayFrame().maxY();
    // Example: on a 375×667 screen the top is 230.94 and the height is 436.06.
    return {0, top, screen.width, screen.height - top};
}

std::shared_ptr<LiveRoomLayout> LiveRoomLayout::make(const ui::ViewPtr& room,
                                                     const std::shared_ptr<PlayerBgView>& overlay,
                                                     const ui::ViewPtr& picture, const std::string& title,
                                                     std::function<void()> backArrow) {
    auto layout = std::make_shared<LiveRoomLayout>();
    layout->room_ = room;
    layout->overlay_ = overlay;
    layout->playerView = picture;
    // The picture takes the overlay's current size before it goes in at index 0, behind the
    // overlay's existing subviews.
    const ui::Size area = overlay->bounds().size;
    picture->setFrame({0, 0, area.width, area.height});
    picture->setBackgroundColor(ui::Color::blackColor());
    room->addSubview(overlay);
    overlay->insertSubviewAtIndex(picture, 0);
    // Built after the picture is inserted, so the head bar is added above it; this also needs
    // overlay_ to be set already.
    layout->buildHeadBar(title, std::move(backArrow));
    return layout;
}

void LiveRoomLayout::buildHeadBar(const std::string& title, std::function<void()> backArrow) {
    const double width = overlay_->bounds().width();
    // As wide as the overlay at build time; FlexibleWidth lets it follow later widths.
    headInfoView = std::make_shared<ui::View>(ui::Rect{0, 0, width, kHeadBarHeight});
    headInfoView->setBackgroundColor(ui::Color::rgba(0, 0, 0, 0.5));
    headInfoView->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    headInfoView->setHidden(true);
    overlay_->addSubview(headInfoView);

    exitFullScrBt = ui::Button::buttonWithType(ui::ButtonType::Custom);
    exitFullScrBt->setBackgroundColor(ui::Color::clearColor());
    exitFullScrBt->accessibilityIdentifier = "liveHeadBack";
    exitFullScrBt->setImage(ui::Image::imageNamed("header_back"), ui::ControlState::Normal);
    exitFullScrBt->addTarget(blockAction(std::move(backArrow)), ui::ControlEvent::TouchUpInside);
    exitFullScrBt->setFrame({12, 8, 30, 30});
    headInfoView->addSubview(exitFullScrBt);

    headTitle = std::make_shared<ui::Label>();
    headTitle->setTextColor(ui::Color::white(1));
    headTitle->setFont(ui::Font::systemFontOfSize(18));
    // The title starts at x 42, just right of the 30-wide arrow at x 12, and is centred
    // vertically: (45 − 30) / 2 = 7.5.
    headTitle->setFrame({12 + 30, (kHeadBarHeight - 30) / 2, width - 42, 30});
    headTitle->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    headTitle->setText(title);
    headInfoView->addSubview(headTitle);
}

void LiveRoomLayout::placeChat(const std::shared_ptr<QXChatView>& chat, const std::shared_ptr<QXHLSPlayer>& recording) {
    chat_ = chat;
    recording_ = recording;
    // Below the overlay in z-order, so the overlay's controls stay over the chat.
    room_->insertSubviewBelowSubview(chat, overlay_);
}

void LiveRoomLayout::addComplaintButtons(std::function<void()> complaint,
                                         std::weak_ptr<PlayerBgViewDelegate> panelDelegate) {
    panelDelegate_ = std::move(panelDelegate);
    auto image = ui::Image::imageNamed("qx_one_key_feedback");
    // If the image is missing, an 88×35 size is used.
    const ui::Size size = image ? image->size() : ui::Size{88, 35};

    _mpLandscapeOneKeyFeedbackBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
    _mpLandscapeOneKeyFeedbackBtn->setTitle("一键吐槽", ui::ControlState::Normal);
    _mpLandscapeOneKeyFeedbackBtn->setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
    _mpLandscapeOneKeyFeedbackBtn->titleLabel()->setFont(ui::Font::systemFontOfSize(18));
    _mpLandscapeOneKeyFeedbackBtn->setAdjustsImageWhenHighlighted(false);
    // This button gets a copy of `complaint`; the portrait button below takes it by move, so the
    // copy must come first.
    _mpLandscapeOneKeyFeedbackBtn->addTarget(blockAction(complaint), ui::ControlEvent::TouchUpInside);
    // Example: a head bar 375 wide with an 88-wide image puts the button at x 287;
    // FlexibleLeftMargin keeps it at the right end as the bar widens.
    _mpLandscapeOneKeyFeedbackBtn->setFrame({headInfoView->bounds().width() - size.width, 5, size.width, size.height});
    _mpLandscapeOneKeyFeedbackBtn->autoresizingMask = ui::Autoresizing::FlexibleLeftMargin;
    _mpLandscapeOneKeyFeedbackBtn->setHidden(true);
    headInfoView->addSubview(_mpLandscapeOneKeyFeedbackBtn);

    _mpOneKeyFeedbackBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
    _mpOneKeyFeedbackBtn->setTitle("一键吐槽", ui::ControlState::Normal);
    _mpOneKeyFeedbackBtn->setTitleColor(ui::Color::rgb255(120, 120, 120), ui::ControlState::Normal);
    _mpOneKeyFeedbackBtn->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
    _mpOneKeyFeedbackBtn->setBackgroundImage(image, ui::ControlState::Normal);
    _mpOneKeyFeedbackBtn->setAdjustsImageWhenHighlighted(false);
    _mpOneKeyFeedbackBtn->addTarget(blockAction(std::move(complaint)), ui::ControlEvent::TouchUpInside);
    const double right = room_->bounds().width();
    // Reads chat_'s frame, so placeChat must come first; the height is 5 less than the image's.
    _mpOneKeyFeedbackBtn->setFrame({right - size.width, chat_->frame().minY() + 8, size.width, size.height - 5});
    room_->addSubview(_mpOneKeyFeedbackBtn);
}

std::shared_ptr<QXOneKeyFeedbackView> LiveRoomLayout::complaintPanel() {
    // Made once; the delegate is taken from panelDelegate_ at that moment, so a panel made before
    // addComplaintButtons never gets one.
    if (_mpOneKeyListView) return _mpOneKeyListView;
    _mpOneKeyListView = QXOneKeyFeedbackView::create(room_->bounds());
    _mpOneKeyListView->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    _mpOneKeyListView->setDelegate(panelDelegate_);
    room_->addSubview(_mpOneKeyListView);
    return _mpOneKeyListView;
}

// The complaint's buttons by the layout: the panel made, the button of the
// other orientation hidden.
void LiveRoomLayout::updateComplaint(bool landscape) {
    // With no complaint buttons, nothing is done and no panel is made.
    if (!_mpOneKeyFeedbackBtn) return;
    complaintPanel()->setWhetherLandscape(landscape);
    _mpOneKeyFeedbackBtn->setHidden(landscape);
    _mpLandscapeOneKeyFeedbackBtn->setHidden(!landscape);
    room_->bringSubviewToFront(_mpOneKeyFeedbackBtn);
    // Brought forward after the button, so the panel ends up above it.
    room_->bringSubviewToFront(_mpOneKeyListView);
}

// ---- turning ------------------------------------------------------------------------------------

void LiveRoomLayout::layoutForSize(ui::Size size) {
    // Only a strictly wider size counts as landscape; a square size is laid out as portrait.
    const bool landscape = size.height < size.width;
    if (landscape) layoutLandscape(size);
    else layoutPortrait();
    updateComplaint(landscape);
    // Runs after the layout, so the recording player is sized to playerView's new frame.
    resizePicture();
    room_->setNeedsDisplay();
    // Undoes a chat hidden by the expand button's full-picture state.
    chat_->setHidden(false);
}

void LiveRoomLayout::layoutPortrait() {
    showStatusBar(true);
    room_->setBackgroundColor(ui::Color::blackColor());
    headInfoView->setHidden(true);
    overlay_->exitFullScreenMode();
    currentOrientatioinHorize = false;

    // Removed and reinserted at index 0 so the picture sits behind the overlay's controls.
    playerView->removeFromSuperview();
    const ui::Rect area = portraitOverlayFrame();
    playerView->setFrame({0, 0, area.width(), area.height()});
    overlay_->setFrame(area);
    overlay_->insertSubviewAtIndex(playerView, 0);

    // The control bar back into the overlay, which keeps it along its bottom.
    auto bar = overlay_->playControlBarView();
    bar->removeFromSuperview();
    // addSubview puts the bar on top of the overlay's other subviews.
    overlay_->addSubview(bar);
    overlay_->setNeedsLayout();

    chat_->setFrame(portraitChatFrame());
    if (lockBt) lockBt->setHidden(true);
    if (expandBt) expandBt->setHidden(true);
    // The centre of the overlay in its own coordinates, e.g. {187.5, 105.47} for a 375-wide
    // screen.
    centreBufferingBox({area.width() / 2, area.height() / 2});
    placeUnplayable();
}

void LiveRoomLayout::layoutLandscape(ui::Size size) {
    showStatusBar(false);
    currentOrientatioinHorize = true;
    room_->setBackgroundColor(ui::Color::rgba(0.7, 0.7, 0.7, 1));
    overlay_->enterFullScreenMode();
    headInfoView->setHidden(false);

    playerView->removeFromSuperview();
    playerView->setFrame(landscapePictureFrame(size));
    // The overlay fills the room, so the overlay's coordinates match the room's.
    overlay_->setFrame(room_->bounds());
    // Behind the controls and the buffering box, as every status message puts it.
    overlay_->insertSubviewAtIndex(playerView, 0);

    // The control bar spans the whole screen along the room's bottom.
    auto bar = overlay_->playControlBarView();
    bar->removeFromSuperview();
    // Example: an 812×375 size puts the bar at y 343, 812 wide.
    bar->setFrame({0, size.height - kControlBarHeight, size.width, kControlBarHeight});
    room_->addSubview(bar);
    overlay_->setNeedsLayout();

    room_->bringSubviewToFront(chat_);
    // Example: 812×375 gives {541.33, 0, 270.67, 375}, beside the picture.
    chat_->setFrame({size.width * 2 / 3, 0, size.width / 3, size.height});
    makeLandscapeButtons();
    // Vertically centred at the left edge: (375 − 30) / 2 = 172.5.
    lockBt->setFrame({5, (size.height - 30) / 2, 30, 30});
    placeExpandButton(size);
    lockBt->setHidden(false);
    expandBt->setHidden(false);
    // Matches the two-thirds picture frame just set, so the next expand press gives the picture
    // the whole screen.
    _isVideoFullScreen = false;
    // On the seam the expand button would be covered by the chat, which was brought forward above.
    room_->bringSubviewToFront(expandBt);
    // Valid as a point in the overlay because the overlay now fills the room.
    centreBufferingBox(playerView->center());
    placeUnplayable();
}

void LiveRoomLayout::makeLandscapeButtons() {
    if (!lockBt) {
        lockBt = imageButton("play_lock_on", "play_lock_off");
        lockBt->accessibilityIdentifier = "liveLock";
        lockBt->addTarget(self<LiveRoomLayout>(), &LiveRoomLayout::lockButtonPressed, ui::ControlEvent::TouchUpInside);
        room_->addSubview(lockBt);
    }
    if (!expandBt) {
        expandBt = imageButton("play_commend_in", "play_commend_out");
        expandBt->accessibilityIdentifier = "liveExpand";
        expandBt->addTarget(self<LiveRoomLayout>(), &LiveRoomLayout::landscapeExpandButtonPressed,
                            ui::ControlEvent::TouchUpInside);
        room_->addSubview(expandBt);
    }
}

// On the seam between the picture and the chat.
void LiveRoomLayout::placeExpandButton(ui::Size size) {
    expandBt->setFrame({0, 0, 30, 30});
    // The picture starts at x 0, so its width is the seam; e.g. centre {541.33, 187.5} on 812×375.
    expandBt->setCenter({playerView->frame().width(), size.height / 2});
}

void LiveRoomLayout::resizePicture() {
    // A recording still alive resizes its own player; otherwise the picture view is only redrawn.
    if (auto recording = recording_.lock()) recording->resizePlayerView(playerView->frame());
    else playerView->setNeedsDisplay();
}

void LiveRoomLayout::centreBufferingBox(ui::Point centre) {
    // Does nothing when the overlay has no buffering box.
    if (auto box = overlay_->fecthAnimationToast()) box->setCenter(centre);
}

void LiveRoomLayout::lockButtonPressed() {
    if (_isScreenLock) {
        // Unlocking takes the layer away but keeps it for the next lock.
        lockScreenView->removeFromSuperview();
    } else {
        if (!lockScreenView) {
            lockScreenView = std::make_shared<ui::View>(room_->bounds());
            // Fully transparent, covering the room's views beneath it.
            lockScreenView->setBackgroundColor(ui::Color::white(1, 0));
            lockScreenView->accessibilityIdentifier = "liveLockLayer";
        }
        room_->addSubview(lockScreenView);
        // The lock button goes above the new layer, so it stays reachable.
        room_->bringSubviewToFront(lockBt);
    }
    _isScreenLock = !_isScreenLock;
    // The button's selected state mirrors the flipped lock flag.
    lockBt->setSelected(_isScreenLock);
}

void LiveRoomLayout::landscapeExpandButtonPressed() {
    const ui::Size size = room_->bounds().size;
    // The branch reads the old state, which is flipped only after the frames are set.
    if (_isVideoFullScreen) {
        playerView->setFrame(landscapePictureFrame(size));
        placeExpandButton(size);
        chat_->setHidden(false);
    } else {
        playerView->setFrame(room_->frame());
        const ui::Rect kept = expandBt->frame();
        // Moved to 35 from the right edge, keeping its height on the screen.
        expandBt->setFrame({size.width - 35, kept.minY(), kept.width(), kept.height()});
        chat_->setHidden(true);
    }
    expandBt->setNeedsDisplay();
    resizePicture();
    _isVideoFullScreen = !_isVideoFullScreen;
    expandBt->setSelected(_isVideoFullScreen);
    // Keeps the head bar above the resized picture inside the overlay.
    overlay_->bringSubviewToFront(headInfoView);
    centreBufferingBox(playerView->center());
    placeUnplayable();
}

// ---- the picture ----------------------------------------------------------------------------------

void LiveRoomLayout::replacePicture(const ui::ViewPtr& picture) {
    // The new picture takes the old one's frame.
    const ui::Rect frame = playerView->frame();
    playerView->removeFromSuperview();
    playerView = picture;
    playerView->setFrame(frame);
    playerView->setBackgroundColor(ui::Color::blackColor());
    // Behind the controls and the buffering box from the start.
    overlay_->insertSubviewAtIndex(playerView, 0);
    overlay_->bringSubviewToFront(headInfoView);
    placeUnplayable();
}

void LiveRoomLayout::pictureToBack() { overlay_->insertSubviewAtIndex(playerView, 0); }

void LiveRoomLayout::showUnplayable(const std::string& text) {
    // Empty text hides the label but keeps it for later texts.
    if (text.empty()) {
        if (unplayableLabel) unplayableLabel->setHidden(true);
        return;
    }
    // Made at the first non-empty text, then reused.
    if (!unplayableLabel) {
        unplayableLabel = std::make_shared<ui::Label>();
        unplayableLabel->setTextColor(ui::Color::white(1));
        unplayableLabel->setFont(ui::Font::systemFontOfSize(15));
        unplayableLabel->setTextAlignment(ui::TextAlignment::Center);
        unplayableLabel->accessibilityIdentifier = "liveUnplayable";
    }
    unplayableLabel->setText(text);
    unplayableLabel->setHidden(false);
    placeUnplayable();
}

// Over the picture wherever the layout put it, under the controls.
void LiveRoomLayout::placeUnplayable() {
    // Does nothing until a label exists.
    if (!unplayableLabel || !playerView) return;
    unplayableLabel->removeFromSuperview();
    unplayableLabel->setFrame(playerView->frame());
    // Framed like the picture and placed directly above it, so the overlay's controls added later
    // stay over it.
    overlay_->insertSubviewAboveSubview(unplayableLabel, playerView);
}
