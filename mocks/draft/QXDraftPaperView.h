// The draft paper laid over the exam hall (nib "QXDraftPaperView"): four
// pages to draw on side by side, with buttons to close it (it only hides;
// its strokes and page stay), clear, undo and redo on the page on show,
// and turn to the previous or next page.
//
//   auto paper = QXDraftPaperView::loadFromNib();
//   paper->setFrame(ui::Screen::mainScreen()->bounds());
//   navigation->view()->addSubview(paper);      // then bringSubviewToFront + setHidden(false)
#pragma once

#include <array>
#include <memory>

#include "mocks/draft/QXDrawingBoardView.h"
#include "platform/ui/Button.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class QXDraftPaperView : public ui::View {
public:
    static constexpr long kPages = 4;

    // The paper from its nib, its pages built; nothing when the nib is missing.
    static std::shared_ptr<QXDraftPaperView> loadFromNib();
    using View::View;

    void awakeFromNib() override;
    // The pages take the scroll view's height once the paper has its size.
    void layoutSubviews() override;

    void onClosed(const std::shared_ptr<ui::Button>& sender);
    void onDelete(const std::shared_ptr<ui::Button>& sender);
    void onUndo(const std::shared_ptr<ui::Button>& sender);
    void onRedo(const std::shared_ptr<ui::Button>& sender);
    void onLastPage(const std::shared_ptr<ui::Button>& sender);
    void onNextpage(const std::shared_ptr<ui::Button>& sender);

    // A cancelled touch does nothing here.
    void touchesCancelled(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;

    long long currentPage() const { return mCurPage; }
    std::shared_ptr<QXDrawingBoardView> board(long page) const;

    std::weak_ptr<ui::ScrollView> _mpScrollView;
    std::weak_ptr<ui::PageControl> _mpPageControl;

    static void outlets(ui::OutletTable<QXDraftPaperView>& table);

private:
    void turnTo(long long page);
    // Each page a screen wide and as high as the scroll view, side by side.
    void layOutPages();
    std::shared_ptr<QXDrawingBoardView> currentBoard() const { return board(static_cast<long>(mCurPage)); }

    long long mCurPage = 0;
    std::array<std::shared_ptr<QXDrawingBoardView>, kPages> mDrawingBoardView;
};
