/*
 * Keeps each tab's papers and its single pending request. firstPage, firstPageAgain and nextPage
 * create requests; apply and failed close them. Replies are matched by page and load, so only the
 * request a tab still waits for is applied.
 */
#include "practice/papers/YVPaperPages.h"

std::optional<YVPaperPages::Request> YVPaperPages::firstPage(int questionType) {
    Tab& state = tab(questionType);
    // A pending next page does not block this; it is replaced, and the raised load makes its reply
    // stale.
    if (state.pending && state.pending->page == 1) return std::nullopt;
    state.currentPage = 1;
    state.pending = Request{questionType, 1, ++state.load};
    return state.pending;
}

YVPaperPages::Request YVPaperPages::firstPageAgain(int questionType) {
    Tab& state = tab(questionType);
    state.currentPage = 1;
    // Raising the load here makes the replaced first page's reply fail current().
    state.pending = Request{questionType, 1, ++state.load};
    return *state.pending;
}

std::optional<YVPaperPages::Request> YVPaperPages::nextPage(int questionType) {
    Tab& state = tab(questionType);
    if (!state.hasMore || state.pending) return std::nullopt;
    // After pages 1 and 2 have been applied, this asks for page 3; it keeps the tab's load.
    state.currentPage = state.appliedPage + 1;
    state.pending = Request{questionType, state.currentPage, state.load};
    return state.pending;
}

bool YVPaperPages::apply(const Request& request, const fnd::Value& data) {
    if (!current(request)) return false;
    Tab& state = tab(request.questionType);
    state.pending.reset();
    // The old papers stay until page 1's reply arrives.
    if (request.page == 1) state.papers.clear();
    const fnd::Array empty;
    const fnd::Array& rows = data.isArray() ? data.array() : empty;
    for (const auto& row : rows) {
        if (row.isDictionary()) state.papers.push_back(YVKaoshi::withDict(row));
    }
    state.appliedPage = request.page;
    // Every element counts here: ten elements, one of which is not a dictionary, give nine papers
    // and still set hasMore.
    state.hasMore = rows.size() >= static_cast<std::size_t>(kPageSize);
    return true;
}

bool YVPaperPages::failed(const Request& request) {
    if (!current(request)) return false;
    tab(request.questionType).pending.reset();
    return true;
}

bool YVPaperPages::current(const Request& request) const {
    const Tab& state = tab(request.questionType);
    // The tab comes from the request, so a reply can only touch its own tab.
    return state.pending && state.pending->page == request.page && state.pending->load == request.load;
}

const std::vector<std::shared_ptr<YVKaoshi>>& YVPaperPages::papers(int questionType) const {
    return tab(questionType).papers;
}

bool YVPaperPages::hasMore(int questionType) const { return tab(questionType).hasMore; }

int YVPaperPages::currentPage(int questionType) const { return tab(questionType).currentPage; }

bool YVPaperPages::inFlight(int questionType) const { return tab(questionType).pending.has_value(); }

// Any type other than 12 maps to the real tab.
YVPaperPages::Tab& YVPaperPages::tab(int questionType) { return questionType == kMock ? mock_ : real_; }

const YVPaperPages::Tab& YVPaperPages::tab(int questionType) const { return questionType == kMock ? mock_ : real_; }
