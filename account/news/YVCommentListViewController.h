// The comments of a news article, the scene "YVCommentListViewController" of
// the storyboard "Main", opened with the article's id (setNewsInfoId). Pages
// of ten from "comment/list", the loading row after a full page, pull to
// refresh. The pages and the one request in flight are YVNewsPages'.
// After another login the first page is read again.
#pragma once

#include <memory>
#include <string>

#include "account/news/YVNewsPages.h"
#include "core/SessionReader.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "shell/MyTableView.h"

#include "core/ServerAnswer.h"

class YVCommentListViewController : public ui::ViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public MyTableViewDelegate {
public:
    static constexpr const char* kPageName = "Argument_List";
    static constexpr double kTextWidth = 255;
    static constexpr int kTextFontSize = 16;

    void setNewsInfoId(const std::string& value) { newsInfoId = value; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Sends the request of one page the pages ask.
    void loadData(const PagedList::Ask& ask, PagedList::Reply reply);
    void myTableViewLoadDataAgain() override;
    void endFresh();

    // The height of a comment row: the text at 16 points within 255, + 12 + 40.
    static double commentRowHeight(const std::string& text);

    long tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                             const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                 bool decelerate) override;

    std::weak_ptr<MyTableView> table;
    std::string newsInfoId;
    YVNewsPages pages{[this](const PagedList::Ask& ask, PagedList::Reply reply) { loadData(ask, std::move(reply)); }};

    static void outlets(ui::OutletTable<YVCommentListViewController>& table);

private:
    void pageArrived(bool brought, const ServerAnswer& answer);

    std::shared_ptr<SessionReader> sessionReads_;
};
