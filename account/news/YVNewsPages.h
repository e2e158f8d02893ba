// The pages of a news list (a column's items, an article's comments) on the
// one paged list (PagedList; pages count from 1, ten records a page), shown
// with a loading row after the records while the last page that brought any
// was full. The loading row asks for the next page whenever it is made anew
// and none is in flight; a page that comes back empty or failed changes
// nothing, so the row stays and asks the same page again once it is shown
// anew (scrolled back into view, the list reloaded by something else). The
// reload that ends the refresh state after such a page runs `withoutAsking`:
// the row it makes again would otherwise ask once per reply, without end. A
// refresh asks page 1 at once and makes a reply still on its way stale, so a
// late page never lands in the refreshed list.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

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
    // The page after the records, unless a request is in flight or inside
    // `withoutAsking`; whether one was asked.
    bool next();
    // Hands a page's answer to the list: page 1 replaces the records, a later
    // one is appended; an empty page, a refusal or a failure changes nothing,
    // nor does a stale reply. Whether the answer brought records to show.
    bool received(const PagedList::Reply& reply, const ServerAnswer& answer);
    // Runs the work (ending the refresh state after a page that brought
    // nothing, which reloads the list and lays it out) with the loading row
    // asking nothing.
    template <class Work>
    void withoutAsking(Work&& work) {
        quiet_ = true;
        std::forward<Work>(work)();
        quiet_ = false;
    }

private:
    // Set by the reader when the answer in hand is taken as a page (made before the list, whose reader holds it).
    std::shared_ptr<bool> taken_ = std::make_shared<bool>(false);
    std::shared_ptr<PagedRows<fnd::Value>> list_;
    bool quiet_ = false;
};
