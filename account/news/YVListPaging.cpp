/*
 * Allows one page request at a time and stamps each with a rising ticket, so only the latest Ask's
 * reply is accepted.
 */
#include "account/news/YVListPaging.h"

YVListPaging::Ask YVListPaging::start(unsigned long page) {
    // Each start replaces any request in flight, which leaves that request's ticket stale.
    inFlight_ = Ask{page, ++lastTicket_};
    return *inFlight_;
}

YVListPaging::Ask YVListPaging::restart() { return start(1); }

std::optional<YVListPaging::Ask> YVListPaging::next() {
    if (inFlight_ || quiet_) return std::nullopt;
    // For example, 20 records ask for page 3.
    return start(records_.size() / kPageSize + 1);
}

bool YVListPaging::received(const Ask& ask, const fnd::Array& page) {
    if (!inFlight_ || inFlight_->ticket != ask.ticket) return false;
    inFlight_.reset();
    // An empty page clears the in-flight request but leaves the records and haveMore_ as they
    // were.
    if (page.empty()) return true;
    if (ask.page == 1) records_.clear();
    records_.insert(records_.end(), page.begin(), page.end());
    // A page of 10 keeps the loading row; a page of 7 removes it.
    haveMore_ = page.size() >= kPageSize;
    return true;
}

void YVListPaging::ended(const Ask& ask) {
    if (!inFlight_ || inFlight_->ticket != ask.ticket) return;
    inFlight_.reset();
}
