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
// goes through the run, which sends what is pending first. The question
// toolbar (YVQuestionToolbar) lies along the bottom.
//
// Slots and pages: one slot per question (YVPracticeSlots), filled ten at a
// time. Coming to rest on an unloaded slot loads its page in full (the run
// clock starts again); on a loaded one, the page holding the slot five
// places ahead is fetched if it is not loaded yet. An unanswered question
// shows on the practice page, an answered one on the read-only page.
//
// Openers make it by class name (or from "Main"), set the inputs and push it.
#pragma once

#include <memory>
#include <string>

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
#include "practice/pages/YVLoadFailureView.h"
#include "practice/pages/YVPracticeAnswerSink.h"
#include "practice/pages/YVQuestionPager.h"
#include "practice/toolbar/YVQuestionToolbar.h"
#include "practice/toolbar/YVQuestionToolbarHost.h"

class YVXingCeLianXiDetailViewController : public ui::ViewController,
                                           public YVPracticeAnswerSink,
                                           public YVQuestionPagerOwner,
                                           public YVPracticeRunHost,
                                           public YVQuestionToolbarHost,
                                           public YVProgressPanelHost {
public:
    // --- inputs, read when the view loads
    // The chosen category and its descendants: ids as the opener has them.
    void setCategoryIds(const fnd::Value& ids) { categoryIds = ids; }
    // The chosen category: the key of the saved position.
    void setCategoryId(const std::string& id) { categoryId = id; }
    void setCategoryName(const std::string& name) { categoryName = name; }
    // 0 when the opener has no count: the screen asks the server.
    void setQuestionCount(long count) { questionCount = count; }
    void setIsFromCuoTiBen(bool value) { fromCuoTiBen = value; }
    void setIsFromJiangjie(bool value) { isFromJiangjie = value; }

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
    const std::shared_ptr<YVQuestionToolbar>& toolbar() const { return toolbar_; }
    const std::shared_ptr<YVProgressPanel>& progressPanel() const { return progressPanel_; }
    // Answers handed over and not yet accepted by the server.
    fnd::Value datiArray() const;

    // --- operations
    // Re-reads one question's note and favourite ("question/getOne").
    void loadOneQuestion(const std::string& questionId) override;
    // Shows the note and favourite state of a slot in the toolbar.
    void tubiaoShowWithIndex(long index);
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
    double practiceRunStartTime() override { return runClock->startDate().since1970; }
    long long practiceRunDoTime() override { return runClock->elapsed(); }
    void practiceRunBackToFirstQuestion() override;
    void practiceRunPushScreen(const std::shared_ptr<ui::ViewController>& screen) override;
    void practiceRunLeave() override;

    // --- YVQuestionToolbarHost
    std::shared_ptr<ui::ViewController> toolbarScreen() override { return self<ui::ViewController>(); }
    std::size_t toolbarQuestionCount() const override { return static_cast<std::size_t>(slots.count()); }
    std::shared_ptr<YVXingCeDetail> toolbarQuestionAt(std::size_t index) const override;
    std::size_t toolbarCurrentIndex() const override { return static_cast<std::size_t>(currentIndexRow); }
    void setToolbarCurrentIndex(std::size_t index) override { currentIndexRow = static_cast<long>(index); }
    void stopTimer() override { runClock->stop(); }
    void resumeTimer() override { runClock->resume(); }
    void showProgressPanel() override;
    void replaceQuestionSlots(std::vector<std::shared_ptr<YVXingCeDetail>> records) override;
    std::size_t visiblePageIndex() const override;
    void reloadPageTable() override { pager_->reloadData(); }
    void setCurrentPage(long page) override { currentPage = page; }
    void reloadQuestionList() override { loadData(); }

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
    std::string questionsPath() const;
    void loadData();
    // `generation`: the slots' numbering when the page was asked for.
    ServerRequest pageRequest(long page) const;
    void pageArrived(long page, unsigned generation, const ServerAnswer& answer);
    void loadNextPageDataWithNextPage(long page);
    void savePosition();

    std::shared_ptr<YVQuestionPager> pager_;
    std::shared_ptr<YVQuestionToolbar> toolbar_;
    // Grows when a removal renumbers the slots: a page asked for before
    // holds the old numbering and is dropped.
    unsigned slotsGeneration_ = 0;
    std::shared_ptr<YVProgressPanel> progressPanel_;
    std::shared_ptr<YVPracticeRun> run_;
    std::shared_ptr<YVLoadFailureView> failureView_;
    // The start is known (the resume answered): only then is there a position to save.
    bool resumed_ = false;
};
