// What a paged list asks by itself waits after a page that did not come.
//
// A list asks by itself when its load-more row is drawn and when its footer
// begins as the end of the rows comes into view under a drag. Both come
// again at once after a failure (the reload that settles the reply draws the
// row again; the drag still under way begins the footer again), so a refused
// page would be asked again and again. After a failure those asks wait until
//  - the candidate asks (a pull of the header or of the footer, a retry), or
//    any ask goes out: `end`;
//  - the row or the footer has left the table's visible area, so that it
//    comes back anew: the row wholly out of the table's bounds, the footer a
//    whole footer's height below them (at rest at the end of the rows the
//    footer lies just below the bounds, so only scrolling back counts). A
//    reload that draws the row again is no leaving.
// While it waits, a footer that begins by itself begins only when pulled its
// whole height and let go, in a drag begun after the failure.
#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

class PagedListHold {
public:
    bool isOn() const { return on_; }
    // A page did not come. `owner` (the list) keeps the watch on the table;
    // `footer` is the list's footer when it begins by itself, else nothing.
    void start(const std::shared_ptr<fnd::Object>& owner, const std::shared_ptr<ui::RefreshFooter>& footer);
    // An ask went out: the asks by itself go out again.
    void end();
    // The load-more row is drawn at `at` of `table`: whether it may ask now.
    bool rowMayAsk(const std::shared_ptr<fnd::Object>& owner, const ui::TableViewPtr& table, const ui::IndexPath& at);
    // The footer began: whether that may ask (no hold on it, or the candidate's own pull).
    bool footerMayAsk() const { return !on_ || footer_.expired() || freshDrag_; }

private:
    void watch(const std::shared_ptr<fnd::Object>& owner, const std::shared_ptr<ui::ScrollView>& scroll);
    void heard(ui::ScrollView::ScrollEvent event);
    bool away() const;
    bool rowAway() const;
    bool footerAway() const;

    bool on_ = false;
    // A drag began since the hold started.
    bool freshDrag_ = false;
    std::weak_ptr<ui::TableView> rowTable_;
    ui::IndexPath row_;
    std::weak_ptr<ui::RefreshFooter> footer_;
    std::weak_ptr<ui::ScrollView> watched_;
};
