// The pages of a news list (a column's items, an article's comments) on the
// one paged list (PagedList; pages count from 1, ten records a page), shown
// with a loading row after the records while the last page that brought any
// was full. The loading row asks for the next page whenever it is made anew
// and none is in flight; a page that comes back empty or failed changes
// nothing, so the row stays, and asks the same page again only once it has
// left the table's view and comes back (PagedList's hold: the reload that
// ends the refresh state draws it again, which asks nothing). A refresh asks
// page 1 at once and makes a reply still on its way stale, so a late page
// never lands in the refreshed list.
#pragma once

#include <cstddef>
#include <memory>

#include "core/ServerAnswer.h"
#include "platform/foundation/Value.h"
#include "shell/PagedList.h"

class YVNewsPages {
public:
    static constexpr std::size_t kPageSize = 10;

    // `loader` sends the request of each page the list asks.
    explicit YVNewsPages(PagedList::Loader loader);

    const fnd::Array& records() const { return list_->rows(); }
    bool haveMore() const { return list_->offersMore(); }
    bool loading() const { return list_->isLoading(); }
    // Rows: the records, plus the loading row while more may come.
    long rowCount() const { return static_cast<long>(records().size()) + (haveMore() ? 1 : 0); }
    bool isLoadingRow(long row) const { return haveMore() && row == static_cast<long>(records().size()); }

    // Page 1, asked whatever is in flight (first load, pull to refresh).
    void restart() { list_->loadFirst(); }
    // The page after the records, asked by the loading row as `table` draws
    // it at `at`, unless a request is in flight or the last page brought
    // nothing and the row has not left the view since; whether one was asked.
    bool next(const ui::TableViewPtr& table, const ui::IndexPath& at) { return list_->loadNextAsRowShows(table, at); }
    // Hands a page's answer to the list: page 1 replaces the records, a later
    // one is appended; an empty page, a refusal or a failure changes nothing,
    // nor does a stale reply. Whether the answer brought records to show.
    bool received(const PagedList::Reply& reply, const ServerAnswer& answer);

private:
    // Set by the reader when the answer in hand is taken as a page (made before the list, whose reader holds it).
    std::shared_ptr<bool> taken_ = std::make_shared<bool>(false);
    std::shared_ptr<PagedRows<fnd::Value>> list_;
};
