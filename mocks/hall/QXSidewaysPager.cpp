/*
 * Builds the rotated table and acts as its data source and delegate. The table's scroll callbacks
 * feed tracker_, and report hands each rest the tracker finds to the owner. Rows and cells come
 * from the owner through a weak link, so a pager without an owner shows no pages. scrollToPage
 * either reports at once or leaves the report to scrollViewDidEndScrollingAnimation.
 */
#include "mocks/hall/QXSidewaysPager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::shared_ptr<QXSidewaysPager> QXSidewaysPager::make(const ui::Rect& frame) {
    auto pager = std::make_shared<QXSidewaysPager>();
    auto table = std::make_shared<ui::TableView>();
    // After the turn, the table's vertical scroll runs sideways, so contentOffset.y counts page
    // widths.
    table->setTransform(ui::AffineTransform::makeRotation(-std::numbers::pi / 2));
    table->setFrame(frame);
    table->pagingEnabled = true;
    table->showsVerticalScrollIndicator = false;
    table->showsHorizontalScrollIndicator = false;
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setSeparatorColor(ui::Color::clearColor());
    // Each row is as tall as the upright frame is wide, so one row fills one page.
    table->rowHeight = frame.size.width;
    table->setDataSource(pager);
    table->setDelegate(pager);
    pager->table_ = table;
    // The tracker gets the same width as the rows, so its whole-page test matches row boundaries.
    pager->tracker_.setPageWidth(frame.size.width);
    return pager;
}

// Because of the quarter turn, the table's bounds height is the upright width.
double QXSidewaysPager::pageWidth() const { return table_->bounds().size.height; }

long QXSidewaysPager::currentPage() {
    const long count = table_->numberOfRowsInSection(0);
    const double width = pageWidth();
    if (count <= 0 || width <= 0) return 0;
    // With width 375, an offset of 560 gives 1.49, which truncates to page 1; offsets past the end
    // are clamped to the last page.
    return std::clamp(static_cast<long>(std::trunc(table_->contentOffset().y / width)), 0L, count - 1);
}

void QXSidewaysPager::scrollToPage(long page, bool animated) {
    // Out-of-range pages are ignored, so no rest is reported for them.
    if (page < 0 || page >= table_->numberOfRowsInSection(0)) return;
    const ui::Point target{0, static_cast<double>(page) * pageWidth()};
    // A scroll that is not animated, or that has nowhere to go, ends at once
    // with no animation to end: the page is at rest all the same.
    const bool moves = animated && !(table_->contentOffset() == target);
    table_->setContentOffset(target, animated);
    // No animation-end callback follows in this case, so the rest is reported here, as a scroll by
    // code and therefore forward.
    if (!moves) report(tracker_.didEndScrollingByCode(table_->contentOffset().y));
}

void QXSidewaysPager::reloadData() { table_->reloadData(); }

void QXSidewaysPager::showFirstPage() {
    table_->setContentOffset({0, 0});
    // Without the reset, samples left from the old pages would measure the next swipe.
    tracker_.reset();
}

long QXSidewaysPager::tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
    auto owner = owner_.lock();
    // A negative count from the owner is read as no pages.
    return owner ? std::max(0L, owner->numberOfPagesInPager(*this)) : 0;
}

ui::TableViewCellPtr QXSidewaysPager::tableView_cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                                      const ui::IndexPath& indexPath) {
    auto owner = owner_.lock();
    auto cell = owner ? owner->pager_cellForPage(*this, indexPath.row) : nullptr;
    // With no owner or no cell, a blank cell is still returned to the table.
    if (!cell) cell = std::make_shared<ui::TableViewCell>();
    // The quarter turn back (+π/2) undoes the table's −π/2, so the owner's content reads upright.
    cell->contentView()->setTransform(ui::AffineTransform::makeRotation(std::numbers::pi / 2));
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->contentView()->setBackgroundColor(ui::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

// Each row is one page wide, read from the live bounds.
double QXSidewaysPager::tableView_heightForRowAtIndexPath(const Table&, const ui::IndexPath&) { return pageWidth(); }

void QXSidewaysPager::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    tracker_.didScroll(scrollView->contentOffset().y);
}

void QXSidewaysPager::scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                              bool decelerate) {
    // A drag let go exactly on a page does not decelerate: it has stopped.
    if (!decelerate) report(tracker_.didStopAfterSwipe(scrollView->contentOffset().y));
}

void QXSidewaysPager::scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>& scrollView) {
    // A swipe that decelerated is judged where it stopped; a move short of half a page reports
    // nothing.
    report(tracker_.didStopAfterSwipe(scrollView->contentOffset().y));
}

void QXSidewaysPager::scrollViewDidEndScrollingAnimation(const std::shared_ptr<ui::ScrollView>& scrollView) {
    // Rest after an animated scrollToPage.
    report(tracker_.didEndScrollingByCode(scrollView->contentOffset().y));
}

void QXSidewaysPager::report(const std::optional<QXPageRestTracker::Rest>& rest) {
    if (!rest) return;
    // The rest is dropped once the owner is gone.
    if (auto owner = owner_.lock()) owner->pager_pageCameToRest(*this, rest->row, rest->forward);
}
