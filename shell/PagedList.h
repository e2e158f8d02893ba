// One paged list of a screen, in the manner of a model that fetches more:
// the paging is the list's, the screen gives a page loader and a reader and
// shows the rows.
//
//   auto list = PagedRows<QXLiveListModelPtr>::make(settings, loader, reader);
//   list->attach(tableView(), view());   // the pull header and the load-more footer
//   list->refresh();                      // page one, with the header showing
//
// - Pages: `refresh` (the header's pull, a retry) asks the first page of the
//   list's keyword; `loadFirst(keyword)` starts a new keyword over;
//   `loadNext` (the candidate's: the footer pulled) asks the page after the
//   last one taken, of the keyword of the rows on show, and nothing before a
//   first page was taken or while a page is on its way.
// - Asks by itself: a load-more row asks through `loadNextAsRowShows` as the
//   table draws it, and a footer that loads by itself begins as the end of
//   the rows comes into view. After a page that did not come these wait
//   (`PagedListHold`): nothing is asked by itself until the candidate asks
//   (a pull, a retry), or the row or footer has left the table's visible
//   area and comes back; the reload that settles the failure draws the row
//   again, which is no coming back. Meanwhile such a footer begins only when
//   pulled its whole height and let go, in a drag begun after the failure.
//   Any ask that goes out ends the wait, so a page that comes ends it too.
// - Stale replies: every first page asked starts a new generation; a reply
//   of an earlier generation (a slow first page overtaken by a later search,
//   a next page overtaken by a pull) is dropped and changes nothing.
// - A reply: an accepted one the reader makes a page of replaces the rows
//   (first page) or is appended (later page) and becomes the current page.
//   Anything else (a refusal, a failure on the way, accepted data that is no
//   page) changes no row and no page number, and says why, once: with rows
//   on show its text for two seconds on the screen; with none, in their
//   place (`YVKongView`) with "重新加载", which asks that keyword's first page
//   again. The text is the server's, else the screen's wording.
// - A reply dropped because the login session it was asked under has ended
//   (ServerError::Kind::SessionEnded) only ends the wait: the page is no
//   longer out, the controls rest, and no row, page number or failure text
//   changes.
// - After each reply the table reloads, both controls end refreshing and
//   the footer shows only while more may come (`Settings::more`); a footer
//   that loads by itself stays, and asks nothing once no more may come.
// - The header is a `PullHeader`, as every list's is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ServerAnswer.h"
#include "core/ServerRequest.h"
#include "platform/foundation/Object.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "shell/PagedListHold.h"
#include "shell/YVKongView.h"

class PagedList : public fnd::Object {
public:
    // One page asked: its number (as the loader sends it), the keyword, and
    // the generation it belongs to.
    struct Ask {
        std::uint64_t page = 0;
        std::string keyword;
        std::uint64_t generation = 0;
    };
    using Reply = std::function<void(const ServerAnswer& answer)>;
    // Sends the request for `ask` and hands its answer to `reply` once.
    using Loader = std::function<void(const Ask& ask, Reply reply)>;
    // A loader that sends the request the function makes for each page.
    static Loader requesting(std::function<ServerRequest(const Ask& ask)> request);

    enum class More {
        // While the rows listed are a page or more, whatever the last page held.
        WhileListedFill,
        // While the last page taken held a whole page of entries.
        WhileLastPageFull,
        // Never: a list of one page that the header reloads.
        Never,
    };
    struct Settings {
        std::uint64_t firstPage = 0;
        std::size_t pageSize = 20;
        More more = More::WhileListedFill;
        // The screen's wording of a failure when the server gives no text.
        std::string failureText;
        // How the screen words a refused or lost reply, when it reads the
        // reply itself; else the server's text, else `failureText`. An
        // accepted reply that is no page always says `failureText`.
        std::function<std::string(const ServerError& error)> failureTextOf;
        // Where nothing is on show, a failure says why in place of the rows
        // (`YVKongView` with "重新加载"); else always for two seconds.
        bool failureInPlace = true;
        // The controls the list puts on the table.
        bool header = true;
        bool footer = true;
        bool headerShowsTime = false;
        // The footer loads by itself when scrolled to (else only when pulled or tapped).
        bool footerLoadsByItself = false;
        std::string footerIdentifier;
    };

    explicit PagedList(Settings settings, Loader loader);

    // Puts the controls on the table. `screen` shows the two-second texts;
    // `noteHost` (when given) holds the failure note over the table's frame,
    // else the table itself does, over its bounds.
    void attach(const ui::TableViewPtr& table, const ui::ViewPtr& screen, const ui::ViewPtr& noteHost = nullptr);

