// The answer card of the timed paper: a table with one section per part of
// the paper (YVAnswerCardParts: ranges clamped to the paper's questions, any
// number of parts). A section's header (44 points, a control with tag
// section + 1) shows "partName categoryName (answered/n)" and an arrow, and a
// tap on it folds or unfolds the part; its one row holds the part's grid of
// YVDaTiView tiles numbered by their place in the paper. Every part starts
// unfolded; a row built again (unfolding, scrolling) reads the saved answers
// again. Part headers scroll away with the grid instead of sticking.
// Scene "YVDaTiKaViewController" of "Main", the root of the navigation scene
// "YVDaTiKaNavigation" that the paper's segue "datika" presents.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "practice/timed/YVAnswerCardParts.h"
#include "practice/timed/YVAnswerCardViewController.h"

class YVDaTiKaViewController : public YVAnswerCardViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
public:
    static constexpr double kHeaderHeight = 44;

    void setCateGoryArray(const fnd::Value& parts) { cateGoryArray = parts; }
    void setKaoshiDetail(const std::shared_ptr<YVAnswerCardHost>& screen) { kaoshiDetail = screen; }

    void viewDidLoad() override;

    void sectionClick(const fnd::ObjectPtr& sender);
    bool isOpen(long section) const;

    long numberOfSectionsInTableView(const std::shared_ptr<ui::TableView>& tableView) override;
    long tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;
    double tableView_heightForHeaderInSection(const Table& tableView, long section) override;
    ui::ViewPtr tableView_viewForHeaderInSection(const Table& tableView, long section) override;
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;

    fnd::Value cateGoryArray;
    std::weak_ptr<YVAnswerCardHost> kaoshiDetail;
    std::weak_ptr<ui::TableView> table;

    const std::vector<YVAnswerCardParts::Part>& parts() const { return parts_; }
    // The header text of a section: "partName categoryName (answered/n)".
    std::string headerText(long section) const;

    static void outlets(ui::OutletTable<YVDaTiKaViewController>& outletTable);

protected:
    std::string cardTitle() const override { return "答题卡"; }
    std::shared_ptr<YVAnswerCardHost> host() const override { return kaoshiDetail.lock(); }

private:
    const YVAnswerCardParts::Part* partAt(long section) const;

    std::vector<YVAnswerCardParts::Part> parts_;
    // One flag per part: unfolded.
    std::vector<bool> open_;
};
