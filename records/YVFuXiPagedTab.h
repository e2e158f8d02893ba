// A review-centre tab whose rows come a page at a time (the notes, the
// favourites and the answer history), on the one paged list (PagedList):
// pages from 1 asked with the size 10 (both JSON numbers) while "加载中..."
// shows over a clear mask; page 1 replaces the rows, a later page is
// appended; a page of more than 9 rows means more may follow, shown as a
// last load-more row ("正在载入...", 30 high, no tap, no delete) that asks
// the next page when the table draws it.
//
// A page is asked once: while one is out the load-more row asks nothing,
// and a reply is taken only when it answers the page asked last (a reload
// while a later page is out drops that page's reply), so a load-more row
// drawn twice never appends its page twice. After a page that did not come
// the row asks nothing until the candidate pulls or picks the tab again, or
// the row has been scrolled out of view and back (PagedList): the reload
// that shows the failure draws it again at once.
//
// A tab tells the list each accepted change of it (a delete) once
// answered: a page asked before that may hold what the change took away,
// so when it is the page awaited it is not taken and the list is read again
// from page 1 (ReadingOrder); a page overtaken by a later ask is dropped as
// above.
//
// Every answer ends the host's pull-down refresh; an accepted page dismisses
// the progress, a refused one shows the server's "respDesc", a failed one
// "加载异常"; then the host hears tabDidChange for the tab (empty view and
// table follow the rows). A page dropped because the login session it was
// asked under ended only takes the progress down: the rows, the empty view
// and the table stay as they were. The progress is the host screen's: it
// steps aside while another screen lies over the review centre.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/ReadingOrder.h"
#include "core/ServerRequest.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "records/YVFuXiTab.h"
#include "shell/PagedList.h"

class YVFuXiPagedTab : public YVFuXiTab {
public:
    static constexpr long kPageSize = 10;
    static constexpr double kLoadMoreHeight = 30;

    struct Source {
        // Source{"do/history"}, or with a road, parameters and a rows key as below.
        Source(std::string path, ServerRequest::Road road = ServerRequest::Road::OldStyle,
               fnd::Dictionary parameters = {}, std::string rowsKey = {})
            : path(std::move(path)), road(road), parameters(std::move(parameters)), rowsKey(std::move(rowsKey)) {}

        std::string path;
        ServerRequest::Road road = ServerRequest::Road::OldStyle;
        // Sent besides "page" and "size" (the favourites' "favoriteId").
        fnd::Dictionary parameters;
        // The key under the reply's "data" that holds the rows ("rememberList");
        // empty: "data" itself is the list.
        std::string rowsKey;
    };

    // Asks page 1 (a tab selected, pulled or reloaded after a delete).
    void reload() override;
    bool isEmpty() const override;
    // The rows plus the load-more row while more may follow.
    long numberOfRows(long section) const override;

    // The rows and their paging.
    const PagedRows<fnd::Value>& list() const { return *list_; }
    bool isLoadMoreRow(long row) const;
    // The row's dictionary; nil for the load-more row or out of range.
    fnd::Value rowAt(long row) const;

protected:
    // Makes the list over `source`; the tab calls it as it is attached.
    void makeList(Source source);
    // `rowHeight` for a data row, kLoadMoreHeight for the load-more row.
    double heightOfRow(long row, double rowHeight) const;
    // The load-more row ("laodMoreCellIdentifierMore1") at `at`; asks the next
    // page unless a page is out or the last one failed (PagedList's hold).
    ui::TableViewCellPtr loadMoreCell(const ui::TableViewPtr& table, const ui::IndexPath& at);
    // Removes the first row that matches (a folder deleted without a reload); whether one was.
    bool removeFirstRowWhere(const std::function<bool(const fnd::Value& row)>& matches);
    // An accepted change of the list (a delete) has been answered: the pages asked before now are not taken.
    void changeAnswered();

private:
    // The list's readings are of the whole list.
    static constexpr const char* kWholeList = "";

    void pageArrived(const ReadingOrder::Ticket& ticket, const ServerAnswer& answer, const PagedList::Reply& reply);
    void settled();

    std::shared_ptr<PagedRows<fnd::Value>> list_;
    ReadingOrder readings_;
    // The page asked last: the one the list awaits.
    ReadingOrder::Ticket lastAsked_;
    // The page awaited was dropped for its session's end: settling ends the wait only.
    bool endedSession_ = false;
};
