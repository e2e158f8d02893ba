/*
 * Puts a pull-to-refresh header above the table and forwards the owner's scroll events to it. A
 * completed pull sets reloading_ and asks the delegate to load; doneLoadingTableViewData clears
 * the flag, tells the header and reloads the rows.
 */
#include "shell/MyTableView.h"

#include "platform/ui/Screen.h"

QD_REGISTER_CLASS(MyTableView);

void MyTableView::setfreshHeaderView(bool fresh) {
    if (fresh) {
        if (!refreshHeaderView_) {
            double height = frame().size.height;
            refreshHeaderView_ = std::make_shared<ui::PullRefreshHeaderView>(
                ui::Rect{0, -height, ui::Screen::mainScreen().bounds().size.width, height});
            // The table itself answers the header's delegate questions; self needs a shared owner.
            refreshHeaderView_->delegate = self<MyTableView>();
            addSubview(refreshHeaderView_);
        }
        refreshHeaderView_->refreshLastUpdatedDate();
        // An empty footer: no separator lines under the last row.
        setTableFooterView(std::make_shared<ui::View>());
    }
    isFresh_ = fresh;
}

void MyTableView::myScrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    // Forwards only while pulling is on and a header exists.
    if (isFresh_ && refreshHeaderView_) refreshHeaderView_->refreshScrollViewDidScroll(scrollView);
}

void MyTableView::myScrollViewDidEndDragging(const std::shared_ptr<ui::ScrollView>& scrollView, bool) {
    if (isFresh_ && refreshHeaderView_) refreshHeaderView_->refreshScrollViewDidEndDragging(scrollView);
}

void MyTableView::reloadTableViewDataSource() {
    reloading_ = true;
    if (auto owner = myTable_delegate.lock()) owner->myTableViewLoadDataAgain();
}

void MyTableView::doneLoadingTableViewData() {
    reloading_ = false;
    // When pulling is off, the flag is cleared but the header is not told and the rows are not
    // reloaded.
    if (!isFresh_) return;
    if (refreshHeaderView_) refreshHeaderView_->refreshScrollViewDataSourceDidFinishedLoading(self<MyTableView>());
    reloadData();
}

void MyTableView::dragAnimation() {
    auto table = self<MyTableView>();
    // Animates a 60-point top inset so the header stays visible while it shows loading.
    ui::View::animateWithDuration(0.2, [table] { table->setContentInset({60, 0, 0, 0}); });
    if (refreshHeaderView_) refreshHeaderView_->setState(ui::PullRefreshState::Loading);
}

void MyTableView::pullRefreshTableHeaderDidTriggerRefresh(const std::shared_ptr<ui::PullRefreshHeaderView>&) {
    reloadTableViewDataSource();
}

bool MyTableView::pullRefreshTableHeaderDataSourceIsLoading(const std::shared_ptr<ui::PullRefreshHeaderView>&) {
    // Stays true from a pull's reload until doneLoadingTableViewData, which keeps the header from
    // triggering again.
    return reloading_;
}
