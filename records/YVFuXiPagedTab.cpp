#include "records/YVFuXiPagedTab.h"

#include "account/news/YVLoadingRowCell.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/StatusHUD.h"

namespace {

// The rows of an accepted page: the dictionaries of "data" (or of its
// `rowsKey`); anything else is a page without rows.
std::optional<std::size_t> rowsOf(const ServerReply& reply, const std::string& rowsKey, fnd::Array& rows) {
    const fnd::Value data = reply.data();
    const fnd::Value list = rowsKey.empty() ? data : data.safeObjectForKey(rowsKey);
    if (!list.isArray()) return 0;
    for (const auto& row : list.array()) {
        if (row.isDictionary()) rows.push_back(row);
    }
    return rows.size();
}

}  // namespace

void YVFuXiPagedTab::makeList(Source source) {
    PagedList::Settings settings;
    settings.firstPage = 1;
    settings.pageSize = kPageSize;
    settings.more = PagedList::More::WhileLastPageFull;
    settings.failureText = kFailedText;
    // The host's table, its pull-down and the load-more row are the tab's; the list only pages.
    settings.header = false;
    settings.footer = false;
    auto send = PagedList::requesting([source](const PagedList::Ask& ask) {
        fnd::Dictionary parameters = source.parameters;
        parameters.set("page", static_cast<long>(ask.page));
        parameters.set("size", kPageSize);
        return ServerRequest{source.path, fnd::Value(std::move(parameters)), source.road};
    });
    auto load = [this, send, path = source.path](const PagedList::Ask& ask, PagedList::Reply reply) {
        // The review centre's, whatever screen is on top now: it steps aside
        // while another lies over the centre (a login asked for meanwhile).
        auto screen = host();
        ui::StatusHUD::showWithStatus(kLoadingText, ui::StatusHUD::MaskType::Clear,
                                      screen ? screen->hostViewController() : nullptr);
        const auto ticket = readings_.sending(kWholeList);
        lastAsked_ = ticket;
        send(ask, fnd::bindToOwner<const ServerAnswer&>(
                      this, [this, path, ticket, reply = std::move(reply)](const ServerAnswer& answer) {
                          if (!answer && answer.error().failed())
                              fnd::logWarning("%@: %@", path, answer.error().summary());
                          pageArrived(ticket, answer, reply);
                      }));
    };
    list_ = PagedRows<fnd::Value>::make(std::move(settings), std::move(load),
                                        [rowsKey = source.rowsKey](const ServerReply& reply, fnd::Array& rows) {
                                            return rowsOf(reply, rowsKey, rows);
                                        });
    list_->settled = fnd::bindToOwner<>(this, &YVFuXiPagedTab::settled);
}

void YVFuXiPagedTab::reload() {
    if (list_) list_->loadFirst();
}

bool YVFuXiPagedTab::isEmpty() const { return !list_ || list_->rows().empty(); }

long YVFuXiPagedTab::numberOfRows(long) const {
    if (!list_) return 0;
    return static_cast<long>(list_->rows().size()) + (list_->offersMore() ? 1 : 0);
}

bool YVFuXiPagedTab::isLoadMoreRow(long row) const {
    return list_ && list_->offersMore() && row == static_cast<long>(list_->rows().size());
}

fnd::Value YVFuXiPagedTab::rowAt(long row) const {
    if (!list_ || row < 0 || row >= static_cast<long>(list_->rows().size())) return {};
    return list_->rows()[static_cast<std::size_t>(row)];
}

double YVFuXiPagedTab::heightOfRow(long row, double rowHeight) const {
    return isLoadMoreRow(row) ? kLoadMoreHeight : rowHeight;
}

ui::TableViewCellPtr YVFuXiPagedTab::loadMoreCell(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    auto cell = YVLoadingRowCell::dequeue(table);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The row is drawn again on every reload and scroll: the list asks one
    // page at a time, and after a failed one not again until the candidate
    // pulls or the row has been scrolled away and back.
    if (list_) list_->loadNextAsRowShows(table, at);
    return cell;
}

bool YVFuXiPagedTab::removeFirstRowWhere(const std::function<bool(const fnd::Value& row)>& matches) {
    if (!list_) return false;
    auto& rows = list_->rows();
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (!matches(*it)) continue;
        rows.erase(it);
        return true;
    }
    return false;
}

void YVFuXiPagedTab::changeAnswered() { readings_.changeAnswered(kWholeList); }

void YVFuXiPagedTab::pageArrived(const ReadingOrder::Ticket& ticket, const ServerAnswer& answer,
                                 const PagedList::Reply& reply) {
    // A page overtaken by a later ask belongs to an earlier reading of the
    // list, and the list drops it itself.
    if (ticket.sent != lastAsked_.sent) return reply(answer);
    // The session it was asked under has ended: the wait ends, and nothing
    // more (settled).
    endedSession_ = sessionEnded(answer);
    if (answer && !readings_.take(ticket)) {
        // Asked before a change of the list was answered: it may hold what
        // the change took away. The list is read again, the rows on show
        // meanwhile being what the change left.
        list_->loadFirst();
        return;
    }
    reply(answer);
}

void YVFuXiPagedTab::settled() {
    auto screen = host();
    if (screen) screen->endFresh();
    if (std::exchange(endedSession_, false)) {
        // No rows changed and nothing is said: an empty tab must not read
        // as having none ("无笔记数据") when its reading was only dropped.
        if (ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Status) ui::StatusHUD::dismiss();
        return;
    }
    if (const auto& failure = list_->failure()) ui::StatusHUD::showErrorWithStatus(*failure);
    else ui::StatusHUD::dismiss();
    if (screen) screen->tabDidChange(*this);
}
