#include "shell/PagedListHold.h"

void PagedListHold::start(const std::shared_ptr<fnd::Object>& owner, const std::shared_ptr<ui::RefreshFooter>& footer) {
    on_ = true;
    freshDrag_ = false;
    footer_ = footer;
    if (footer) {
        // Meanwhile it begins only when pulled, as a footer that never begins by itself.
        footer->automaticallyRefresh = false;
        watch(owner, footer->scrollView());
    } else {
        watch(owner, rowTable_.lock());
    }
    // Scrolled away while the page was on its way: shown again, it is anew.
    if (away()) end();
}

void PagedListHold::end() {
    on_ = false;
    if (auto footer = footer_.lock()) footer->automaticallyRefresh = true;
    footer_.reset();
}

bool PagedListHold::rowMayAsk(const std::shared_ptr<fnd::Object>& owner, const ui::TableViewPtr& table,
                              const ui::IndexPath& at) {
    rowTable_ = table;
    row_ = at;
    if (!on_) return true;
    watch(owner, table);
    return false;
}

void PagedListHold::watch(const std::shared_ptr<fnd::Object>& owner, const std::shared_ptr<ui::ScrollView>& scroll) {
    if (!scroll || !owner || watched_.lock() == scroll) return;
    if (auto old = watched_.lock()) old->removeScrollObservers(owner.get());
    watched_ = scroll;
    // The owner holds the hold: the scroll view calls it only while the owner lives.
    scroll->addScrollObserver(owner, [this](ui::ScrollView::ScrollEvent event) { heard(event); });
}

void PagedListHold::heard(ui::ScrollView::ScrollEvent event) {
    if (!on_) return;
    if (event == ui::ScrollView::ScrollEvent::DragBegan) freshDrag_ = true;
    if (event == ui::ScrollView::ScrollEvent::Scrolled && away()) end();
}

bool PagedListHold::away() const { return footer_.expired() ? rowAway() : footerAway(); }

bool PagedListHold::rowAway() const {
    auto table = rowTable_.lock();
    if (!table) return false;
    const ui::Rect row = table->rectForRowAtIndexPath(row_);
    // No such row now: nothing says it left.
    if (row.isEmpty()) return false;
    const ui::Rect visible = table->bounds();
    return row.maxY() <= visible.minY() || row.minY() >= visible.maxY();
}

bool PagedListHold::footerAway() const {
    auto footer = footer_.lock();
    auto scroll = footer ? footer->scrollView() : nullptr;
    if (!scroll) return false;
    return scroll->contentSize().height - scroll->bounds().maxY() >= ui::RefreshFooter::kHeight;
}
