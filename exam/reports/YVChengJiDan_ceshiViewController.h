// The score report of a timed test (storyboard "Main", scene
// "YVChengJiDan_ceshiVC", title "行测测试成绩单"): the summary, one grid of
// every question of the attempt ("question/getHistory") and the advice, with
// a bar below: "继续测试" (#continueTest) starts a new test over the same
// categories, "考点讲解" (#testLessons) opens their exam-point lessons.
//
// Leaving after a hand-in asks for a rating at 9 right answers; the way
// back is the review centre or the test tree nearest the root, or, when the
// stack holds neither, the screen the test was opened from; "以后再说"
// goes to the test tree only, and stays when there is none.
#pragma once

#include <memory>
#include <string>

#include "exam/reports/YVScoreReportViewController.h"
#include "platform/ui/View.h"

class YVChengJiDan_ceshiViewController : public YVScoreReportViewController {
public:
    void setIsfromCeshi(bool value) { isfromCeshi = value; }
    void setOpenedAfterHandIn(bool opened) override { setIsfromCeshi(opened); }
    void setCategoryIds(const fnd::Value& ids) override { categoryIds = ids; }
    void setQuestionSubjectTitle(const std::string& text) override { questionSubjectTitle = text; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::shared_ptr<ui::ViewController> wayBack() const override;

    void jixuCeshi();
    void kaodianjiangjie();

    long numberOfSectionsInTableView(const std::shared_ptr<ui::TableView>& tableView) override;
    long tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;

    bool isfromCeshi = false;
    fnd::Value categoryIds;
    std::string questionSubjectTitle;
    std::shared_ptr<ui::View> bottomView;

    static constexpr long long kRatingThreshold = 9;
    static constexpr double kBarHeight = 47;

protected:
    bool openedAfterHandIn() const override { return isfromCeshi; }
    std::string screenTitle() const override { return "行测测试成绩单"; }
    long long ratingThreshold() const override { return kRatingThreshold; }
    YVScoreReportShare::Report shareKind() const override { return YVScoreReportShare::Report::Test; }
    const char* pagerSegue() const override { return "ceshichengjiToJiexi"; }
    bool pagerIsKaoShi() const override { return false; }
    const char* historyFailure() const override { return "加载异常"; }
    void leaveAfterLater() override;
    ui::Rect tableFrame() const override;

private:
    void buildBottomBar();
};
