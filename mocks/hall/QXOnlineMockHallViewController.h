// The exam hall screen: the paper as a row of full-screen pages swiped
// sideways, one question per page, above the five-button footer and the
// row of four extra buttons.
//
// Made with a plain constructor by the hall's mediator, kept and reused for
// every later entry: the mediator sets the paper (`mHolderModel`) and the
// title, then pushes it.
//
//     auto hall = std::make_shared<QXOnlineMockHallViewController>();
//     hall->title = mock.subjectTitle;
//     hall->setMHolderModel(paper);
//     hall->answerSink = answers;   // QXMocksHallAnswers over the paper
//     navigationController->pushViewController(hall, true);
//
// Through the facade it posts kMocksHallVCWillAppearNotification (the
// paper's subject id) as it comes on screen, kMocksHallVCWillDisappearNotification
// as it leaves, and kMocksAnswerSingleQuestionOverNotification (index path
// of the page now at rest; "1" after a move forward or a scroll by code,
// "0" after a swipe back) when a page comes to rest. The shortcut bars act
// while it is on screen and not once it leaves; the device is kept awake
// meanwhile.
//
// While the mediator says the progress is not kept, a line under the
// navigation bar says so (UnsavedProgressLine) and the pages stand below it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AnswerSink.h"
#include "mocks/hall/QXSidewaysPager.h"
#include "mocks/paper/QXOnlineMockExaminationDatasModel.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "shell/QXUViewController.h"
#include "shell/UnsavedProgressLine.h"

class QXHallShortCuts;
class YVButtonBar;
class QXOnlineMockExamCell;

class QXOnlineMockHallViewController : public QXUViewController, public QXSidewaysPagerOwner {
public:
    QXOnlineMockHallViewController();
    ~QXOnlineMockHallViewController() override;

    // The paper the pages show; the pages are built again from it each time
    // the screen comes on screen. A paper set anew starts on its first page,
    // whatever page the kept screen showed last; the entry then takes the
    // candidate on to the question to show.
    void setMHolderModel(QXOnlineMockExaminationDatasModelPtr paper);
    QXOnlineMockExaminationDatasModelPtr mHolderModel;
    // Where the pages record their picks: the paper's answers in the hall's
    // database, given with the paper by the hall's mediator.
    std::shared_ptr<AnswerSink> answerSink;

    // The pager: a table whose row r shows question r.
    ui::TableViewPtr tableView();
    // Scrolls to the question (animated or not); when it ends the page rest
    // is posted with the type "1".
    void scrollToQuestion(long index, bool animated);
    // The loaded page of a question, or nothing when it is not loaded.
    std::shared_ptr<QXOnlineMockExamCell> cellForQuestion(long index);

    // The shortcut keys and their two bars (made with the view).
    const std::shared_ptr<QXHallShortCuts>& shortCuts() const { return shortCuts_; }
    std::shared_ptr<YVButtonBar> shortCutKeyView() const;
    std::shared_ptr<YVButtonBar> shortCutMoreKeyView() const;

    // The line saying the progress is not kept: the words shown, hidden for nothing.
    void showUnsavedProgress(const std::optional<std::string>& words);
    std::shared_ptr<UnsavedProgressLine> unsavedLine();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Never pops: leaving goes through the hall's exit notice.
    bool navigationShouldPopOnBackButton() override;

    long numberOfPagesInPager(QXSidewaysPager& pager) override;
    ui::TableViewCellPtr pager_cellForPage(QXSidewaysPager& pager, long page) override;
    void pager_pageCameToRest(QXSidewaysPager& pager, long page, bool forward) override;

private:
    void keepTheTitleClearOfTheCountdown();
    // The pages from under the unsaved line (or the top) down to the footer.
    void layOutPages();
    std::shared_ptr<QXSidewaysPager> pager_;
    std::shared_ptr<QXHallShortCuts> shortCuts_;
    std::shared_ptr<UnsavedProgressLine> unsavedLine_;
    // Where the pages end: the top of the footer.
    double pagesBottom_ = 0;
};
