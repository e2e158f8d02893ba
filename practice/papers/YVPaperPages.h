// The papers of the paper list's two tabs (real papers 11, mock papers 12),
// loaded page by page, and which page requests may go out.
//
// Every request is tagged with its tab, its page and the tab's load (a
// number that grows with each first-page request of the tab). A reply is
// applied to the tab that asked for it, never to the tab shown at arrival;
// a reply of an earlier load of its tab is dropped. A tab has at most one
// request in flight: a first page is not asked again while it is on its
// way, a next page waits for whatever its tab has in flight, and a new
// first page supersedes a next page still on its way.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Value.h"
#include "questions/records/YVKaoshi.h"

class YVPaperPages {
public:
    static constexpr int kReal = 11;
    static constexpr int kMock = 12;
    static constexpr int kPageSize = 10;

    struct Request {
        int questionType = kReal;
        int page = 1;
        unsigned load = 0;
    };

    // The first-page request of a tab, or nothing while that page is in flight.
    std::optional<Request> firstPage(int questionType);
    // The first-page request of a tab even while one is on its way, which it
    // replaces (a reply to that one is then stale): for a first page asked
    // under a login session that has ended, whose reply nobody will read.
    Request firstPageAgain(int questionType);
    // The next-page request of a tab (the page after the last one applied),
    // or nothing when the tab has no more papers or a request in flight.
    std::optional<Request> nextPage(int questionType);

    // Applies the "data" of a reply: page 1 replaces the tab's papers, a later
    // page is appended; anything but a list is an empty page and an element that is
    // no dictionary is no paper. The tab has
    // more when the page held 10 or more papers. False when the reply is
    // stale (dropped).
    bool apply(const Request& request, const fnd::Value& data);
    // A request that failed: its tab may ask again. False when it was no
    // longer the tab's request on its way (stale).
    bool failed(const Request& request);

    const std::vector<std::shared_ptr<YVKaoshi>>& papers(int questionType) const;
    bool hasMore(int questionType) const;
    // The page of the tab's last request.
    int currentPage(int questionType) const;
    bool inFlight(int questionType) const;

private:
    struct Tab {
        std::vector<std::shared_ptr<YVKaoshi>> papers;
        int currentPage = 1;
        // The last page applied; counting papers instead would fall behind
        // when a page held elements that are no papers.
        int appliedPage = 0;
        bool hasMore = false;
        unsigned load = 0;
        std::optional<Request> pending;
    };

    Tab& tab(int questionType);
    const Tab& tab(int questionType) const;
    bool current(const Request& request) const;

    Tab real_;
    Tab mock_;
};
