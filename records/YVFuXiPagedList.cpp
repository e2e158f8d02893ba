/*
 * Pages a server list into rows for a review-centre tab. ask sends one page with "page" and "size"
 * added to the source's parameters, answered keeps only the reply for the page asked last, and the
 * load-more row starts the next ask as the table draws it. loading_ stops a second ask while one
 * is out, and hasMore_ decides whether the load-more row exists. Page 1 replaces the rows and
 * later pages append; each answer taken tells the tab's host, which redraws from numberOfRows and
 * rowAt.
 */
#include "records/YVFuXiPagedList.h"

#include "account/news/YVLoadingRowCell.h"
#include "platform/foundation/Log.h"
#include "platform/ui/StatusHUD.h"

YVFuXiPagedList::YVFuXiPagedList(Source source, std::weak_ptr<YVFuXiTab> tab)
    : source_(std::move(source)), tab_(std::move(tab)) {}

// Asking page 1 makes any page still out stale, so answered drops its reply.
void YVFuXiPagedList::reload() { ask(1); }

// With 10 rows and more to come the table shows 11, the last being the load-more row.
long YVFuXiPagedList::numberOfRows() const { return static_cast<long>(rows_.size()) + (hasMore_ ? 1 : 0); }

bool YVFuXiPagedList::isLoadMoreRow(long row) const { return hasMore_ && row == static_cast<long>(rows_.size()); }

fnd::Value YVFuXiPagedList::rowAt(long row) const {
    // Rows out of range, the load-more row among them, give an empty Value.
    if (row < 0 || row >= static_cast<long>(rows_.size())) return {};
    return rows_[static_cast<std::size_t>(row)];
}

double YVFuXiPagedList::heightForRow(long row, double rowHeight) const {
    return isLoadMoreRow(row) ? kLoadMoreHeight : rowHeight;
}

ui::TableViewCellPtr YVFuXiPagedList::loadMoreCell(const ui::TableViewPtr& table) {
    // With 20 rows and a page size of 10, the page asked next is 20 / 10 + 1 = 3.
    auto cell = YVLoadingRowCell::dequeue(table);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The row is drawn again on every reload and scroll: one page out at a time.
    if (!loading_) ask(static_cast<long>(rows_.size()) / kPageSize + 1);
    return cell;
}

bool YVFuXiPagedList::removeFirstRowWhere(const std::function<bool(const fnd::Value& row)>& matches) {
    for (auto it = rows_.begin(); it != rows_.end(); ++it) {
        if (!matches(*it)) continue;
        rows_.erase(it);
        return true;
    }
    return false;
}

void YVFuXiPagedList::ask(long page) {
    // Set before sending so answered can tell this reply from one overtaken by a later ask.
    currentPage_ = page;
    loading_ = true;
    // A copy, so the source's parameters stay without page and size for the next ask.
    fnd::Dictionary parameters = source_.parameters;
    parameters.set("page", page);
    parameters.set("size", kPageSize);
    ui::StatusHUD::showWithStatus(kLoadingText, ui::StatusHUD::MaskType::Clear);
    ServerRequest{source_.path, fnd::Value(std::move(parameters)), source_.road}.send(
        this, [this, page](const ServerAnswer& answer) { answered(page, answer); });
}

void YVFuXiPagedList::answered(long page, const ServerAnswer& answer) {
    // A reload asked page 1 while this page was out: only the page asked last counts.
    if (page != currentPage_) return;
    // Cleared only by the reply awaited; a dropped reply leaves the newer request to clear it.
    loading_ = false;
    auto tab = tab_.lock();
    auto host = tab ? tab->host() : nullptr;
    if (host) host->endFresh();
    if (answer) {
        ui::StatusHUD::dismiss();
        // Clearing only when page 1 arrives keeps the old rows on show during a reload.
        if (page == 1) rows_.clear();
        const fnd::Array pageRows = rowsOf(*answer);
        rows_.insert(rows_.end(), pageRows.begin(), pageRows.end());
        // A full page means more may follow: with a size of 10, 10 rows give 10 > 9 and keep the
        // load-more row, while 9 rows drop it.
        hasMore_ = static_cast<long>(pageRows.size()) > kPageSize - 1;
    } else if (answer.error().failed()) {
        fnd::logWarning("%@: %@", source_.path, answer.error().summary());
        ui::StatusHUD::showErrorWithStatus(kFailedText);
    } else {
        ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
    }
    if (host && tab) host->tabDidChange(*tab);
}

fnd::Array YVFuXiPagedList::rowsOf(const ServerReply& reply) const {
    const fnd::Value data = reply.data();
    // An empty rowsKey takes "data" itself as the list.
    const fnd::Value list = source_.rowsKey.empty() ? data : data.safeObjectForKey(source_.rowsKey);
    fnd::Array rows;
    // Anything but an array gives no rows, and entries that are not dictionaries are skipped.
    if (!list.isArray()) return rows;
    for (const auto& row : list.array()) {
        if (row.isDictionary()) rows.push_back(row);
    }
    return rows;
}
