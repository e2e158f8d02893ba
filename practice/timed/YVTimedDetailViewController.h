// The timed test and the timed paper, told once: one question per sideways
// page (YVQuestionPager, each page a YVKaoShiView), the
// toolbar under the pages, the remaining time in `daojishuLabel`, and a back
// button on the window that asks before it throws the attempt away.
//
// A subclass loads its questions (`loadData`) and hands them to
// `questionsLoaded`, which shows the first page and begins the attempt: the
// countdown (YVTimedCountdown) starts and offers a saved attempt back, and
// the hand-in (YVTimedHandIn) stands ready for the toolbar, the answer card
// and the time-up. Where the twins differ (numbers and captions of the
// pages, where the back alert leaves to, the answer-card segue, texts of
// failures, the countdown and hand-in they make) a virtual function answers.
//
// Sound limits the screens keep: an empty question list shows "暂无试题" and
// starts no countdown; a position is never taken past the last question;
// `loadOneQuestion` with an id no held question has changes nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QXCountdownScreen.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/net/Error.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "practice/pages/YVKaoShiViewDelegate.h"
#include "practice/pages/YVQuestionPager.h"
#include "practice/records/YVXingCeDetail.h"
#include "practice/timed/YVAnswerCardViewController.h"
#include "practice/timed/YVAnswerCardHost.h"
#include "practice/timed/YVTimedCountdown.h"
#include "practice/timed/YVTimedCountdownHost.h"
#include "practice/timed/YVTimedHandIn.h"
#include "practice/timed/YVTimedHandInHost.h"
#include "practice/toolbar/YVQuestionToolbar.h"
#include "practice/toolbar/YVQuestionToolbarHost.h"

class YVTimedDetailViewController : public ui::ViewController,
                                    public QXCountdownScreen,
                                    public YVQuestionPagerOwner,
                                    public ui::AlertViewDelegate,
                                    public YVTimedCountdownHost,
                                    public YVTimedHandInHost,
                                    public YVAnswerCardHost,
                                    public YVQuestionToolbarHost,
                                    public YVKaoShiViewDelegate {
public:
    // The alerts' tags: the network alert of `next`, the back alert (the
    // hand-in's alerts are 2 and 3, the restore offer 4).
    static constexpr long kNetworkAlertTag = 0;
    static constexpr long kBackAlertTag = 1;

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

    // The countdown and hand-in of the attempt (none until the questions are there), the toolbar.
    const std::shared_ptr<YVTimedCountdown>& countdown() const { return countdown_; }
    const std::shared_ptr<YVTimedHandIn>& handIn() const { return handIn_; }
    const std::shared_ptr<YVQuestionToolbar>& toolbar() const { return toolbar_; }
    // Seconds left; 0 before the attempt began.
    int daoshu() const { return countdown_ ? countdown_->daoshu() : 0; }
    // The hand-in was accepted: the countdown no longer restarts by itself.
    bool isJiaojuan() const { return handIn_ && handIn_->isJiaojuan(); }

    void setQuestionSubjectTitle(const std::string& text) { questionSubjectTitle = text; }
    void setModuleId(const std::string& id) { moduleId = id; }

    void viewDidLoad() override;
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
    // A pan over the screen moves the pages; a short one (0.15 s or less)
    // flicks one page on or back.
    void handleGesture(const std::shared_ptr<ui::PanGestureRecognizer>& recognizer);
    // Shows the page at the position (held within the questions there are).
    void scrollToQuestion(long index, bool animated);
    // Redraws the toolbar's note and favourite icons for the question at the position.
    void tubiaoShowWithIndex(long index);

    // Reads one question again and takes over its favourite and note.
    void loadOneQuestion(const std::string& questionId) override;

    // The back button: stops the countdown and asks before leaving.
    void back();
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

    // --- the countdown (the application delegate, the toolbar)
    void startTheBackgroundJob() override;
    void zanting() override;
    void start() override;
    void stopTimer() override;
    void resumeTimer() override;
    bool isPause() const override { return countdown_ && countdown_->isPause(); }
    void setIsPause(bool paused) override;
    // The saved answers, time and start time of the subject go.
    void discardSavedProgress();

    // --- what the countdown, the hand-in, the answer card and the toolbar ask
    void countdownShows(const std::string& text) override;
    void countdownRanOut() override;
    void savedAttemptDiscarded() override;
    void pauseCleared() override;
    // Shown (or coming on) with the application in front.
    bool countdownMayRun() const override;
    std::shared_ptr<ui::ViewController> handInScreen() override { return self<ui::ViewController>(); }
    long handInQuestionCount() override { return static_cast<long>(data.size()); }
    void scrollViewToRow(long row) override;
    void readyJiaojuan() override;
    std::shared_ptr<ui::ViewController> toolbarScreen() override { return self<ui::ViewController>(); }
    std::size_t toolbarQuestionCount() const override { return data.size(); }
    std::shared_ptr<YVXingCeDetail> toolbarQuestionAt(std::size_t index) const override;
    std::size_t toolbarCurrentIndex() const override { return static_cast<std::size_t>(currentIndex); }
    void setToolbarCurrentIndex(std::size_t index) override;
    void reloadCurrentPage() override;
    void showAnswerCard() override;
    // The answer card gets the questions, the subject and this screen.
    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr& sender) override;

    // --- the pages
    long numberOfPagesInQuestionPager(YVQuestionPager& pager) override;
    void questionPager_fillPage(YVQuestionPager& pager, long index,
                                const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void questionPager_didSettleOnPage(YVQuestionPager& pager, long index) override;

    // What the twins answer differently.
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
    virtual YVQuestionToolbar::Screen toolbarKind() const = 0;
    // The attempt's countdown and hand-in, made once the subject is known.
    virtual std::shared_ptr<YVTimedCountdown> makeCountdown() = 0;
    virtual std::shared_ptr<YVTimedHandIn> makeHandIn() = 0;
    // What the twins' cards need beyond the questions and the subject.
    virtual void prepareCard(YVAnswerCardViewController& card) = 0;

    // Posts the request; both answers come back only while the screen lives.
    void post(const std::string& path, const fnd::Value& parameters, std::function<void(const fnd::Value&)> success,
              std::function<void(const net::ErrorPtr&)> failure);
    // The reply's "data" when "respCode" is an integer 0 and "data" is a
    // list (or a dictionary); else the error text for the candidate.
    static fnd::Result<fnd::Value, std::string> listOf(const fnd::Value& reply);
    static fnd::Result<fnd::Value, std::string> dictionaryOf(const fnd::Value& reply);

    // The questions arrived: pages, then the attempt begins (countdown and restore offer).
    void questionsLoaded(const fnd::Value& questionDictionaries);

private:
    void makePager();
    // The remaining time stands at the right of the navigation bar.
    void showRemainingTimeInTheBar();
    void addBackButton();
    void removeBackButton();
    ui::ViewPtr makePage(long row, const std::shared_ptr<ui::ScrollView>& holder);
    void oneQuestionArrived(const fnd::Value& reply);
    void showEmptyPaper();

    ui::Rect rect_;
    double y_ = 0;
    fnd::Date moveStartDate_;
    std::shared_ptr<ui::Label> emptyLabel_;
    std::shared_ptr<YVQuestionPager> pager_;
    std::shared_ptr<YVTimedCountdown> countdown_;
    std::shared_ptr<YVTimedHandIn> handIn_;
    std::shared_ptr<YVQuestionToolbar> toolbar_;
};
