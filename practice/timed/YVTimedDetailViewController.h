// The timed test and the timed paper, told once: one question per sideways
// page (YVQuestionPager, each page a YVKaoShiView), the
// toolbar under the pages, the remaining time in `daojishuLabel`, and a back
// button on the window that asks before it throws the attempt away.
//
// A subclass loads its questions (`loadData`) and hands them to
// `questionsLoaded`, which shows the first page and begins the attempt: the
// countdown (YVTimedCountdown) starts and offers a saved attempt back, and
// the hand-in (YVTimedHandIn) stands ready for the toolbar, the answer card
// and the time-up.
//
// The bar along the bottom holds 答题卡, 暂停/开始, 交卷, 笔记 and 更多; 更多
// shows or hides `moreView`, which holds the panel of 收藏, 分享 and 纠错 above
// the bar's right end and closes by itself when tapped beside the panel
// (`moreControlClick`). The question actions (YVQuestionActions) do what
// their buttons say. Where the twins differ (numbers and captions of the
// pages, where the back alert leaves to, the answer-card segue, texts of
// failures, the countdown and hand-in they make) a virtual function answers.
//
// An attempt opened while its hand-in (from a screen left meanwhile) is on
// its way says so and leaves: nothing of it is offered back or handed in
// again before that answer has come.
//
// While a hand-in is on its way, and once one is in, the pages take no
// pick: what the post carries was read when it went out. While it is on
// its way the back button does not leave either (leaving would throw away
// the answers a failed hand-in keeps for another try); the back key still
// leaves with the attempt kept, to be offered back.
//
// While the attempt's progress is not being saved (a write of the answers
// or the time left failed and none has committed since: ProgressWrites),
// a line under the navigation bar says so and why (UnsavedProgressLine),
// and the pages stand below it; it is looked at after each pick, after
// each tick of the clock, when the screen appears and when the store
// writes back what it kept in memory, and goes once a write commits again.
//
// A reading dropped because the login session ended takes its "加载中..."
// down and says nothing. Kept under the login that 重新登录 opens, the screen
// asks for its questions again for the next session when they never came;
// an attempt under way keeps its questions and picks.
//
// Sound limits the screens keep: an empty question list shows "暂无试题" and
// starts no countdown; a position is never taken past the last question;
// `loadOneQuestion` with an id no held question has changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QXCountdownScreen.h"
#include "core/ReadingOrder.h"
#include "core/ServerRequest.h"
#include "core/SessionReader.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "questions/pages/YVKaoShiViewDelegate.h"
#include "questions/pages/YVQuestionPager.h"
#include "questions/records/YVXingCeDetail.h"
#include "practice/timed/YVAnswerCardViewController.h"
#include "practice/timed/YVAnswerCardHost.h"
#include "questions/pages/YVSavedPaperSink.h"
#include "practice/timed/YVTimedCountdown.h"
#include "practice/timed/YVTimedCountdownHost.h"
#include "practice/timed/YVTimedHandIn.h"
#include "practice/timed/YVTimedHandInHost.h"
#include "platform/ui/Control.h"
#include "questions/toolbar/YVButtonBar.h"
#include "questions/toolbar/YVQuestionActions.h"
#include "questions/toolbar/YVQuestionActionsHost.h"
#include "shell/UnsavedProgressLine.h"

