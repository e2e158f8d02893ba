/*
 * Pages the search hits without any views. `search` and `nextPage` go through `begin`, which marks
 * a request in flight and returns an Ask stamped with the current ticket. `receive` matches each
 * reply to its Ask by ticket and only then clears the in-flight mark. Only a received page 0 sets
 * `listKeyword_`, which every later `nextPage` reuses.
 */
#include "home/QXSearchPaging.h"

#include "home/QXSearchListModel.h"

std::optional<QXSearchPaging::Ask> QXSearchPaging::search(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // Bumping the ticket first gives every Ask still in flight an older ticket, so `receive`
    // returns Stale for it. `search` ignores `asking_`, so it can start while a page is on its
    // way.
    ++ticket_;
    return begin(text, 0);
}

std::optional<QXSearchPaging::Ask> QXSearchPaging::nextPage() {
    // `listKeyword_` is set only by an applied page 0, so nothing can be paged before a first list
    // arrives.
    if (asking_ || !listKeyword_) return std::nullopt;
    return begin(*listKeyword_, currentPageNo_ + 1);
}

QXSearchPaging::Ask QXSearchPaging::begin(std::string word, std::uint64_t page) {
    willChangedPageNo_ = page;
    asking_ = true;
    return Ask{std::move(word), page, ticket_};
}

QXSearchPaging::Outcome QXSearchPaging::receive(const Ask& ask, const QXHttpObject& envelope) {
    // The stale check comes before clearing `asking_`, so a late reply leaves the newer ask's
    // in-flight mark alone.
    if (ask.ticket != ticket_) return Outcome::Stale;
    asking_ = false;
    if (!envelope.isValid()) return Outcome::Refused;
    auto page = envelope.data.objectAs<QXSearchListModel>();
    // No "data" is a page without hits; data that is no list of hits is no page.
    if (!page && !envelope.originalData.isNil()) return Outcome::Refused;
    // The page index moves only after both refusal checks have passed.
    currentPageNo_ = ask.page;
    if (ask.page == 0) {
        models_.clear();
        listKeyword_ = ask.word;
    }
    if (page) {
        models_.insert(models_.end(), page->list.begin(), page->list.end());
    }
    return Outcome::Applied;
}
