// The exam hall's shortcut keys and its hand-in, registered on the facade
// under its class name. It carries out what the footer's five buttons and
// the extra row's four post: a draft paper per question, the answer sheet,
// the pause with its rest alert, the hand-in check and the hand-in, the
// extra row sliding in and out, favourite, share, error report and note,
// and it keeps the row's favourite and note buttons showing the state of
// the question on show, as the paper holds it.
//
// Favourite and note. The server's answer decides the question's favourite
// and note (`YVStudyRecordChange`): an accepted add makes it a favourite
// ("remember/add" names no record: the cancel names the question), an
// accepted cancel drops it, an accepted note is the text sent. The change
// goes into the paper at once, and into the local database with it, before
// the question is read again ("question/getOne") for what else it holds;
// a reading that fails leaves the paper as the answer said. A refusal
// (the paper may have been stale: "取消收藏失败") reads the question again
// too, a session refusal reads nothing. Where the answer did not say (a
// refusal whose reading failed, no reply, a new note without its id), the
// record is marked perhaps stale, and the next 收藏 or 笔记 reads the
// question first and acts on what it says: nothing done already is sent
// again. The note editor and the folder chooser tell the mediator what
// their answer left the same way (`Comeback::changed`). A question's
// favourite is sent once at a time: until its answer has been handled 收藏
// sends nothing (the favourite's pass of `favouritesOnTheirWay_` rides with
// the request, so it lands however it ends). The reading again does not
// hold the button: a tap acts on what the last answer left, and a reading
// that lands after a newer change of the question was answered (or after a
// newer reading was taken) is dropped (`readings_`): it writes nothing into
// the paper or the database. Of two changes of a question's favourite or
// note out at once (a note editor left with its save out, then opened and
// saved again), the newer stands: the older one's answer, landing after
// the newer one's was taken, is dropped (`changes_`).
//
// Pause. A pause stops the clock once (a second pause request while paused
// changes nothing) and each resume starts it once. The flag is cleared on
// entering a hall, after a hand-in that went through and on leaving, so the
// next exam's first pause stops its clock.
//
// Hand-in. The check counts the answers kept for the hall's paper: none
// asks "QuorexDurel不喜欢教白卷的同学喔！", some unanswered asks how many,
// none unanswered (also more answers than questions) hands in at once. One
// hand-in is in flight at a time: the footer, the sheet and time-up asking
// meanwhile are ignored. From the moment it goes out until its answer the
// hand-in's own state refuses what it would not carry: the pages take no
// pick (the exam-hall data knows its hand-in is out), no bar button acts
// and the exit does nothing. The status "交卷中..." says so over the whole
// window, and shows again when a passing display (the network's notice)
// took its place and went (WaitingStatus). Every hand-in answers: a reply with `examScore`
// opens the results (kPushToOnlineMockExamResultsVCNotification) when
// the score is published, else the waiting screen with its
// `examScorePublishTime`; a refusal saying the sitting is handed in
// already (core/HandedInAlready.h: an earlier hand-in whose answer never
// came) is a hand-in too: the candidate is told so, and "我知道了" goes on
// to the results as well; any other refused "respCode", a transport
// failure, a reply without `examScore` or a paper without a subject shows
// the reason and keeps the candidate in the hall, paused, answers and time
// kept, with "重新交卷" (and "继续答题" while time is left). The hall hears
// kUserAssignmentCallbackNotification in every case.
//
// Draft papers and the pause belong to the user whose exam they are: after
// a login change they are dropped.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/OnTheirWay.h"
#include "core/ReadingOrder.h"
#include "core/ServerAnswer.h"
#include "mocks/paper/QXOnlineMockExaminationDatasModel.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/NotificationTable.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"
#include "questions/toolbar/YVQuestionActions.h"

class WaitingStatus;

class QXShortCutKeyMediator : public mvc::Mediator, public ui::AlertViewDelegate {
public:
    static constexpr long kRestTag = 0xED2314;
    static constexpr long kBlankTag = 0xDE34CB;
    static constexpr long kUnfinishedTag = 0xDE34CA;
    static constexpr long kHandInFailedTag = 0xDE34CC;
    static constexpr long kHandedInTag = 0xDE34CD;
    static constexpr const char* kNoticeTitle = "系统提示";
    static constexpr const char* kRestMessage = "休息一会儿";
    static constexpr const char* kBlankMessage = "QuorexDurel不喜欢教白卷的同学喔！";
    static constexpr const char* kUnfinishedMessage = "您还有%ld道题未完成,确定要交卷吗？";
    static constexpr const char* kRetry = "重新交卷";
    static constexpr const char* kGoOn = "继续答题";
    static constexpr const char* kHandingIn = "交卷中...";
    static constexpr const char* kHandedInMessage =
        "服务器已收到您此前提交的答卷，本场模考已交卷，成绩以那份答卷为准。";

    void initializeMediator() override;
    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

