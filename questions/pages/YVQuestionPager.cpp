/*
 * Pages through questions sideways with a table view turned a quarter turn, so its vertical rows
 * act as horizontal pages. A row's height equals the frame's width, and pageWidth reads the
 * table's bounds height. The owner, held weakly, supplies the page count and fills each page's
 * fresh scroll view. The pager tells the owner when dragging starts and which page it settles on.
 * setFrame reloads and returns to the current page, while setFrameKeepingPages only stretches the
 * visible pages when the width stays the same.
 */
#include "questions/pages/YVQuestionPager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/UITableViewCellAdditions.h"

namespace {

// Marks the scroll view a row's page lives in, so a reused row drops it.
constexpr long kPageScrollViewTag = 0x5150;

}  // namespace

YVQuestionPager::YVQuestionPager(double pageHeight) : pageHeight_(pageHeight) {}

std::shared_ptr<YVQuestionPager> YVQuestionPager::make(const ui::Rect& frame, double pageHeight) {
    auto pager = std::make_shared<YVQuestionPager>(pageHeight);
    auto table = std::make_shared<ui::TableView>();
    // The turn makes the table's vertical scrolling and paging run horizontally on screen.
    table->setTransform(ui::AffineTransform::makeRotation(-std::numbers::pi / 2));
    table->setFrame(frame);
    table->pagingEnabled = true;
    table->showsVerticalScrollIndicator = false;
    table->showsHorizontalScrollIndicator = false;
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // Each row is one screen-wide page, so paging moves exactly one question at a time.
    table->rowHeight = frame.size.width;
    table->setDataSource(pager);
    table->setDelegate(pager);
    pager->table_ = table;
    return pager;
}

void YVQuestionPager::setFrame(const ui::Rect& frame, double pageHeight) {
    // An unchanged frame and page height skip the reload, which would rebuild every visible page.
    if (table_->frame() == frame && pageHeight_ == pageHeight) return;
    // Read before the frame changes, while the offset still matches the old page width.
    long page = currentPage();
    pageHeight_ = pageHeight;
    table_->setFrame(frame);
    table_->rowHeight = frame.size.width;
    table_->reloadData();
    table_->layoutIfNeeded();
    // Returns to the page without animation after layoutIfNeeded, once the reloaded rows exist at
    // the new size.
    scrollToPage(page, false);
}

void YVQuestionPager::setFrameKeepingPages(const ui::Rect& frame, double pageHeight) {
    // A new width changes every page's offset, so only a full reload keeps the pages aligned.
    if (frame.size.width != table_->frame().size.width) {
        setFrame(frame, pageHeight);
        return;
    }
    pageHeight_ = pageHeight;
    table_->setFrame(frame);
    for (const auto& cell : table_->visibleCells()) {
        auto page = cell->contentView()->viewWithTag(kPageScrollViewTag);
        if (!page) continue;
        ui::Rect pageFrame = page->frame();
        pageFrame.size.height = pageHeight;
        page->setFrame(pageFrame);
    }
}

// Because of the turn, the table's bounds height is the on-screen width of a page.
double YVQuestionPager::pageWidth() const { return table_->bounds().size.height; }

long YVQuestionPager::numberOfPages() {
    auto owner = owner_.lock();
    // A released owner gives 0 pages, and a negative count is raised to 0.
    return owner ? std::max(0L, owner->numberOfPagesInQuestionPager(*this)) : 0;
}

long YVQuestionPager::currentPage() {
    long count = numberOfPages();
    double width = pageWidth();
    if (count == 0 || width <= 0) return 0;
    // An offset of 700 with a page width of 320 truncates 2.19 to page 2; the clamp keeps
    // overscroll within the first and last page.
    auto page = static_cast<long>(std::trunc(table_->contentOffset().y / width));
    return std::clamp(page, 0L, count - 1);
}

void YVQuestionPager::scrollToPage(long index, bool animated) {
    // Indexes outside the table's current rows are ignored, so the table is never asked to scroll
    // to a missing row.
    if (index < 0 || index >= table_->numberOfRowsInSection(0)) return;
    table_->scrollToRowAtIndexPath(ui::IndexPath(index, 0), ui::TableViewScrollPosition::None, animated);
}

void YVQuestionPager::reloadData() { table_->reloadData(); }

std::shared_ptr<ui::ScrollView> YVQuestionPager::scrollViewOfPage(long index) {
    auto cell = table_->cellForRowAtIndexPath(ui::IndexPath(index, 0));
    if (!cell) return nullptr;
    return std::dynamic_pointer_cast<ui::ScrollView>(cell->contentView()->viewWithTag(kPageScrollViewTag));
}

long YVQuestionPager::tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
    return numberOfPages();
}

ui::TableViewCellPtr YVQuestionPager::tableView_cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                                      const ui::IndexPath& indexPath) {
    auto cell = cellWithTableView(tableView);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto content = cell->contentView();
    // Turned back upright; the cell's layout gives it the turned size as its bounds.
    content->setTransform(ui::AffineTransform::makeRotation(std::numbers::pi / 2));
    while (auto old = content->viewWithTag(kPageScrollViewTag)) old->removeFromSuperview();

    // A new scroll view on every call, since the loop above has dropped any page left in a reused
    // cell.
    auto scrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, pageWidth(), pageHeight_});
    scrollView->tag = kPageScrollViewTag;
    scrollView->showsVerticalScrollIndicator = false;
    scrollView->showsHorizontalScrollIndicator = false;
    // The delegate is held weakly; if it is gone the page scrolls with no delegate.
    scrollView->setDelegate(pageScrollViewDelegate_.lock());
    content->addSubview(scrollView);
    if (auto owner = owner_.lock()) owner->questionPager_fillPage(*this, indexPath.row, scrollView);
    return cell;
}

double YVQuestionPager::tableView_heightForRowAtIndexPath(const Table&, const ui::IndexPath&) { return pageWidth(); }

void YVQuestionPager::tableView_didSelectRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
}

void YVQuestionPager::scrollViewWillBeginDragging(const std::shared_ptr<ui::ScrollView>&) {
    if (auto owner = owner_.lock()) owner->questionPagerWillBeginDragging(*this);
}

void YVQuestionPager::scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>&, bool decelerate) {
    // Remembered so that the end of deceleration settles only after a drag that let the page glide
    // on.
    decelerate_ = decelerate;
    if (!decelerate) settle();
}

void YVQuestionPager::scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>&) {
    if (decelerate_) settle();
}

void YVQuestionPager::settle() {
    auto owner = owner_.lock();
    // Nothing is reported while there are no pages, so the owner never hears of page 0 of an empty
    // list.
    if (owner && numberOfPages() > 0) owner->questionPager_didSettleOnPage(*this, currentPage());
}
