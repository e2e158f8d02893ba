/*
 * Builds the draft paper from its nib, fills its scroll view with kPages drawing boards and routes
 * the buttons to the board on show. awakeFromNib makes the boards once. layOutPages, run again
 * from layoutSubviews, sets them side by side, each a screen wide. turnTo keeps mCurPage, the
 * scroll offset and the page dots in step. Clear, undo and redo act only on the board at mCurPage.
 */
#include "mocks/draft/QXDraftPaperView.h"

#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

QD_REGISTER_UI_CLASS(QXDraftPaperView);

// The names given here must match the outlet and action names in the nib, or the member stays
// empty and the button does nothing.
void QXDraftPaperView::outlets(ui::OutletTable<QXDraftPaperView>& table) {
    table.outlet("_mpScrollView", &QXDraftPaperView::_mpScrollView)
        .outlet("_mpPageControl", &QXDraftPaperView::_mpPageControl)
        .action("onClosed:", &QXDraftPaperView::onClosed)
        .action("onDelete:", &QXDraftPaperView::onDelete)
        .action("onUndo:", &QXDraftPaperView::onUndo)
        .action("onRedo:", &QXDraftPaperView::onRedo)
        .action("onLastPage:", &QXDraftPaperView::onLastPage)
        .action("onNextpage:", &QXDraftPaperView::onNextpage);
}

std::shared_ptr<QXDraftPaperView> QXDraftPaperView::loadFromNib() {
    // Checked before loading, so a missing nib gives nullptr rather than a failed load.
    if (!ui::Nib::exists("QXDraftPaperView")) return nullptr;
    // The first top-level object of this class is the paper; any other objects in the nib are
    // ignored.
    for (const auto& object : ui::Nib::loadNibNamed("QXDraftPaperView", nullptr))
        if (auto paper = std::dynamic_pointer_cast<QXDraftPaperView>(object)) return paper;
    return nullptr;
}

void QXDraftPaperView::awakeFromNib() {
    View::awakeFromNib();
    auto scroll = _mpScrollView.lock();
    // Without the scroll view outlet no boards are made, so board() returns null for every page
    // and the page buttons only change mCurPage.
    if (!scroll) return;
    for (long page = 0; page < kPages; ++page) {
        auto board = std::make_shared<QXDrawingBoardView>(ui::Rect{});
        // Each board gets 2.0 white ink.
        board->setLineWidth(2.0);
        board->setLineColor(ui::Color::whiteColor());
        scroll->addSubview(board);
        mDrawingBoardView[page] = std::move(board);
    }
    // The interface file's height for now; the paper's layout follows its real size.
    layOutPages();
}

void QXDraftPaperView::layoutSubviews() {
    View::layoutSubviews();
    layOutPages();
}

void QXDraftPaperView::layOutPages() {
    auto scroll = _mpScrollView.lock();
    if (!scroll) return;
    // The page width comes from the screen, not the paper. On a 375-wide screen the pages sit at x
    // 0, 375, 750 and 1125, and the content is 1500 wide.
    const double width = ui::Screen::mainScreen().bounds().size.width;
    const double height = scroll->bounds().size.height;
    for (long page = 0; page < kPages; ++page) {
        if (mDrawingBoardView[page]) mDrawingBoardView[page]->setFrame({page * width, 0, width, height});
    }
    scroll->setContentSize({kPages * width, height});
}

std::shared_ptr<QXDrawingBoardView> QXDraftPaperView::board(long page) const {
    if (page < 0 || page >= kPages) return nullptr;
    return mDrawingBoardView[page];
}

// Hiding keeps the boards, their strokes and mCurPage, so showing the paper again returns to the
// same page.
void QXDraftPaperView::onClosed(const std::shared_ptr<ui::Button>&) { setHidden(true); }

void QXDraftPaperView::onDelete(const std::shared_ptr<ui::Button>&) {
    if (auto page = currentBoard()) page->clearLine();
}

void QXDraftPaperView::onUndo(const std::shared_ptr<ui::Button>&) {
    if (auto page = currentBoard()) page->undo();
}

void QXDraftPaperView::onRedo(const std::shared_ptr<ui::Button>&) {
    if (auto page = currentBoard()) page->redo();
}

void QXDraftPaperView::onLastPage(const std::shared_ptr<ui::Button>&) {
    // The bound keeps the page at 0 or above; on the first page the button does nothing.
    if (mCurPage > 0) turnTo(mCurPage - 1);
}

void QXDraftPaperView::onNextpage(const std::shared_ptr<ui::Button>&) {
    // The bound keeps the page at 3 or below with four pages.
    if (mCurPage < kPages - 1) turnTo(mCurPage + 1);
}

void QXDraftPaperView::turnTo(long long page) {
    mCurPage = page;
    auto board = currentBoard();
    if (!board) return;
    // The offset comes from the board's own frame, so the scroll view lands exactly where
    // layOutPages put that page.
    const double x = board->frame().origin.x;
    if (auto scroll = _mpScrollView.lock()) scroll->setContentOffset({x, 0}, true);
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // The dot index is recomputed from the offset. With x 750 and width 375 it is 2. The width
    // check avoids dividing by zero.
    if (auto dots = _mpPageControl.lock(); dots && width > 0) dots->setCurrentPage(static_cast<long>(x / width));
}

void QXDraftPaperView::touchesCancelled(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) {}
