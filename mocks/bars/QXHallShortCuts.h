// The exam hall's shortcut keys as two item lists on the button bar: the
// footer (草稿纸, 答题卡, 暂停 / 开始, 交卷, 更多) across the foot of the hall
// and the extra row (收藏, 分享, 纠错, 笔记) that slides in over the pages
// just above it. Each item is one button: its icon, caption, lit look and
// one handler, which hands the item's notification to the hall's shortcut
// mediator through the facade — only while the hall is on screen
// (`setActive`); otherwise a tap does nothing.
//
// While a finger is down an item shows its lit look; however the touch ends,
// the item shows its own state again. The pause item keeps its state between
// taps: a tap on "暂停" leaves it lit as "开始", the next tap puts "暂停"
// back, and so does the hall's resume of the countdown
// (kMocksExamTimerResumeNotification). Status notifications ("1" lit, "0"
// not; the body names the item by its place) light the footer's items
// (kMocksBaseSingleButtonStatusChangeNotification, always heard) and, while
// the hall is on screen, the row's (kMocksMoreSingleButtonStatusChangeNotification).
#pragma once

#include <functional>
#include <memory>

#include "core/EasyMediator.h"
#include "platform/foundation/Object.h"
#include "platform/ui/Geometry.h"
#include "questions/toolbar/YVButtonBar.h"

class QXHallShortCuts : public fnd::Object {
public:
    static constexpr const char* kPauseKey = "暂停";

    // The footer in its frame and the row in its frame (hidden), both
    // listening; neither acts until the hall is on screen.
    static std::shared_ptr<QXHallShortCuts> make(const ui::Rect& footerFrame, const ui::Rect& rowFrame);
    ~QXHallShortCuts() override;

    const std::shared_ptr<YVButtonBar>& footer() const { return footer_; }
    const std::shared_ptr<YVButtonBar>& extraRow() const { return row_; }

    // On screen: the items act and the row hears its status.
    void setActive(bool active);
    bool isActive() const { return active_; }
    bool isPaused() const { return paused_; }

private:
    void build(const ui::Rect& footerFrame, const ui::Rect& rowFrame);
    // The item's handler: its notification, while the hall is on screen.
    std::function<void()> handing(const char* notification);
    void pauseTapped();
    void footerHeard(const mvc::Notification& notification);
    void rowHeard(const mvc::Notification& notification);

    std::shared_ptr<YVButtonBar> footer_;
    std::shared_ptr<YVButtonBar> row_;
    std::shared_ptr<EasyMediator> footerListener_;
    std::shared_ptr<EasyMediator> rowListener_;
    bool active_ = false;
    bool paused_ = false;
};
