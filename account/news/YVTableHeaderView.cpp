/*
 * Builds the banner's carousel from the item array and makes a picture button for each slot the
 * CycleScrollView asks for. As the scroll view's delegate it steps the page index when the content
 * scrolls a full page either way, keeps the title and page dots on the current item, and pauses
 * and resumes the advance timer around a drag. createUIForYVTableHeaderView sets the array, the
 * carousel and the delegate that the other methods read, so it must run first.
 */
#include "account/news/YVTableHeaderView.h"

#include <cmath>

#include "core/TextFields.h"
#include "core/TimerAddition.h"
#include "platform/foundation/OwnerBoundAnswer.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

QD_REGISTER_UI_CLASS(YVTableHeaderView);

void YVTableHeaderView::outlets(ui::OutletTable<YVTableHeaderView>& table) {
    table.outlet("titleLabel", &YVTableHeaderView::titleLabel)
        .outlet("pageControl", &YVTableHeaderView::pageControl)
        .action("pageChange:", &YVTableHeaderView::pageChange);
}

std::shared_ptr<YVTableHeaderView> YVTableHeaderView::fromNib() {
    // Returns the first nib object that is a YVTableHeaderView, or null if there is none.
    for (const auto& object : ui::Nib::loadNibNamed("YVTableHeaderView", nullptr)) {
        if (auto header = std::dynamic_pointer_cast<YVTableHeaderView>(object)) return header;
    }
    return nullptr;
}

void YVTableHeaderView::createUIForYVTableHeaderView(const fnd::Array& items) {
    array = items;
    const double titleHeight = titleLabel ? titleLabel->frame().height() : 0;
    // The carousel takes the view's height less the title label's height.
    const double height = bounds().height() - titleHeight;
    cycle = CycleScrollView::withFrame({0, 0, bounds().width(), height}, kAnimationDuration);
    if (titleLabel && !array.empty()) titleLabel->setText(textfields::textOrEmpty(array.front()["newsTitle"]));
    // The fetcher is bound to this view, with an empty view as its fallback result.
    cycle->setFetchContentViewAtIndex(fnd::bindToOwnerOr<long>(this, ui::ViewPtr(), &YVTableHeaderView::pictureAt));
    const long count = static_cast<long>(array.size());
    // The count is captured by value, so the carousel keeps the count of this call's items.
    cycle->setTotalPagesCount([count] { return count; });
    addSubview(cycle);
    // Three slots whatever the count, so that two items wrap both ways.
    cycle->scrollView->setContentSize({ui::Screen::mainScreen().bounds().width() * 3, height});
    cycle->scrollView->setDelegate(self<YVTableHeaderView>());
    // With a single item the timer is paused and scrolling is turned off, so the banner stands
    // still.
    if (count == 1) {
        pauseTimer(cycle->animationTimer);
        cycle->scrollView->setScrollEnabled(false);
    }
    if (pageControl) {
        pageControl->setNumberOfPages(count);
        pageControl->setCurrentPage(0);
    }
}

std::shared_ptr<ui::View> YVTableHeaderView::pictureAt(long index) {
    // A fresh button per slot: with one or two items one item fills several
    // slots, and a view stands in one place only.
    auto button = std::make_shared<netimage::URLImageButton>();
    // The height is the carousel's own, or 0 if no carousel has been made yet.
    const ui::Rect frame{0, 0, ui::Screen::mainScreen().bounds().width(), cycle ? cycle->bounds().height() : 0};
    button->setFrame(frame);
    button->setClipsToBounds(true);
    // The picture fills the page whatever its size; the button takes the tap.
    auto picture = std::make_shared<ui::ImageView>(frame);
    picture->setContentMode(ui::ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    picture->userInteractionEnabled = false;
    netimage::setImageWithURL(picture, textfields::textOrEmpty(array.at(static_cast<std::size_t>(index))["newIcon"]),
                              ui::Image::imageNamed(kPlaceholder));
    button->addSubview(picture);
    button->addTarget(self<YVTableHeaderView>(), &YVTableHeaderView::egoClick, ui::ControlEvent::TouchUpInside);
    // The tag holds index + 1. egoClick subtracts the 1 again and ignores any result outside the
    // array.
    button->tag = index + 1;
    // `ego` keeps only the most recently made button.
    ego = button;
    return button;
}

void YVTableHeaderView::egoClick(const std::shared_ptr<ui::Button>& button) {
    const long index = button->tag - 1;
    if (index < 0 || index >= static_cast<long>(array.size())) return;
    // The delegate is held weakly, so a listener that is gone receives nothing.
    if (auto listener = delegate.lock()) listener->egoClick(array.at(static_cast<std::size_t>(index)));
}

void YVTableHeaderView::pageChange(const std::shared_ptr<ui::Control>&) {
    if (!cycle || !pageControl) return;
    // Moves the carousel to the page the dots now show, at one screen width per page.
    cycle->scrollView->setContentOffset(
        {ui::Screen::mainScreen().bounds().width() * static_cast<double>(pageControl->currentPage()), 0}, true);
}

void YVTableHeaderView::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    if (!cycle || array.empty()) return;
    const double w = scrollView->frame().width();
    // With w = 320, an offset of 640 or more steps forward and one of 0 or less steps back.
    // Anything in between only refreshes the title and dots. Truncating means 639.9 counts as no
    // step.
    const double x = std::trunc(scrollView->contentOffset().x);
    if (x >= 2 * w) {
        // The stepped index goes through getValidNextPageIndexWithPageIndex first, and showCurrent
        // then reads that index.
        cycle->currentPageIndex = cycle->getValidNextPageIndexWithPageIndex(cycle->currentPageIndex + 1);
        fnd::logDebug("next，当前页:%ld", cycle->currentPageIndex);
        cycle->configContentViews();
    } else if (x <= 0) {
        cycle->currentPageIndex = cycle->getValidNextPageIndexWithPageIndex(cycle->currentPageIndex - 1);
        fnd::logDebug("previous，当前页:%ld", cycle->currentPageIndex);
        cycle->configContentViews();
    }
    // This runs on every scroll, so the title and dots follow along even when no page step
    // happens.
    showCurrent();
}

void YVTableHeaderView::showCurrent() {
    if (pageControl) pageControl->setCurrentPage(cycle->currentPageIndex);
    if (titleLabel) {
        titleLabel->setText(
            textfields::textOrEmpty(array.at(static_cast<std::size_t>(cycle->currentPageIndex))["newsTitle"]));
    }
}

void YVTableHeaderView::scrollViewWillBeginDragging(const std::shared_ptr<ui::ScrollView>&) {
    if (cycle) pauseTimer(cycle->animationTimer);
}

void YVTableHeaderView::scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>&, bool) {
    // The timer resumes only when there is more than one item, so a single item's paused timer
    // stays paused.
    if (cycle && array.size() > 1) resumeTimerAfterTimeInterval(cycle->animationTimer, cycle->animationDuration);
}

void YVTableHeaderView::scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>& scrollView) {
    // Returns the offset to the middle slot, one width in. From there, one page of scrolling
    // either way reaches 0 or 2w.
    scrollView->setContentOffset({scrollView->frame().width(), 0}, true);
}
