// The exam hall's mediator, registered on the facade as
// "QXOnlineMockHallMediator": it enters the room, runs the countdown over
// the navigation bar, records every pick the question page reports, follows
// the hall on and off screen and the application into the background and
// back, warns 15 minutes before the end and hands in at time-up.
//
// Entering. kMocksEnterTheExaminationRoomVCNotification with an online
// mock shows "准备中" while the exam-hall data gets the paper, then pushes
// the one kept hall screen with it. The mock's own length joins the
// exam-length map first, so a hall entered by a link or after phone
// binding still knows its length. Without a mock: "试卷错误"; without a
// paper: "获取试卷数据失败".
//
// Countdown. The label over the right end of the navigation bar shows the
// second in progress as "%ld:%ld" (minutes, seconds, unpadded): a fresh
// two-hour mock reads "119:59" until its first tick (7199) and "119:58" a
// second later. Each tick is stored by the exam clock before it is heard.
// At exactly 900 left the countdown stops with the warning (tag 5), whose
// "我知道了" starts it again from the stored 900. At 0 — or on any entry,
// return or foreground that finds 0 stored — the time is up: "expired" is
// stored, the buttonless notice (tag 1) comes and the hand-in goes out
// without its question; it goes when the hand-in answers, whatever the
// answer. The exam is never started again once expired.
//
// Picks. Entering gives the hall its paper's answers (QXMocksHallAnswers),
// the answer sink of its pages: every pick is in the exam-hall data before
// its handling returns. A pick for another paper than the one on show gets
// the error notice and is not recorded. A page rest only brings the left
// question's seconds up to date (as do leaving, the background and the
// hand-in) and times the new one.
//
// Jumps. A single choice asks for the next question: the pager moves there,
// also onto the last page; after a choice on the last page it stays; when
// every question is answered the hand-in is asked for, after the pick was
// recorded. The answer sheet's tile sets the question the hall shows when
// it comes back; otherwise it lands on the furthest answered question.
//
// Unsaved progress. While a write of the answers or the time left has
// failed and none has committed since, a line under the navigation bar
// says so and why (the pick's words below, the store's folder for one that
// may not be written), looked at after every pick, every tick of the clock
// and every coming on screen, and when the store writes back to its file
// what it held in memory (whatever the hall is doing then); the first pick
// that could not be written is also said at once, by the two-second status,
// which goes as soon as the progress is saved.
//
// Leaving. The exit button over the bar's back button stops the countdown
// and says that the progress is kept ("我知道了" leaves the room) — or,
// when a write of the answers or the time left failed and none has
// committed since, that it could not be saved; the back key (Escape), which
// reaches the back button under it, does the same. Neither leaves while
// the hand-in is on its way.
//
// Foreground. The countdown restarts only when the hall is on top and no
// pause of the shortcut keys nor any notice (rest, warning, hand-in
// question, time-up, error, leave) is up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mocks/QXMocksNotifications.h"
#include "mocks/answers/QXMocksUserAnswerViewModel.h"
#include "mocks/hall/QXOnlineMockHallViewController.h"
#include "mocks/lists/QXOnlineMockModel.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/NotificationTable.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class QXMocksTimeProxy;
class QXMocksExamHallProxy;

class QXOnlineMockHallMediator : public mvc::Mediator, public ui::AlertViewDelegate {
public:
    static constexpr const char* kPreparing = "准备中";
    static constexpr const char* kNoMock = "试卷错误";
    static constexpr const char* kNoPaper = "获取试卷数据失败";
    static constexpr const char* kNoticeTitle = "系统提示";
    static constexpr const char* kLeaveMessage = "您的做题进度已保存，记得回来做题哦！";
    // Leaving when a write of the answers or the time left failed (disk full).
    static constexpr const char* kUnsavedLeaveMessage = "做题进度未能保存，请检查存储空间！";
    // A pick the store could not keep, said at once for two seconds, and by
    // the line that stays while the progress is not kept.
    static constexpr const char* kUnsavedPickMessage = "答案未能保存，请检查存储空间";
    // The same when the store may not be written (a read-only folder, a
    // folder in its file's place), followed by the store's folder.
    static constexpr const char* kNotWritableLeaveMessage = "做题进度未能保存，数据目录无法写入：";
    static constexpr const char* kNotWritablePickMessage = "答案未能保存，数据目录无法写入：";
    static constexpr const char* kWarningMessage = "距离考试结束还有15分钟，请抓紧时间答题！";
    static constexpr const char* kTimeUpMessage = "考试时间已用完，系统正在为你自动交卷！";
    static constexpr const char* kWrongPaperMessage = "抱歉！考试发生异常！答案已经保存，请您重新进入考场！";
    static constexpr const char* kWrongPaperUnsavedMessage = "抱歉！考试发生异常！答案未能保存，请您重新进入考场！";
    static constexpr long kLeaveTag = 0;
    static constexpr long kTimeUpTag = 1;
    static constexpr long kWarningTag = 5;
    static constexpr long long kWarningSeconds = 900;

