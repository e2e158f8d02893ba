// The table of the older list screens that reload when pulled down: an
// older-style refresh header one table height above the content, whose
// completed pull becomes one `myTableViewLoadDataAgain` to the owner. The
// owner stays the table's data source and scroll delegate, forwards its
// scrollViewDidScroll and scrollViewDidEndDragging to the two hooks below,
// and calls doneLoadingTableViewData when its reply has been handled.
// While a pull's reload runs the header does not trigger again.
#pragma once

#include <memory>

#include "platform/ui/PullRefreshHeaderView.h"
#include "platform/ui/TableView.h"

class MyTableViewDelegate {
public:
    virtual ~MyTableViewDelegate() = default;
    virtual void myTableViewLoadDataAgain() {}
};

class MyTableView : public ui::TableView, public ui::PullRefreshHeaderViewDelegate {
public:
    using TableView::TableView;

    // YES makes the header once (NO keeps an existing one but switches pulling off).
    void setfreshHeaderView(bool fresh);
    void myScrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView);
    void myScrollViewDidEndDragging(const std::shared_ptr<ui::ScrollView>& scrollView, bool willDecelerate);
    void reloadTableViewDataSource();
    void doneLoadingTableViewData();
    void dragAnimation();

    std::weak_ptr<MyTableViewDelegate> myTable_delegate;
    const std::shared_ptr<ui::PullRefreshHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }
    bool isFresh() const { return isFresh_; }
    bool reloading() const { return reloading_; }

    void pullRefreshTableHeaderDidTriggerRefresh(const std::shared_ptr<ui::PullRefreshHeaderView>&) override;
    bool pullRefreshTableHeaderDataSourceIsLoading(const std::shared_ptr<ui::PullRefreshHeaderView>&) override;

private:
    std::shared_ptr<ui::PullRefreshHeaderView> refreshHeaderView_;
    bool isFresh_ = false;
    bool reloading_ = false;
};