    // The first page of the list's keyword, with the header refreshing when
    // there is one; nothing while the header is refreshing already.
    void refresh();
    // The same, asked now even while a first page is on its way, which it
    // makes stale: the reading that follows a change, where one sent before
    // the change was answered would put back what the change left.
    void readAgain();
    // The first page of `keyword` (a new search).
    void loadFirst(const std::string& keyword = {});
    // The page after the last one taken, asked by the candidate (a footer
    // pulled, a button); whether one was asked.
    bool loadNext();
    // The same, asked by the load-more row as `table` draws it at `at` (from
    // its cellForRowAtIndexPath); after a page that did not come it waits
    // (see above). Whether one was asked.
    bool loadNextAsRowShows(const ui::TableViewPtr& table, const ui::IndexPath& at);
    // What the footer's pull does: the page after the last one taken, or,
    // when no more may come, nothing but `noMore`.
    void pullFooter();
    // Ends the header's refreshing (a screen going away); a reply still lands.
    void endRefreshing();

    const Settings& settings() const { return settings_; }
    // The page taken last (the first page before any).
    std::uint64_t currentPage() const { return currentPage_; }
    // The page being asked, or asked last.
    std::uint64_t askedPage() const { return asked_.page; }
    // The keyword of the rows on show; nothing before a first page was taken.
    const std::optional<std::string>& listKeyword() const { return listKeyword_; }
    bool isLoading() const { return loading_; }
    bool offersMore() const;
    // The failure note stands in place of the rows.
    bool showsFailure() const { return note_ && !note_->isHidden() && note_->showsFailure(); }
    // The text of the last reply that brought no page; nothing after a page came.
    const std::optional<std::string>& failure() const { return failure_; }

    std::shared_ptr<ui::RefreshHeader> header() const { return header_.lock(); }
    std::shared_ptr<ui::RefreshFooter> footer() const { return footer_.lock(); }
    ui::TableViewPtr table() const { return table_.lock(); }

    // Runs first on every reply that was not dropped, before any row changes
    // or a failure shows (a screen's loading box goes here).
    std::function<void()> replied;
    // Runs after every reply that was not dropped, once the table and controls are settled.
    std::function<void()> settled;
    // Runs when the footer is pulled and no more may come: nothing is asked
    // (a screen says so here).
    std::function<void()> noMore;

    virtual std::size_t rowCount() const = 0;

protected:
    // Takes an accepted reply as a page (replacing the rows when `replaces`):
    // the number of entries the page held, or nothing when it is no page
    // (then no row changed).
    virtual std::optional<std::size_t> take(const ServerReply& reply, bool replaces) = 0;

private:
    void ask(std::uint64_t page, std::string keyword);
    void answered(const Ask& ask, const ServerAnswer& answer);
    std::string failureTextOf(const ServerAnswer& answer) const;
    void showFailure(const std::string& text);
    void settle();
    void headerPulled();
    // The footer's action: the candidate's pull, or its begin by itself.
    void footerBegan();
    void retry();

    Settings settings_;
    Loader loader_;
    std::weak_ptr<ui::TableView> table_;
    std::weak_ptr<ui::View> screen_;
    std::weak_ptr<ui::View> noteHost_;
    std::weak_ptr<ui::RefreshHeader> header_;
    std::weak_ptr<ui::RefreshFooter> footer_;
    std::shared_ptr<YVKongView> note_;

    std::string keyword_;
    std::optional<std::string> listKeyword_;
    std::uint64_t currentPage_ = 0;
    std::size_t lastPageHeld_ = 0;
    std::uint64_t generation_ = 0;
    Ask asked_;
    bool loading_ = false;
    std::optional<std::string> failure_;
    PagedListHold hold_;
};

// The list with its rows. The reader makes an accepted reply into the
// page's rows: it appends them to `rows` (a fresh vector) and gives the
// number of entries the page held (more than the rows when it leaves some
// out), or nothing when the reply is no page.
template <class Row>
class PagedRows : public PagedList {
public:
    using Reader = std::function<std::optional<std::size_t>(const ServerReply& reply, std::vector<Row>& rows)>;

    static std::shared_ptr<PagedRows> make(Settings settings, Loader loader, Reader reader) {
        return std::make_shared<PagedRows>(std::move(settings), std::move(loader), std::move(reader));
    }
    PagedRows(Settings settings, Loader loader, Reader reader)
        : PagedList(std::move(settings), std::move(loader)), reader_(std::move(reader)) {}

    const std::vector<Row>& rows() const { return rows_; }
    // For a row removed in place (a deleted comment).
    std::vector<Row>& rows() { return rows_; }
    std::size_t rowCount() const override { return rows_.size(); }

protected:
    std::optional<std::size_t> take(const ServerReply& reply, bool replaces) override {
        std::vector<Row> page;
        auto held = reader_ ? reader_(reply, page) : std::nullopt;
        if (!held) return std::nullopt;
        if (replaces) rows_ = std::move(page);
        else rows_.insert(rows_.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
        return held;
    }

private:
    Reader reader_;
    std::vector<Row> rows_;
};
