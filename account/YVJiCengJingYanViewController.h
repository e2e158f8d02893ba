// The grass-roots experience editor ("基层经验"): six kinds as foldable
// sections whose headers are single-choice rows; the five real kinds unfold
// into the year rows "1年", "2年", "2年以上", the sixth ("无") is ticked
// instead. The stored kind starts unfolded with its year ticked. Saving
// sends {"basicWorkExp", "basicWorkYear", "userId"} as
// YVProfileFieldRules::workExperienceToSend decides, or refuses with
// "请选择工作经验！".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/YVProfileFieldEditorViewController.h"
#include "account/YVProfileFieldRules.h"
#include "platform/ui/Button.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"

class YVJiCengJingYanViewController : public YVProfileFieldEditorViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 50;

    std::weak_ptr<ui::TableView> table;
    std::vector<std::string> array;
    long openSection = 0;
    long row = 0;
    bool isNull = false;

    void viewDidLoad() override;
    long numberOfSectionsInTableView(const ui::TableViewPtr& tableView) override;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                             const ui::IndexPath& indexPath) override;
    double tableView_heightForHeaderInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::ViewPtr tableView_viewForHeaderInSection(const ui::TableViewPtr& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
    // A section header tapped (its tag is the kind's code).
    void open(const std::shared_ptr<ui::Button>& sender);
    void save() override;

    static void outlets(ui::OutletTable<YVJiCengJingYanViewController>& table);
};
