// The frequently asked questions (scene "QXUserCenter_QAViewController" of
// the storyboard "QXUserCenter", made with newThis and pushed): one section
// per question, its whole answer in the row. Pulling down reloads from the
// first page, pulling up the footer asks for the page after the last one
// received; the footer shows only once a full page (20) is listed. Pages
// count from 0 here (the view model's request sends page + 1). The paging,
// both controls and the failure's text are the one paged list's (PagedList).
//
// A valid reply makes its page the last one received: page 0 replaces the
// list, later pages are appended (an empty page still counts). An invalid
// reply (server refusal or transport failure) shows its text and keeps the
// list and the last page received, so the next pull-up asks again.
#pragma once

#include <memory>
#include <vector>

#include "account/QXQuestionModel.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "shell/PagedList.h"
#include "shell/QXUViewController.h"

class QXUserCenter_QAViewController : public QXUViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
public:
    static constexpr unsigned kPageSize = 20;
    // What a page that did not come on the way says.
    static constexpr const char* kFailureText = "网络异常,请稍后再试";

    void viewDidLoad() override;

    void setupRefresHeaderControll();

    long numberOfSectionsInTableView(const ui::TableViewPtr& tableView) override;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                             const ui::IndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;

    void onDismiss();
    void onPostQA();

    static void outlets(ui::OutletTable<QXUserCenter_QAViewController>& table);

    std::weak_ptr<ui::TableView> tableView;
    // The questions listed so far.
    const std::vector<std::shared_ptr<QXQuestionModel>>& models() const;

    // The refresh controls the table carries once the view has loaded.
    std::weak_ptr<ui::RefreshHeader> header;
    std::weak_ptr<ui::RefreshFooter> footer;

private:
    std::shared_ptr<PagedRows<std::shared_ptr<QXQuestionModel>>> list_;
};
