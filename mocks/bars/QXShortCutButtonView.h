// The exam hall's five-button footer: 草稿纸, 答题卡, 暂停 / 开始, 交卷, 更多.
// The pause button keeps its state between taps: a tap on "暂停" leaves it
// showing "开始", the next tap puts "暂停" back; the hall's resume of the
// countdown (kMocksExamTimerResumeNotification) puts it back too. A touch
// on it that does not end in a tap changes neither its look nor its state.
// It hears kMocksBaseSingleButtonStatusChangeNotification for the looks.
#pragma once

#include <memory>

#include "mocks/bars/QXShortCutBar.h"

class QXShortCutButtonView : public QXShortCutBar {
public:
    static constexpr long kPauseIndex = 2;

    // The footer as wide as the frame, its five buttons built and listening.
    static std::shared_ptr<QXShortCutButtonView> make(const ui::Rect& frame);
    explicit QXShortCutButtonView(const ui::Rect& frame) : QXShortCutBar(frame) {}

    // Starts listening (once).
    void checkMediator();

    bool mIsPause = false;

    void didTouchDown(QXShortCutButtonSingleView& button) override;
    void didTouchUpInside(QXShortCutButtonSingleView& button) override;
    void didCancel(QXShortCutButtonSingleView& button) override;
    void setSelectedWithIndex(long index, bool selected) override;

private:
    void awakeFromNib();
    void statusOrResume(const mvc::Notification& notification);

    bool pauseBeforeTouch_ = false;
};
