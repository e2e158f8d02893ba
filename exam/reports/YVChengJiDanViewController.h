// The score report of a timed paper (storyboard "Main", scene
// "datiChengji", title "模拟考试成绩单"). It shows the summary of the
// score dictionary at once, then loads the paper's parts ("subject/part"
// {"id": subject}) and, once they are there, the attempt's questions; a
// failed parts request leaves the summary alone ("加载失败！").
//
// Sections: the summary; one foldable grid per part (all folded at first; a
// tap on the header #reportPart<s> unfolds it); the advice; the exam points
// of "categorys", each with its lesson (the lesson page, request type "4")
// and practice (a practice run of that category). Without parts the summary
// stands alone. While the table scrolls down, the top inset follows the
// offset up to a header's height, so the part headers scroll away with it.
//
// Leaving after a hand-in asks for a rating at 71 right answers; the way
// back is the paper list or the mock main screen nearest the root, or, when
// the stack holds neither, the screen the paper was opened from.
#pragma once

#include <memory>

#include "exam/reports/YVScoreReportViewController.h"

class YVChengJiDanViewController : public YVScoreReportViewController {
public:
    void setIsfromKoshi(bool value) { isfromKoshi = value; }
    void setOpenedAfterHandIn(bool opened) override { setIsfromKoshi(opened); }

    std::shared_ptr<ui::ViewController> wayBack() const override;

    // A part header: folds or unfolds its grid.
    void sectionClick(const fnd::ObjectPtr& sender);
    // An exam point's lesson and practice buttons.
    void jiexi(const fnd::ObjectPtr& sender);
    void lianxi(const fnd::ObjectPtr& sender);

    long numberOfSectionsInTableView(const std::shared_ptr<ui::TableView>& tableView) override;
    long tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;
    double tableView_heightForHeaderInSection(const Table& tableView, long section) override;
    ui::ViewPtr tableView_viewForHeaderInSection(const Table& tableView, long section) override;
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;

    const YVScoreReportLayout& reportLayout() const { return layout; }

    bool isfromKoshi = false;
    // The paper's parts from "subject/part", in reply order.
    fnd::Value cateGoryArray;

    static constexpr long long kRatingThreshold = 71;

protected:
    bool openedAfterHandIn() const override { return isfromKoshi; }
    std::string screenTitle() const override { return "模拟考试成绩单"; }
    long long ratingThreshold() const override { return kRatingThreshold; }
    YVScoreReportShare::Report shareKind() const override { return YVScoreReportShare::Report::Paper; }
    const char* pagerSegue() const override { return "chengjiToJiexi"; }
    bool pagerIsKaoShi() const override { return true; }
    const char* historyFailure() const override { return "加载失败！"; }
    void load() override;

private:
    void partsArrived(const ServerAnswer& answer);
    fnd::Value examPoints() const;
    fnd::Value examPointOf(const fnd::ObjectPtr& sender) const;
    double summaryHeight() const;
};
