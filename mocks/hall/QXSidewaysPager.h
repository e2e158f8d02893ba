// A sideways pager of full-width pages, one per row: a table turned a
// quarter turn anticlockwise, each row as high as the pager is wide and its
// cell's content turned back upright, paging on. Its owner makes the cells
// (registered on `table()`) and hears when a page has come to rest by the
// rules of QXPageRestTracker: after a swipe that turned a page, and after
// every scroll made by code (`scrollToPage`), forward or back.
//
// The exam hall uses it; the analysis pagers can take it as they are.
// The pager is the table's data source and delegate (held weakly by the
// table), so its owner keeps it; it holds its owner weakly.
#pragma once

#include <memory>

#include "mocks/hall/QXPageRestTracker.h"
#include "platform/foundation/Object.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class QXSidewaysPager;

class QXSidewaysPagerOwner {
public:
    virtual ~QXSidewaysPagerOwner() = default;
    virtual long numberOfPagesInPager(QXSidewaysPager& pager) = 0;
    // The cell of the page (dequeued from the pager's table); the pager turns its content upright.
    virtual ui::TableViewCellPtr pager_cellForPage(QXSidewaysPager& pager, long page) = 0;
    // A page came to rest; forward after a move forward or a scroll by code.
    virtual void pager_pageCameToRest(QXSidewaysPager& pager, long page, bool forward) = 0;
};

class QXSidewaysPager : public fnd::Object, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // frame: where the pager stands, upright (its width is the page width).
    static std::shared_ptr<QXSidewaysPager> make(const ui::Rect& frame);

    const ui::TableViewPtr& table() const { return table_; }
    void setOwner(const std::shared_ptr<QXSidewaysPagerOwner>& owner) { owner_ = owner; }

    double pageWidth() const;
    // The page on screen: the offset over the width, truncated, kept within the pages.
    long currentPage();
    // Scrolls to the page (ignored when there is none); when it ends (at once
    // when it is not animated or the page is already shown), the page's rest
    // is reported as forward.
    void scrollToPage(long page, bool animated);
    void reloadData();
    // Puts the first page on screen at once, with no rest reported: the
    // pager shows another set of pages.
    void showFirstPage();

    long tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                 bool decelerate) override;
    void scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void scrollViewDidEndScrollingAnimation(const std::shared_ptr<ui::ScrollView>& scrollView) override;

    const QXPageRestTracker& tracker() const { return tracker_; }

private:
    void report(const std::optional<QXPageRestTracker::Rest>& rest);

    ui::TableViewPtr table_;
    std::weak_ptr<QXSidewaysPagerOwner> owner_;
    QXPageRestTracker tracker_;
};
