// The untimed practice screen: pages sideways, one question per page,
// through every question of the chosen categories, starting where the
// candidate stopped last time, and keeps that position on the server when
// it goes out of sight.
//
// Modes, chosen by the opener:
//   practice (nothing set): questions from "question/practice"; answers
//     are handed to the run; the first page opens at the saved position;
//   wrong-question book (setIsFromCuoTiBen): questions from
//     "question/getWrong"; no answers are kept; opens at the first question
//     and saves no position (a slot of the book is none in the category);
//   from a lesson (setIsFromJiangjie): as practice, without the "讲解"
//     button that otherwise opens the lessons of the question's category.
//
// Answers: the practice page hands each answer over; the run (YVPracticeRun)
// writes it into its question and posts the answers in batches; leaving
// goes through the run, which sends what is pending first. Its button bar
// lies along the bottom: note, favourite, progress, share and error report
// (in the wrong-question book: delete, note, favourite, share, error
// report); the question actions (YVQuestionActions) do what they say.
//
// Slots and pages: one slot per question (YVPracticeSlots), filled ten at a
// time. Coming to rest on an unloaded slot loads its page in full (the run
// clock starts again); on a loaded one, the page holding the slot five
// places ahead is fetched if it is not loaded yet. An unanswered question
// shows on the practice page, an answered one on the read-only page.
//
// A start or a page whose answer was dropped because the login session
// ended shows no failure: its wait ends. Kept under the login that 重新登录
// opens, the screen reads again for the next session once it shows: the
// run from its start when it had none, else the page the candidate is on.
//
// Openers make it by class name (or from "Main"), set the inputs and push it;
// other features' screens set them through PracticeRunPage.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/PracticeRunPage.h"
#include "core/ReadingOrder.h"
#include "core/SessionReader.h"
#include "core/ServerRequest.h"
#include "platform/foundation/Value.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "practice/drill/YVProgressPanel.h"
#include "practice/drill/YVPracticeResume.h"
#include "practice/drill/YVPracticeRun.h"
#include "practice/drill/YVPracticeRunHost.h"
#include "practice/drill/YVPracticeRunClock.h"
#include "practice/drill/YVPracticeSlots.h"
#include "questions/pages/YVLoadFailureView.h"
#include "questions/pages/YVPracticeAnswerSink.h"
#include "questions/pages/YVQuestionPager.h"
#include "questions/toolbar/YVButtonBar.h"
#include "questions/toolbar/YVQuestionActions.h"
#include "questions/toolbar/YVQuestionActionsHost.h"