    // Asks before handing in (the footer's and the sheet's "交卷").
    void checkUserAssignment();
    // Hands the hall's paper in now (after the question, or at time-up).
    void userAssignment();
    void pauseCountDownTime();
    void resumeCountDownTime();

    bool isPaused() const { return mIsPause; }
    // Whether the hall paper's hand-in is on its way.
    bool isHandingIn() const;
    // Whether one of its alerts (rest, hand-in question, hand-in failure) is up.
    bool hasNoticeUp() const;
    bool isMoreShown() const { return mIsMore; }
    // The question count the check takes as unanswered.
    static long long unansweredCount(long long questions, long long answered);

private:
    // Each notification heard and what it does.
    static const mvc::NotificationTable<QXShortCutKeyMediator>& notifications();
    // Whether the notification is one a bar's button (or the sheet's hand-in) posts.
    static bool isBarTouch(const std::string& name);
    // The pause button: the clock stops and the rest alert comes.
    void restAWhile();
    void forgetThePause();
    void showSolutionCard();
    void showDraftPaperView();
    void clearDraftPaperViewMap();
    void showMoreView();
    void actionAnimationWithMoreView();
    void collectionFavorite();
    void userShare();
    void correctMistake();
    void noteQuestionContent();
    void checkRemberStatus(long long index);
    void checkNoteStatus(long long index);
    // 收藏 and 笔记 on the question on show: a record that may be stale is
    // read first, and then acted on as it stands.
    void favouriteOnShow();
    void noteOnShow();
    void favouriteAnswered(long long subjectId, long long questionId, bool cancel, const ServerAnswer& answer,
                           const OnTheirWay<long long>::PassPtr& pass, const ReadingOrder::Ticket& sent);
    // What an answer left of the question's favourite or note: into the
    // subject's paper and the database, and onto the row's button; nothing
    // when a newer change of the same (`sent` later) was answered first.
    void takeChange(long long subjectId, long long questionId, const YVStudyRecordChange& change,
                    const ReadingOrder::Ticket& sent);
    // Reads the question again into the subject's paper and the database
    // and lights the button, unless a newer change or reading of it came
    // first; `readingFirst` (a tap's reading first) lands before `read` is
    // told whether the question was read (a reading dropped as older than
    // what the paper holds counts as read).
    void readQuestionAgain(long long subjectId, long long questionId, long buttonIndex,
                           OnTheirWay<long long>::PassPtr readingFirst, std::function<void(bool read)> read = nullptr);
    // The question as the note editor, the folder chooser and the favourites name it.
    static YVQuestionActions::Item itemOf(const QXOnlineMockExaminationPapersModel& question, long long moduleId);
    // How the note editor and the folder chooser tell what their answer left.
    YVQuestionActions::Comeback comeback(long long subjectId, long long questionId, long buttonIndex);
    void handInAnswered(long long subjectId, const ServerAnswer& answer);
    void handInFailed(const std::string& reason, long long subjectId);
    // The sitting was in already: said, then on to its results.
    void handedInAlready(long long subjectId);
    void leaveTheHall();
    // Drops what belonged to another user's exam.
    void followTheUser();

    std::shared_ptr<ui::AlertView> showAlert(const std::string& message, const std::string& left,
                                             const std::string& right, long tag);
    // The paper of the question being timed, and that question.
    QXOnlineMockExaminationDatasModelPtr runningPaper() const;
    QXOnlineMockExaminationPapersModelPtr questionAt(long long index) const;
    long long currentIndex() const;
    QXOnlineMockExaminationDatasModelPtr hallPaper() const;
    // The paper of the subject: the hall's own while it shows it, else the stored one.
    QXOnlineMockExaminationDatasModelPtr paperOf(long long subjectId) const;
    bool isOnShow(long long questionId) const;

    bool mIsMore = false;
    bool mIsPause = false;
    // "交卷中..." while the hand-in is out.
    std::shared_ptr<WaitingStatus> mHandInStatus;
    long long mLastSubjectId = 0;
    // The sitting found handed in already, whose results "我知道了" opens.
    long long mHandedInSubjectId = 0;
    long long mUserId = 0;
    std::map<long long, std::shared_ptr<ui::View>> mDraftPaperViewMap;
    std::shared_ptr<ui::AlertView> mAlert;
    // The note editor, the error-report editor and the folder chooser.
    std::shared_ptr<YVQuestionActions> actions_ = YVQuestionActions::forItems();
    // The questions whose favourite is on its way, until its answer has been handled.
    OnTheirWay<long long> favouritesOnTheirWay_;
    // The questions read before their favourite is acted on, or their note editor opens.
    OnTheirWay<long long> favouritesReadFirst_;
    OnTheirWay<long long> notesReadFirst_;
    // Which readings of a question are still news, by question id.
    ReadingOrder readings_;
    // The answers to the changes of a question's favourite and of its note
    // (the row's, the chooser's, the note editor's: an editor left with its
    // save out may be opened and saved again), kept apart: an answer to an
    // older change that lands after a newer one's was taken is dropped.
    ReadingOrder changes_;
};