class YVTimedDetailViewController : public ui::ViewController,
                                    public QXCountdownScreen,
                                    public YVQuestionPagerOwner,
                                    public ui::AlertViewDelegate,
                                    public YVTimedCountdownHost,
                                    public YVTimedHandInHost,
                                    public YVAnswerCardHost,
                                    public YVQuestionActionsHost,
                                    public YVKaoShiViewDelegate {
public:
    // The alerts' tags: the network alert of `next`, the back alert (the
    // hand-in's alerts are 2 and 3, the restore offer 4).
    static constexpr long kNetworkAlertTag = 0;
    static constexpr long kBackAlertTag = 1;
    // The part of the window's back button that holds its arrow.
    static constexpr double kBackArrowWidth = 25;

    std::shared_ptr<ui::Button> backBtn;
    // Id of the test or paper; the key of its saved progress.
    std::string subjectId;
    std::vector<YVXingCeDetailPtr> data;
    std::string questionSubjectTitle;
    std::string moduleId;

    std::weak_ptr<ui::Label> daojishuLabel;
    // The pages; the table is the pager's.
    const std::shared_ptr<YVQuestionPager>& pager() const { return pager_; }
    ui::TableViewPtr table() const { return pager_ ? pager_->table() : nullptr; }

    // Position in `data` of the page on screen.
    long currentIndex = 0;

    // The countdown and hand-in of the attempt (none until the questions are there).
    const std::shared_ptr<YVTimedCountdown>& countdown() const { return countdown_; }
    const std::shared_ptr<YVTimedHandIn>& handIn() const { return handIn_; }
    // The bar along the bottom, the "more" panel's ground and its buttons, and
    // the actions their buttons call.
    const std::shared_ptr<YVButtonBar>& toolbar() const { return toolbar_; }
    const std::shared_ptr<ui::Control>& moreView() const { return moreView_; }
    const std::shared_ptr<YVButtonBar>& morePanel() const { return morePanel_; }
    const std::shared_ptr<YVQuestionActions>& actions() const { return actions_; }
    // Seconds left; 0 before the attempt began.
    int daoshu() const { return countdown_ ? countdown_->daoshu() : 0; }
    // The hand-in was accepted: the countdown no longer restarts by itself.
    bool isJiaojuan() const { return handIn_ && handIn_->isJiaojuan(); }

    void setQuestionSubjectTitle(const std::string& text) { questionSubjectTitle = text; }
    void setModuleId(const std::string& id) { moduleId = id; }

    void viewDidLoad() override;
    // A kept screen given another paper (or the same one again) before it is
    // pushed anew: the attempt before ends and the questions load again from
    // the first. Nothing before the view has loaded, which loads them anyway.
    void startOver();
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // --- moving between pages
    // A page's single-choice pick: the next question, after the last the
    // answer card. Offline: the network alert, and the countdown stops until
    // the alert is answered.
    void next() override;
    // Takes the page under the table's offset as the current question.
    void requestData();
    // Shows the page at the position (held within the questions there are).
    void scrollToQuestion(long index, bool animated);
    // Redraws the toolbar's note and favourite icons for the question at the position.
    void tubiaoShowWithIndex(long index);

    // Reads one question again and takes over its favourite and note; the
    // second form calls `readBack` once the answer has been handled.
    void loadOneQuestion(const std::string& questionId) override;
    void loadOneQuestion(const std::string& questionId, std::function<void(bool read)> readBack) override;
    void studyRecordChanged(const std::string& questionId, const YVStudyRecordChange& change) override;

    // The back button: stops the countdown and asks before leaving; nothing
    // while a hand-in is on its way (the question goes when one goes out).
    void back();
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

    // --- the countdown (the application delegate, the toolbar)
    // Starts the countdown unless it is running (the resume button).
    void startTheBackgroundJob();
    void zanting() override;
    void start() override;
    void stopTimer() override;
    void resumeTimer() override;
    // `isPause`: paused by the candidate with the bar's pause button.
    bool isPause() const { return countdown_ && countdown_->isPause(); }
    void setIsPause(bool paused);
    // The bar's pause button: pauses or resumes (analytics "<page>_stop" or
    // "<page>_restart"), shows the state and rebuilds the page on screen.
    void togglePause();
    // The pause button's picture and caption: "开始" while paused, "暂停" while running.
    void showPauseState(bool paused);
    // 更多: shows `moreView` when hidden and hides it when shown.
    void toggleMoreView();
    // A tap on `moreView` beside its buttons: the panel closes.
    void moreControlClick(const std::shared_ptr<ui::Control>& sender);
    // The saved answers, time and start time of the subject go.
    void discardSavedProgress();

    // The line saying the answers are not being saved (hidden while they are).
    const std::shared_ptr<UnsavedProgressLine>& unsavedLine() const { return unsavedLine_; }
    // Shows the line while the progress waits for the file, hides it once saved.
    void showWhetherSaved();

    // --- what the countdown, the hand-in, the answer card and the toolbar ask
    void countdownShows(const std::string& text) override;
    void countdownTicked() override { showWhetherSaved(); }
    void countdownRanOut() override;
    void savedAttemptDiscarded() override;
    void pauseCleared() override;
    // Shown (or coming on) with the application in front.
    bool countdownMayRun() const override;
    std::shared_ptr<ui::ViewController> handInScreen() override { return self<ui::ViewController>(); }
    long handInQuestionCount() override { return static_cast<long>(data.size()); }
    // The pages are built again, closed to picks while the hand-in is out.
    void handInUnderWay(bool underWay) override;
    // Leaves as the confirmed back alert does (the saved progress is gone already).
    void handedInAlready() override { leaveAfterDiscard(); }
    void scrollViewToRow(long row) override;
    void readyJiaojuan() override;
    std::shared_ptr<ui::ViewController> questionScreen() override { return self<ui::ViewController>(); }
    // The question shown; a position past the questions stays on the last.
    YVXingCeDetailPtr questionOnScreen() override;
    // Rebuilds the page on screen, so that it draws the paused or running state.
    void reloadCurrentPage();
    // The answer card (segue "ceshi_datika" or "datika").
    void showAnswerCard();
    // The answer card gets the questions, the subject and this screen.
    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr& sender) override;

    // --- the pages
    long numberOfPagesInQuestionPager(YVQuestionPager& pager) override;
    void questionPager_fillPage(YVQuestionPager& pager, long index,
                                const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void questionPager_didSettleOnPage(YVQuestionPager& pager, long index) override;

    // What the twins answer differently.
    // What the question actions send and show on this screen.
    virtual YVQuestionActions::Rules questionActionRules() const = 0;
    // The number a page shows and its caption ("" for none).
    virtual long pageNumber(long row) const = 0;
    virtual std::string pageCaption(long /*row*/) const { return {}; }

    static void outlets(ui::OutletTable<YVTimedDetailViewController>& outletTable);

protected:
    virtual void loadData() = 0;
    virtual std::string analyticsPageName() const = 0;
    virtual std::string answerCardSegue() const = 0;
    // Where the confirmed back alert goes, the saved progress gone.
    virtual void leaveAfterDiscard() = 0;
    // Whether `next` redraws the icons for the new question at once.
    virtual bool redrawsIconsOnNext() const = 0;
    // What a failed refresh of one question shows ("" logs it only).
    virtual std::string oneQuestionFailureText() const = 0;
    // The attempt's countdown and hand-in, made once the subject is known.
    virtual std::shared_ptr<YVTimedCountdown> makeCountdown() = 0;
    virtual std::shared_ptr<YVTimedHandIn> makeHandIn() = 0;
    // What the twins' cards need beyond the questions and the subject.
    virtual void prepareCard(YVAnswerCardViewController& card) = 0;

    // Loads by the old-style road the reply's "data" of the shape asked for
    // and hands it over while the screen lives. A refusal shows the server's
    // text ("加载失败" when it has none), data of another shape "加载失败", and a
    // failed transfer `failedText` ("" logs it only).
    void load(const std::string& path, const fnd::Value& parameters, ServerRequest::Data shape,
              std::function<void(const fnd::Value& data)> arrived, const std::string& failedText);

    // The questions arrived: pages, then the attempt begins (countdown and restore offer).
    void questionsLoaded(const fnd::Value& questionDictionaries);

private:
    void makePager();
    void makeToolbar();
    void makeMoreView();
    // The pages from under the unsaved line (or the top) down to the toolbar.
    void layOutPages();
    // The remaining time stands at the right of the navigation bar.
    void showRemainingTimeInTheBar();
    void addBackButton();
    void keepTheTitleClearOfTheBackArrow();
    void removeBackButton();
    ui::ViewPtr makePage(long row, const std::shared_ptr<ui::ScrollView>& holder);
    // Where the pages record their picks: the subject's saved-paper store.
    std::shared_ptr<AnswerSink> answerSink();
    bool oneQuestionAnswered(const ServerAnswer& answer, const ReadingOrder::Ticket& sent);
    bool oneQuestionArrived(const fnd::Value& question);
    // The place of the question of that id in `data`; -1 when the attempt holds none.
    long indexOfQuestion(const std::string& questionId) const;
    void showEmptyPaper();
    // The next login session's reading: the questions, when they never came.
    void readAgain();

    ui::Rect rect_;
    std::shared_ptr<ui::Label> emptyLabel_;
    std::shared_ptr<YVQuestionPager> pager_;
    std::shared_ptr<YVTimedCountdown> countdown_;
    std::shared_ptr<YVTimedHandIn> handIn_;
    std::shared_ptr<YVSavedPaperSink> answers_;
    std::shared_ptr<YVQuestionActions> actions_;
    std::shared_ptr<YVButtonBar> toolbar_;
    std::shared_ptr<ui::Control> moreView_;
    std::shared_ptr<YVButtonBar> morePanel_;
    std::shared_ptr<UnsavedProgressLine> unsavedLine_;
    // A question read again after a newer change of its note or favourite
    // was answered is older than what the screen shows, and is dropped.
    ReadingOrder readings_;
    // The exit question while it is open.
    std::weak_ptr<ui::AlertView> backAlert_;
    // Readings sent by `load`, the last one's number.
    unsigned loads_ = 0;
    std::shared_ptr<SessionReader> sessionReads_;
};
