/*
 * make builds the hall's footer and extra row, each item's handler posting its notification only
 * while active_, and starts the footer's mediator at once; the row's mediator is made in build but
 * listens only while setActive(true) holds. The pause item alone keeps its own state, paused_,
 * flipped by taps and cleared by the countdown's resume; footerHeard and rowHeard turn status
 * notifications into lit looks by place. build runs before setActive, which uses rowListener_.
 */
#include "mocks/bars/QXHallShortCuts.h"

#include <vector>

#include "core/WQClient.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/bars/QXShortCutItems.h"
#include "platform/foundation/OwnerBound.h"

std::shared_ptr<QXHallShortCuts> QXHallShortCuts::make(const ui::Rect& footerFrame, const ui::Rect& rowFrame) {
    auto shortCuts = std::make_shared<QXHallShortCuts>();
    shortCuts->build(footerFrame, rowFrame);
    return shortCuts;
}

QXHallShortCuts::~QXHallShortCuts() {
    if (footerListener_) footerListener_->shutDown();
    if (rowListener_) rowListener_->shutDown();
}

std::function<void()> QXHallShortCuts::handing(const char* notification) {
    return fnd::bindToOwner<>(this, [this, notification] {
        // The item's look is left to the bar; the handler only decides whether to post.
        if (active_) WQClient::getInstance()->sendNotification(notification);
    });
}

namespace {

YVBarItem item(const char* caption, const char* icon, const char* litIcon, std::function<void()> action) {
    return QXShortCutItems::item(caption, icon, litIcon, std::move(action));
}

}  // namespace

void QXHallShortCuts::build(const ui::Rect& footerFrame, const ui::Rect& rowFrame) {
    // The pause item is not bound through handing: pauseTapped flips paused_ and the lit look
    // before posting, and it flips them even while the hall is off screen.
    auto pause =
        item(kPauseKey, "footer_暂停.png", "footer_开始.png", fnd::bindToOwner<>(this, &QXHallShortCuts::pauseTapped));
    // Only the pause item gets a lit caption, so once lit after a tap it reads 开始.
    pause.litCaption = "开始";
    footer_ = QXShortCutItems::bar(
        {
            item("草稿纸", "qx_online_mocks_draft_paper_on.png", "qx_online_mocks_draft_paper_down.png",
                 handing(kMocksShowDraftPaperNotification)),
            item("答题卡", "footer_答题卡.png", "footer_答题卡_pressed.png",
                 handing(kMocksShowSolutionCardNotification)),
            pause,
            item("交卷", "footer_交卷.png", "footer_交卷_pressed.png",
                 handing(kMocksUserAssignmentContentNotification)),
            item("更多", "footer_更多.png", "footer_更多_pressed.png",
                 handing(kMocksMoreShortCutMenuControlNotification)),
        },
        footerFrame);
    row_ = QXShortCutItems::bar(
        {
            item("收藏", "footer_收藏.png", "footer_收藏_pressed.png",
                 handing(kMocksUserCollectionContentNotification)),
            item("分享", "footer_分享.png", "footer_分享_pressed.png", handing(kMocksUserSharedContentNotification)),
            item("纠错", "footer_纠错.png", "footer_纠错_pressed.png", handing(kMocksUserErrorCorrectionNotification)),
            item("笔记", "footer_笔记.png", "footer_笔记_pressed.png", handing(kMocksUserDoneContentNoteNotification)),
        },
        rowFrame);
    // The row starts hidden, and nothing in this class shows it.
    row_->setHidden(true);

    footerListener_ = std::make_shared<EasyMediator>("QXHallShortCuts.footer");
    footerListener_->startUpListen(fnd::bindToOwner<const mvc::Notification&>(this, &QXHallShortCuts::footerHeard),
                                   {kMocksExamTimerResumeNotification, kMocksBaseSingleButtonStatusChangeNotification});
    // Made but not started; setActive(true) starts it.
    rowListener_ = std::make_shared<EasyMediator>("QXHallShortCuts.row");
}

void QXHallShortCuts::setActive(bool active) {
    active_ = active;
    if (!active) {
        // Leaving the screen stops the row's status but not the footer's.
        rowListener_->shutDown();
        return;
    }
    // Returning to screen while the row is still listening does not start it again.
    if (rowListener_->isListening()) return;
    rowListener_->startUpListen(fnd::bindToOwner<const mvc::Notification&>(this, &QXHallShortCuts::rowHeard),
                                {kMocksMoreSingleButtonStatusChangeNotification});
}

void QXHallShortCuts::pauseTapped() {
    paused_ = !paused_;
    footer_->setLit(kPauseKey, paused_);
    // The post goes out only while active, but the state and the look change either way.
    if (active_) WQClient::getInstance()->sendNotification(kMocksPlayAndPauseActionNotification);
}

void QXHallShortCuts::footerHeard(const mvc::Notification& notification) {
    if (notification.name() == kMocksExamTimerResumeNotification) {
        // A resume while not paused changes nothing; otherwise it puts the 暂停 look back without
        // posting the play and pause notification.
        if (!paused_) return;
        paused_ = false;
        footer_->setLit(kPauseKey, false);
        return;
    }
    // Any other heard name is the footer status: body 2 with type "1" lights the pause item's look
    // without setting paused_, so the next tap still sets paused_ true.
    footer_->setLitAt(static_cast<long>(notification.body().integerValue()),
                      fnd::Value(notification.type()).boolValue());
}

void QXHallShortCuts::rowHeard(const mvc::Notification& notification) {
    // Heard only while active, since rowListener_ runs only then.
    row_->setLitAt(static_cast<long>(notification.body().integerValue()), fnd::Value(notification.type()).boolValue());
}
