// The answer card of the timed test: one grid of all the test's questions in
// the scroll view `bgScrollView` (YVDaTiView3 tiles numbered from 1 in the
// test's order), built once when the card loads; the scroll view's content is
// as tall as the grid. Scene "YVDaTiKa_ceshiViewController" of "Main", the
// root of the navigation scene "YVDaTiKa_ceshiNavigation" that the test's
// segue "ceshi_datika" presents.
#pragma once

#include <memory>

#include "platform/ui/ScrollView.h"
#include "practice/timed/YVAnswerCardViewController.h"
#include "questions/grid/YVDaTiView3.h"

class YVDaTiKa_ceshiViewController : public YVAnswerCardViewController {
public:
    void setXingceVC(const std::shared_ptr<YVAnswerCardHost>& screen) { xingceVC = screen; }

    void viewDidLoad() override;

    std::weak_ptr<YVAnswerCardHost> xingceVC;
    std::weak_ptr<ui::ScrollView> bgScrollView;

    const std::vector<std::shared_ptr<YVDaTiView3>>& tiles() const { return tiles_; }

    static void outlets(ui::OutletTable<YVDaTiKa_ceshiViewController>& outletTable);

protected:
    std::string cardTitle() const override { return "答题卡"; }
    std::shared_ptr<YVAnswerCardHost> host() const override { return xingceVC.lock(); }

private:
    std::vector<std::shared_ptr<YVDaTiView3>> tiles_;
};