class YVXingCeLianXiDetailViewController : public ui::ViewController,
                                           public PracticeRunPage,
                                           public YVPracticeAnswerSink,
                                           public YVQuestionPagerOwner,
                                           public YVPracticeRunHost,
                                           public YVQuestionActionsHost,
                                           public YVProgressPanelHost {
public:
    // --- inputs, read when the view loads (PracticeRunPage)
    void setCategoryIds(const fnd::Value& ids) override { categoryIds = ids; }
    void setCategoryId(const std::string& id) override { categoryId = id; }
    void setCategoryName(const std::string& name) override { categoryName = name; }
    void setQuestionCount(long count) override { questionCount = count; }
    void setIsFromCuoTiBen(bool value) override { fromCuoTiBen = value; }
    void setIsFromJiangjie(bool value) override { isFromJiangjie = value; }

    fnd::Value categoryIds;
    std::string categoryId;
    std::string categoryName;
    long questionCount = 0;
    bool fromCuoTiBen = false;
    bool isFromJiangjie = false;

    // --- run state
    YVPracticeSlots slots;
    // The slot shown; also the position saved when the screen goes.
    long currentIndexRow = 0;
    // The page last asked for in full.
    long currentPage = 1;
    // The per-category counts of "category/questionCount", as received.
    fnd::Value cateQuestCountArray;
    std::shared_ptr<YVPracticeRunClock> runClock = std::make_shared<YVPracticeRunClock>();
    // The run the answers go to (none in the wrong-question book).
    const std::shared_ptr<YVPracticeRun>& run() const { return run_; }
    // The bar along the bottom and the actions its buttons call.
    const std::shared_ptr<YVButtonBar>& toolbar() const { return toolbar_; }
    const std::shared_ptr<YVQuestionActions>& actions() const { return actions_; }
    const std::shared_ptr<YVProgressPanel>& progressPanel() const { return progressPanel_; }
    // Answers handed over and not yet accepted by the server.
    fnd::Value datiArray() const;

    // --- operations
    // Re-reads one question's note and favourite ("question/getOne"); the
    // second form calls `readBack` once the answer has been handled.
    void loadOneQuestion(const std::string& questionId) override;
    void loadOneQuestion(const std::string& questionId, std::function<void(bool read)> readBack) override;
    // What the server's answer to the question's favourite or note left,
    // shown at once.
    void studyRecordChanged(const std::string& questionId, const YVStudyRecordChange& change) override;
    // Shows the note and favourite state of a slot in the toolbar.
    void tubiaoShowWithIndex(long index);
    // Opens the progress panel over the pages (the bar's 进度).
    void showProgressPanel();
    // The bar's 删除: the question leaves the wrong-question book.
    void removeFromWrongBook();
    // After a question left the wrong-question book: the slots that remain (in
    // order, renumbered), one question fewer, the pages reloaded.
    void replaceQuestionSlots(std::vector<std::shared_ptr<YVXingCeDetail>> records);
    // Asks the server again for the page `currentPage` ("question/getWrong" in
    // the wrong-question book, else "question/practice").
    void reloadQuestionList() { loadData(); }
    // Moves to a slot (the progress panel's jump, the last question's way
    // back): scrolls there and loads its page in full when it is not loaded.
    void jumpToSlot(long index, bool animated);
    // The way out (the back button): hands the pending answers over, stops
    // the run clock and pops.
    void back();

    const std::shared_ptr<YVQuestionPager>& pager() const { return pager_; }
    // The note under the pages when there is nothing to page through, with
    // "重新加载" when loading failed.
    const std::shared_ptr<YVLoadFailureView>& failureView() const { return failureView_; }
    const std::shared_ptr<ui::Label>& emptyLabel() const { return failureView_->label(); }

    // --- YVPracticeAnswerSink
    bool isFromCuoTiBen() const override { return fromCuoTiBen; }
    void lianxiPlistFileWrite(const fnd::Value& record) override;

    // --- YVQuestionPagerOwner
    long numberOfPagesInQuestionPager(YVQuestionPager& pager) override;
    void questionPager_fillPage(YVQuestionPager& pager, long index,
                                const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void questionPager_didSettleOnPage(YVQuestionPager& pager, long index) override;
    void questionPagerWillBeginDragging(YVQuestionPager& pager) override;

    // --- YVProgressPanelHost
    long progressQuestionCount() override { return slots.count(); }
    long progressCurrentIndex() override { return currentIndexRow; }
    void progressJumpToIndex(long index) override { jumpToSlot(index, true); }

    // --- YVPracticeRunHost
    std::vector<YVXingCeDetailPtr> practiceRunQuestions() override { return slots.loadedRecords(); }
    YVPracticeRunPayload::Clock practiceRunClock() override {
        return {.startTime = runClock->startDate().since1970, .doTime = runClock->elapsed()};
    }
    void practiceRunBackToFirstQuestion() override;
    void practiceRunPushScreen(const std::shared_ptr<ui::ViewController>& screen) override;
    void practiceRunLeave() override;

    // What the question actions send and show on this screen.
    static YVQuestionActions::Rules questionActionRules();

    // --- YVQuestionActionsHost
    std::shared_ptr<ui::ViewController> questionScreen() override { return self<ui::ViewController>(); }
    // The slot shown; a position past the questions goes back to the first.
    YVXingCeDetailPtr questionOnScreen() override;
    void stopTimer() override { runClock->stop(); }
    void resumeTimer() override { runClock->resume(); }

    // --- view controller
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool navigationShouldPopOnBackButton() override;

    static constexpr double kToolbarHeight = 50;

    // The navigation bar's "讲解" (lessons of the question's category); none from a lesson.
    std::shared_ptr<ui::BarButtonItem> seeBtn;

private:
    void addLessonsButton();
    void layOut();
    void startRun();
    void resumed(const YVPracticeResume::Outcome& outcome);
    void showEmpty(const std::string& text);
    void showLoadFailure(const std::string& text);
    void retryLoading();
    // The next login session's reading: the run started again when it had
    // not started, else the page the candidate is on.
    void readAgain();
    std::string questionsPath() const;
    void loadData();
    // `generation`: the slots' numbering when the page was asked for.
    ServerRequest pageRequest(long page) const;
    void pageArrived(long page, unsigned generation, const ReadingOrder::Ticket& sent, const ServerAnswer& answer);
    // A page dropped because its login session ended: its wait ends, and
    // nothing shows of it (no failure under the next login).
    void pageDropped(unsigned load);
    bool oneQuestionArrived(const ServerAnswer& answer, const ReadingOrder::Ticket& sent);
    // Whether the question's note and favourite of a page asked for at `sent` are taken.
    bool takesNoteAndFavourite(const std::string& questionId, const ReadingOrder::Ticket& sent);
    void loadNextPageDataWithNextPage(long page);
    void savePosition();
    void makeToolbar();
    // The accepted removal: the slots without the question, the screen left
    // when nothing remains, else the page shown (loaded first when it is not there yet).
    void questionLeftWrongBook(const fnd::Value& removedId);
    // The page the pager shows now (its offset divided by the page width), before any clamping.
    std::size_t visiblePageIndex() const;

    std::shared_ptr<YVQuestionPager> pager_;
    std::shared_ptr<YVButtonBar> toolbar_;
    std::shared_ptr<YVQuestionActions> actions_;
    // Grows when a removal renumbers the slots: a page asked for before
    // holds the old numbering and is dropped.
    unsigned slotsGeneration_ = 0;
    // Readings of a question's note and favourite (one question again, or a
    // page) that landed after a newer change of them was answered are dropped.
    ReadingOrder readings_;
    std::shared_ptr<YVProgressPanel> progressPanel_;
    std::shared_ptr<YVPracticeRun> run_;
    std::shared_ptr<YVLoadFailureView> failureView_;
    // The start is known (the resume answered): only then is there a position to save.
    bool resumed_ = false;
    // Pages asked for in full ("加载中"), the last one's number.
    unsigned pageLoads_ = 0;
    std::shared_ptr<SessionReader> sessionReads_;
};
