/*
 * Builds the exam footer's five buttons with fixed looks and listens to the resume and status
 * notifications through one mediator. Only the pause button, index 2, is handled here, with
 * mIsPause and its state from before the touch; the other indexes go to the bar's shared handling.
 */
#include "mocks/bars/QXShortCutButtonView.h"

#include "mocks/QXMocksNotifications.h"
#include "platform/foundation/OwnerBound.h"

namespace {}  // namespace

std::shared_ptr<QXShortCutButtonView> QXShortCutButtonView::make(const ui::Rect& frame) {
    auto footer = std::make_shared<QXShortCutButtonView>(frame);
    // make is the call that runs awakeFromNib, so a footer built by the constructor alone has no
    // buttons and no listener.
    footer->awakeFromNib();
    return footer;
}

void QXShortCutButtonView::awakeFromNib() {
    // The lists are normal images, selected images, normal titles and selected titles, matched by
    // index; only the pause button has a different selected caption.
    buildButtons({
        {"qx_online_mocks_draft_paper_on.png", "footer_答题卡.png", "footer_暂停.png", "footer_交卷.png",
         "footer_更多.png"},
        {"qx_online_mocks_draft_paper_down.png", "footer_答题卡_pressed.png", "footer_开始.png",
         "footer_交卷_pressed.png", "footer_更多_pressed.png"},
        {"草稿纸", "答题卡", "暂停", "交卷", "更多"},
        {"草稿纸", "答题卡", "开始", "交卷", "更多"},
    });
    checkMediator();
}

void QXShortCutButtonView::checkMediator() {
    // A second call keeps the existing mediator, so the listener never registers twice.
    if (mediator_) return;
    mediator_ = std::make_shared<EasyMediator>("QXShortCutButtonView");
    mediator_->startUpListen(fnd::bindToOwner<const mvc::Notification&>(this, &QXShortCutButtonView::statusOrResume),
                             {kMocksExamTimerResumeNotification, kMocksBaseSingleButtonStatusChangeNotification});
}

void QXShortCutButtonView::statusOrResume(const mvc::Notification& notification) {
    if (notification.name() == kMocksExamTimerResumeNotification) {
        // A resume while not paused changes nothing; otherwise the pause button returns to its
        // normal look.
        if (!mIsPause) return;
        mIsPause = false;
        showLook(kPauseIndex, false);
        return;
    }
    statusArrived(notification);
}

void QXShortCutButtonView::didTouchDown(QXShortCutButtonSingleView& button) {
    if (button.buttonIndex != kPauseIndex) {
        QXShortCutBar::didTouchDown(button);
        return;
    }
    // Both the state and the look are saved, so didCancel can restore the state here and the bar
    // can restore the look.
    pauseBeforeTouch_ = mIsPause;
    selectedBeforeTouch_[kPauseIndex] = shownSelected_[kPauseIndex];
    const bool wasPaused = mIsPause;
    mIsPause = !mIsPause;
    // Example: when not paused, mIsPause becomes true and the button shows "开始". When paused, it
    // becomes false and the tap's normal look follows.
    if (!wasPaused) showLook(kPauseIndex, true);
}

void QXShortCutButtonView::didTouchUpInside(QXShortCutButtonSingleView& button) {
    if (button.buttonIndex == kPauseIndex && mIsPause) return;  // it keeps "开始"
    QXShortCutBar::didTouchUpInside(button);
}

void QXShortCutButtonView::didCancel(QXShortCutButtonSingleView& button) {
    if (button.buttonIndex == kPauseIndex) mIsPause = pauseBeforeTouch_;
    QXShortCutBar::didCancel(button);
}

void QXShortCutButtonView::setSelectedWithIndex(long index, bool selected) {
    // Only indexes 0 to 4, the five built buttons, get through.
    if (index < 0 || index > 4) return;
    showLook(index, selected);
}