    void initializeMediator() override;
    void onRegister() override;
    void onRemove() override;
    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

    // The hall screen: made and handed to the exam-hall data the first time.
    std::shared_ptr<QXOnlineMockHallViewController> fetchExamHallVC();

    // Whether one of the hall's own notices (warning, time-up, error, leave) is up.
    bool hasNoticeUp() const;
    // The countdown's text and whether it is on show (made at the first start).
    const std::shared_ptr<ui::Label>& timeLabel() const { return mTimelabel; }
    bool countdownOnShow() const { return mCountDownView && !mCountDownView->isHidden(); }
    const std::shared_ptr<ui::Button>& exitButton() const { return mNavLeftButton; }
    // The back button asked to leave (only a key reaches it under the exit
    // button): leaves as a tap on the exit button does, and like a tap,
    // not while a notice covers the hall.
    void backButtonPressed();
    // "%ld:%ld" of the seconds, never negative.
    static std::string labelText(long long seconds);

    long long mAppointIndex = -1;
    // An entry lands on the furthest question answered; coming back from a
    // screen pushed over the hall does not move the page.
    bool mLandOnFurthest = false;
    long long mSubjectId = 0;
    long long mExamTime = 0;

private:
    // Each notification heard and what it does.
    static const mvc::NotificationTable<QXOnlineMockHallMediator>& notifications();
    // The countdown started or stopped by the pause (type "QXShortCutKeyMediator") or by another caller.
    void powerUpAsked(const mvc::Notification& notification);
    void shutdownAsked(const mvc::Notification& notification);
    void handInAnswered();
    // The exit button: the countdown stops and the notice says the progress is kept.
    void exitAsked();
    void enterTheRoom(const std::shared_ptr<QXOnlineMockModel>& mock);
    void paperArrived(const std::shared_ptr<QXOnlineMockModel>& mock,
                      const QXOnlineMockExaminationDatasModelPtr& paper);
    void hallComesOnScreen(const mvc::Notification& notification);
    void hallLeavesTheScreen();
    void enterForeground();
    void enterBackground();
    void pageSettled(const mvc::Notification& notification);
    // A pick of another paper: the error notice, whose button leaves the room.
    void wrongPaper();
    void pickNotSaved();
    // The hall's line: shown with the words while the progress is not kept, hidden once it is.
    void showWhetherSaved();
    // Whether the hall's paper's answers and time left are all kept.
    bool progressSaved() const;
    // What is said of progress not kept: the storage to check, or, when the
    // store may not be written, the message naming the store's folder.
    std::string unsavedMessage(const char* noRoom, const char* notWritable) const;
    void jumpAfterPick(long long requested);
    void showQuestion(long long index);

    void executePowerUpTimer(long long subjectId);
    void executrShutdownTimer(bool onShow);
    void chekWarningTips(long long remaining);
    void timeIsUp();
    void buildCountdown();
    void overrideNavLeftButton();
    void onExit();
    void leaveTheRoom();
    // Brings the seconds of the question timed so far into its record.
    void updateTimeOfQuestionTimed();
    bool canRestartCountdown() const;

    std::shared_ptr<ui::AlertView> showNotice(const std::string& message, const std::string& button, long tag);
    QXOnlineMockExaminationDatasModelPtr hallPaper() const;
    static std::shared_ptr<QXMocksTimeProxy> examClock();
    static std::shared_ptr<QXMocksExamHallProxy> hallData();

    std::shared_ptr<ui::View> mCountDownView;
    std::shared_ptr<ui::Label> mTimelabel;
    std::shared_ptr<ui::Button> mNavLeftButton;
    // The time-up notice, kept so the hand-in's answer can dismiss it.
    std::shared_ptr<ui::AlertView> mAlertView;
    // The other notices of the hall while they are up.
    std::shared_ptr<ui::AlertView> mNotice;
};
