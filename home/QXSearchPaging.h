// The question search's list and its pages, without views. Pages count
// from 0 here (the service is sent page + 1), 20 rows a page.
//
// - `search(text)` starts over at page 0 with the text as typed (spaces
//   are a keyword too); an empty text asks nothing. A new search makes any
//   reply still on its way stale.
// - `nextPage()` asks the page after the last one received for the keyword
//   of the list on screen, not for what the field holds now: rows of two
//   keywords never mix (editing the field and pulling the footer pages the
//   list shown; the return key starts the edited keyword over). It asks
//   nothing while a page is on its way or before a list was received.
// - `receive` applies a reply to the ask it answers: a valid page 0
//   replaces the list (and its keyword), a later page is appended (an empty
//   one still counts); a refused or failed reply, or an accepted one whose
//   "data" is no list of hits, changes nothing, so the page index only
//   advances with a valid reply.
// - The footer offers more while 20 rows or more are listed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/QXHttpObject.h"
#include "home/QXSearchModel.h"

class QXSearchPaging {
public:
    static constexpr std::uint64_t kPageSize = 20;

    struct Ask {
        std::string word;
        std::uint64_t page = 0;
        std::uint64_t ticket = 0;
    };
    enum class Outcome { Applied, Refused, Stale };

    std::optional<Ask> search(const std::string& text);
    std::optional<Ask> nextPage();
    Outcome receive(const Ask& ask, const QXHttpObject& envelope);

    const std::vector<QXSearchModelPtr>& models() const { return models_; }
    std::uint64_t currentPageNo() const { return currentPageNo_; }
    std::uint64_t willChangedPageNo() const { return willChangedPageNo_; }
    bool offersMore() const { return models_.size() >= kPageSize; }
    // The keyword of the list on screen; the text given when none was received yet.
    std::string listKeywordOr(const std::string& text) const { return listKeyword_.value_or(text); }

private:
    Ask begin(std::string word, std::uint64_t page);

    std::vector<QXSearchModelPtr> models_;
    std::uint64_t currentPageNo_ = 0;
    std::uint64_t willChangedPageNo_ = 0;
    std::optional<std::string> listKeyword_;
    std::uint64_t ticket_ = 0;
    bool asking_ = false;
};
