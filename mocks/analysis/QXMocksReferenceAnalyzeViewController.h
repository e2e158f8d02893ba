// The reference analyses of a handed-in mock: one analysed question a page,
// swiped sideways (QXSidewaysPager), above a five-button bar (错题解析 or
// 全部解析, 笔记, 收藏, 分享, 纠错); the navigation bar's lesson button opens
// the exam-point lesson of the question on show.
//
// Made with a plain constructor by the analysis mediator, kept and reused:
// it sets the record and the questions to page, the title, and pushes it.
// The screen takes no decision about data: through the facade it posts
//   kOnlineMockReferenceAnalyzeWillAppearNotification as it comes on screen,
//   kMocksAnalyzeCellScrollToNextStepNOtification when a page came to rest
//     (its index stored first as the analysis proxy's `mCellIndex`),
//   kMocksAnalyzeEnterIntoDetailVcNotification with the category id of the
//     question on show (the lesson button),
// and its bar's five keys post their notifications while it is on screen,
// showing the faces kMocksAnalyzeSingleButtonStatusChangeNotification asks
// for meanwhile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mocks/QXMocksNotifications.h"
#include "mocks/analysis/QXOnlineMockAnalyzeModel.h"
#include "mocks/hall/QXSidewaysPager.h"
#include "shell/QXUViewController.h"

class QXAnalysisShortCuts;
class YVButtonBar;

class QXMocksReferenceAnalyzeViewController : public QXUViewController, public QXSidewaysPagerOwner {
public:
    ~QXMocksReferenceAnalyzeViewController() override;

    // The record of the analysis (its full list gives the total after the slash).
    void setDataModel(QXOnlineMockAnalyzeModelPtr record) { dataModel = std::move(record); }
    // The questions paged; the pager shows them at once when loaded.
    void setDataArray(std::vector<QXOnlineMockQuestionInfoListModelPtr> questions);
    QXOnlineMockAnalyzeModelPtr dataModel;
    std::vector<QXOnlineMockQuestionInfoListModelPtr> dataArray;

    // The pager's table (made with the view).
    ui::TableViewPtr tableView();
    // Scrolls to the page; its rest is posted when the scroll ends.
    void scrollToPage(long page, bool animated);
    // Puts the page on screen at once, without a rest posted (another list is shown).
    void showPage(long page);
    long currentPage();
    // The shortcut keys and their bar (made with the view).
    const std::shared_ptr<QXAnalysisShortCuts>& shortCuts() const { return shortCuts_; }
    std::shared_ptr<YVButtonBar> shortCutKeyView() const;

    // The lesson button: the exam point of the question on show.
    void showLesson();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    long numberOfPagesInPager(QXSidewaysPager& pager) override;
    ui::TableViewCellPtr pager_cellForPage(QXSidewaysPager& pager, long page) override;
    void pager_pageCameToRest(QXSidewaysPager& pager, long page, bool forward) override;

private:
    std::shared_ptr<QXSidewaysPager> pager_;
    std::shared_ptr<QXAnalysisShortCuts> shortCuts_;
};
