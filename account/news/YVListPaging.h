// The paging of a list asked page by page from the server (pages count from
// 1, ten records a page): the records so far, whether a loading row follows
// them (the last non-empty page was full), and the one page request in
// flight. The loading row asks for the next page whenever it is made anew
// and none is in flight; after a page that came back empty or failed the
// row stays, and asks the same page again once it is shown anew (scrolled
// back into view, the list reloaded by something else). The reload that
// ends the refresh state after such a page runs `withoutAsking`: the row it
// makes again would otherwise ask once per reply, without end. A refresh
// asks page 1 at once and makes a reply still on its way stale, so a late
// page never lands in the refreshed list.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/foundation/Value.h"

class YVListPaging {
public:
    static constexpr std::size_t kPageSize = 10;

    // A request as sent: its page and the ticket its reply must bring back.
    struct Ask {
        unsigned long page = 1;
        std::uint64_t ticket = 0;
    };

    const fnd::Array& records() const { return records_; }
    bool haveMore() const { return haveMore_; }
    bool loading() const { return inFlight_.has_value(); }
    // Rows: the records, plus the loading row while more may come.
    long rowCount() const { return static_cast<long>(records_.size()) + (haveMore_ ? 1 : 0); }
    bool isLoadingRow(long row) const { return haveMore_ && row == static_cast<long>(records_.size()); }

    // Page 1, asked whatever is in flight (first load, pull to refresh).
    Ask restart();
    // The page after the records (their count / 10 + 1), or nothing while a
    // request is in flight or inside `withoutAsking`.
    std::optional<Ask> next();
    // A page's records arrived: page 1 replaces the list, a later one is
    // appended; an empty page changes nothing. False when the reply is stale.
    bool received(const Ask& ask, const fnd::Array& page);
    // The request ended without records (refused, failed): the list stays.
    void ended(const Ask& ask);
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
    Ask start(unsigned long page);

    fnd::Array records_;
    bool haveMore_ = false;
    bool quiet_ = false;
    std::optional<Ask> inFlight_;
    std::uint64_t lastTicket_ = 0;
};
