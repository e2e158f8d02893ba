// The report analysis pager (storyboard "Main", scene
// "YVChengJiJieXiViewController"): the analysed questions of a handed-in
// test or paper side by side (a swipe moves one question), each on the
// read-only page with the recorded answer marked and the analysis open;
// below, the bar of five buttons:
// 错题解析 / 全部解析 (which questions are paged), 笔记, 收藏 (filed or dropped
// as a report analysis, module "6"), 分享, 纠错; in the navigation bar the
// lesson button opens the exam-point lessons of the question's category.
//
// The opener sets the questions, the one shown first, the title and whether
// it is a paper's (the analytics pages "ExamReport_…" or "testReport_…").
// The question the buttons act on is always one of the list shown
// (YVAnalysisList): the toggle and a first question past the end go to the
// last one, and an empty list shows "没有可查看的题目" and acts on nothing.
// After a note or favourite the question is read again ("question/getOne")
// and its buttons show the new state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ReadingOrder.h"
#include "core/ServerAnswer.h"
#include "exam/YVAnalysisList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "questions/AnswerAnalysisPage.h"
#include "questions/pages/YVQuestionPager.h"
#include "questions/toolbar/YVQuestionActions.h"

class YVChengJiJieXiViewController : public ui::ViewController,
                                     public AnswerAnalysisPage,
                                     public YVQuestionPagerOwner,
                                     public YVQuestionActionsHost {
public:
    static constexpr const char* kEmptyText = "没有可查看的题目";
    static constexpr const char* kNoLesson = "暂无此解析";
    // The bar's buttons by tag; the image view under a button has tag + 10, its label tag + 20.
    enum Button : long { kToggle = 1, kNote = 2, kFavourite = 3, kShare = 4, kErrorReport = 5 };

    void setSelectedIndex(int index) override { selectedIndex = index; }
    void setData(std::vector<YVXingCeDetailPtr> questions) override { data = std::move(questions); }
    void setSubTitle(const std::string& text) override { subTitle = text; }
    void setIsKaoShi(bool paper) override { isKaoShi = paper; }

    int selectedIndex = 0;
    std::vector<YVXingCeDetailPtr> data;
    std::string subTitle;
    bool isKaoShi = false;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The bar's buttons, by the sender's tag (any other tag reports an error).
    void bottomClick(const fnd::ObjectPtr& sender);
    // The lesson button: the lessons of the first category of the question on show.
    void lianxi(const fnd::ObjectPtr& sender = nullptr);

    // What is paged and the place of the question on show.
    const YVAnalysisList& list() const { return list_; }
    // The page view the analytics service hears.
    std::string analyticsPageName() const;
    // Shows the question at the index of the list shown (kept within it).
    void showQuestionAtIndex(long index);
    long currentIndex() const { return list_.current(); }
    // The scroll view the page on show lies in (nothing when there is none).
    std::shared_ptr<ui::ScrollView> pageScrollView() const;
    // Whether the bar shows the button's selected face (note or favourite).
    bool showsSelected(long tag);

    long numberOfPagesInQuestionPager(YVQuestionPager& pager) override;
    void questionPager_fillPage(YVQuestionPager& pager, long index,
                                const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void questionPager_didSettleOnPage(YVQuestionPager& pager, long index) override;

    // YVQuestionActionsHost (the pager has no clock)
    std::shared_ptr<ui::ViewController> questionScreen() override;
    YVXingCeDetailPtr questionOnScreen() override { return list_.currentQuestion(); }
    void stopTimer() override {}
    void resumeTimer() override {}
    void loadOneQuestion(const std::string& questionId) override;
    // The same, `readBack` called once the answer has been handled.
    void loadOneQuestion(const std::string& questionId, std::function<void(bool read)> readBack) override;
    void studyRecordChanged(const std::string& questionId, const YVStudyRecordChange& change) override;

private:
    void buildViews();
    void buildBar(double top, double width);
    void setIcons(const YVXingCeDetailPtr& question);
    void setToggleFace();
    bool oneQuestionArrived(const ServerAnswer& answer, const ReadingOrder::Ticket& sent);

    YVAnalysisList list_;
    // A question read again after a newer change of its note or favourite
    // was answered is older than what the list holds, and is dropped.
    ReadingOrder readings_;
    std::shared_ptr<YVQuestionActions> actions_;
    std::shared_ptr<ui::Label> emptyLabel_;
    std::shared_ptr<YVQuestionPager> pager_;
    std::shared_ptr<ui::View> bar_;
};
