// A sideways pager of question pages, one page per question slot, as wide as
// the screen. Swiping moves one question; the page on screen is the table's
// offset along its rows divided by the page width, truncated.
//
// It is a table turned a quarter turn counter-clockwise (rows run left to
// right, each as high as the screen is wide, paging on). Each row's content
// view is turned back upright and holds one fresh vertical scroll view; the
// owner puts the page of the slot into it (fillPage). A row scrolled out and
// back in, or reloaded, is filled again from nothing, so a page always shows
// its slot's record as it is now.
//
// Settling: when a drag ends without deceleration, or the deceleration after
// a decelerating drag ends, the owner hears didSettleOnPage with the page on
// screen. Scrolling by code (scrollToPage) settles nothing.
//
// The pager is the table's data source and delegate; the table holds both
// weakly, so the owner keeps the pager. The owner is held weakly too.
#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

class YVQuestionPager;

// What the pager asks of its owner.
class YVQuestionPagerOwner {
public:
    virtual ~YVQuestionPagerOwner() = default;
    virtual long numberOfPagesInQuestionPager(YVQuestionPager& pager) = 0;
    // Puts the page of the slot into the row's scroll view (new and empty,
    // as wide as the pager). Adding nothing leaves the page empty.
    virtual void questionPager_fillPage(YVQuestionPager& pager, long index,
                                        const std::shared_ptr<ui::ScrollView>& scrollView) = 0;
    // The candidate came to rest on a page by dragging.
    virtual void questionPager_didSettleOnPage(YVQuestionPager& pager, long index) {
        (void)pager;
        (void)index;
    }
    // A drag of the pager began.
    virtual void questionPagerWillBeginDragging(YVQuestionPager& pager) { (void)pager; }
};

class YVQuestionPager : public fnd::Object, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // frame: where the pager stands in its superview, upright (width = page
    // width); pageHeight: the height of each page's vertical scroll view.
    static std::shared_ptr<YVQuestionPager> make(const ui::Rect& frame, double pageHeight);

    // The view to add to the screen.
    const ui::TableViewPtr& table() const { return table_; }
    // Places the pager anew (upright frame) with pages of the height given;
    // the pages on screen are built again and the page shown stays.
    void setFrame(const ui::Rect& frame, double pageHeight);
    // Moves the pager and changes its height (upright frame), with pages of
    // the height given, keeping the pages on screen as they are: their
    // scroll views only take the new height, so a page in the middle of a
    // pick goes on with it and nothing scrolls. Another width builds the
    // pages again, as setFrame does.
    void setFrameKeepingPages(const ui::Rect& frame, double pageHeight);
    void setOwner(const std::shared_ptr<YVQuestionPagerOwner>& owner) { owner_ = owner; }
    // The delegate of every page's vertical scroll view (none by default).
    void setPageScrollViewDelegate(const std::shared_ptr<ui::ScrollViewDelegate>& delegate) {
        pageScrollViewDelegate_ = delegate;
    }

    double pageWidth() const;
    double pageHeight() const { return pageHeight_; }
    long numberOfPages();
    // The page on screen: offset / width, truncated, kept within the pages (0 when there are none).
    long currentPage();
    // Shows the page (ignored when there is no such page); settles nothing.
    void scrollToPage(long index, bool animated);
    // Asks the owner again for the count and the pages on screen.
    void reloadData();
    // The vertical scroll view of a page on screen, or nothing.
    std::shared_ptr<ui::ScrollView> scrollViewOfPage(long index);

    // --- data source and delegate
    long tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;
    void scrollViewWillBeginDragging(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                 bool decelerate) override;
    void scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>& scrollView) override;

    explicit YVQuestionPager(double pageHeight);

private:
    void settle();

    ui::TableViewPtr table_;
    double pageHeight_;
    std::weak_ptr<YVQuestionPagerOwner> owner_;
    std::weak_ptr<ui::ScrollViewDelegate> pageScrollViewDelegate_;
    // Whether the last drag ended with deceleration.
    bool decelerate_ = false;
};
