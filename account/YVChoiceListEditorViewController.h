// A profile field chosen from a short list (gender, education): one row of
// 50 points per choice, made from the single-choice row; the stored code
// starts ticked (0, no tick, when empty or not a number); tapping a row
// ticks it. Saving sends {field: code}, or shows the editor's message when
// nothing is ticked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/YVProfileFieldEditorViewController.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"

class YVChoiceListEditorViewController : public YVProfileFieldEditorViewController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 50;

    std::weak_ptr<ui::TableView> table;
    // The ticked code, 0 for none.
    long chosenCode = 0;

    void viewDidLoad() override;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                             const ui::IndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
    void save() override;

    static void outlets(ui::OutletTable<YVChoiceListEditorViewController>& table);

protected:
    virtual const std::vector<std::string>& names() const = 0;
    virtual std::string fieldKey() const = 0;
    virtual std::string emptyMessage() const = 0;
    virtual fnd::Value storedValue(const YVUserInfo& record) const = 0;
};

// Gender: "男" 1, "女" 2; its save action is "seg:".
class YVXingBieViewController : public YVChoiceListEditorViewController {
protected:
    const std::vector<std::string>& names() const override;
    std::string fieldKey() const override { return "sex"; }
    std::string emptyMessage() const override { return "性别不能为空"; }
    fnd::Value storedValue(const YVUserInfo& record) const override { return record.sex; }
    std::string saveSelector() const override { return "seg:"; }
};

// Education: "大专" 1 … "其他" 5.
class YVJiaoYuViewController : public YVChoiceListEditorViewController {
public:
    void viewDidLoad() override;

protected:
    const std::vector<std::string>& names() const override;
    std::string fieldKey() const override { return "education"; }
    std::string emptyMessage() const override { return "请选择您的受教育程度！"; }
    fnd::Value storedValue(const YVUserInfo& record) const override { return record.education; }
};
