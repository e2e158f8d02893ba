/*
 * Runs the message screen: its first load builds a PagedRows whose load sends "sysmsg/listMsg" for
 * the asked page and whose read appends each page's array to the rows. Once a page's reply is
 * handled, settled decides between the empty view, an error HUD, the stored unread count and a
 * table reload. The table shows the rows, plus one loading row while the list offers more. Tapping
 * an unread row sends "sysmsg/editRead" and opens the detail at once; markRead clears the dot only
 * after the server accepts. A session change makes the list read again.
 */
#include "account/messages/YVMessageViewController.h"

#include "account/messages/YVMessageTableViewCell.h"
#include "account/news/YVLoadingRowCell.h"
#include "core/MessageDetailPage.h"
#include "core/ServerRequest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/StoryboardSegue.h"

QD_REGISTER_UI_CLASS(YVMessageViewController);

namespace {

// Height of a message row; the loading row uses YVLoadingRowCell::kHeight instead.
constexpr double kMessageRowHeight = 55;

}  // namespace

void YVMessageViewController::outlets(ui::OutletTable<YVMessageViewController>& table) {
    table.outlet("table", &YVMessageViewController::table);
}

void YVMessageViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    fd_interactivePopDisabled = true;
    if (auto list = table.lock()) {
        auto me = self<YVMessageViewController>();
        // Each interface is cast separately because the controller inherits both the data source
        // and the delegate.
        list->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
        list->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
        list->setTableFooterView(std::make_shared<ui::View>());
    }
    // Must come before the watch below: that callback dereferences list_, which this first load
    // creates.
    loadData();
    sessionReads_ =
        SessionReader::watch(self<YVMessageViewController>(), fnd::bindToOwner<>(this, [this] { list_->readAgain(); }));
}

void YVMessageViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    loadMessageCount();
}

void YVMessageViewController::makeList() {
    PagedList::Settings settings;
    // Pages count from 1, ten to a page, so a page of ten keeps the loading row and a shorter one
    // ends it.
    settings.firstPage = 1;
    settings.pageSize = kPageSize;
    settings.more = PagedList::More::WhileLastPageFull;
    settings.failureText = "加载失败";
    // The loading row and the empty view are the screen's.
    settings.header = false;
    settings.footer = false;
    auto load = fnd::bindToOwner<const PagedList::Ask&, PagedList::Reply>(
        this, [this](const PagedList::Ask& ask, PagedList::Reply reply) {
            // Page goes as an int and size as a long, e.g. {"page": 2, "size": 10} for the second
            // page.
            fnd::Value parameters(
                fnd::Dictionary{{"page", static_cast<int>(ask.page)}, {"size", static_cast<long>(kPageSize)}});
            ServerRequest{"sysmsg/listMsg", parameters, ServerRequest::Road::OldStyle}.send(
                this, [this, reply = std::move(reply)](const ServerAnswer& answer) {
                    if (!answer) fnd::logWarning("sysmsg/listMsg: %@", answer.error().summary());
                    // The flag is true only while reply(answer) runs, so a settled call made
                    // during that reply can skip its work.
                    pageOfEndedSession_ = sessionEnded(answer);
                    reply(answer);
                    pageOfEndedSession_ = false;
                });
        });
    // A refused page is no page: like a failed one it keeps the rows.
    auto read = [](const ServerReply& reply, fnd::Array& rows) -> std::optional<std::size_t> {
        // Each page's array is appended to the rows kept so far; the returned value is the row
        // count after appending.
        const fnd::Value page = reply.data();
        rows.insert(rows.end(), page.array().begin(), page.array().end());
        return rows.size();
    };
    list_ = PagedRows<fnd::Value>::make(std::move(settings), std::move(load), std::move(read));
    list_->settled = fnd::bindToOwner<>(this, &YVMessageViewController::settled);
}

const fnd::Array& YVMessageViewController::data() const {
    // A static empty array lets data() return a valid reference before makeList has run.
    static const fnd::Array none;
    return list_ ? list_->rows() : none;
}

void YVMessageViewController::loadData() {
    if (!list_) makeList();
    // A call made while a page is on its way asks nothing more, so loads never overlap.
    if (!list_->isLoading()) list_->loadFirst();
}

void YVMessageViewController::settled() {
    // Nothing came: the rows, the empty view and the stored count stay as they were.
    if (pageOfEndedSession_) return;
    // On failure no count is stored and the table is not reloaded; the empty view appears only
    // when there are still no rows.
    if (list_->failure()) {
        ui::StatusHUD::showErrorWithStatus(*list_->failure());
        if (data().empty()) showKongView();
        return;
    }
    if (data().empty()) showKongView();
    else removeKongView();
    // The count is stored from the rows the list now holds, before the table is redrawn.
    loadMessageCount();
    if (auto list = table.lock()) list->reloadData();
}

void YVMessageViewController::showKongView() {
    // Removing first keeps at most one empty view, however often this runs.
    removeKongView();
    kongView = YVKongView::loadWithText(kEmptyText);
    if (!kongView) return;
    // The empty view takes the table's height when the table outlet is still alive, else the whole
    // view's height.
    const double height = table.lock() ? table.lock()->frame().height() : view()->bounds().height();
    kongView->setFrame({0, 0, view()->bounds().width(), height});
    view()->addSubview(kongView);
}

void YVMessageViewController::removeKongView() {
    if (kongView) kongView->removeFromSuperview();
    kongView.reset();
}

void YVMessageViewController::loadMessageCount() {
    int unread = 0;
    // A row counts as unread when its "isRead" reads as 0: rows with 0, 1, 0 store "2". The count
    // is stored as text.
    for (const auto& message : data()) {
        if (message.safeObjectForKey("isRead").integerValue() == 0) ++unread;
    }
    auto& defaults = fnd::UserDefaults::standard();
    defaults.setObject(fnd::format("%d", unread), kCountKey);
    defaults.synchronize();
}

long YVMessageViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) {
    // The one extra row is the loading row, e.g. ten messages with more to come give 11 rows.
    return static_cast<long>(data().size()) + (list_ && list_->offersMore() ? 1 : 0);
}

double YVMessageViewController::tableView_heightForRowAtIndexPath(const ui::TableViewPtr&,
                                                                  const ui::IndexPath& indexPath) {
    // Any index past the messages is the loading row.
    return static_cast<std::size_t>(indexPath.row) >= data().size() ? YVLoadingRowCell::kHeight : kMessageRowHeight;
}

ui::TableViewCellPtr YVMessageViewController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                                              const ui::IndexPath& indexPath) {
    if (static_cast<std::size_t>(indexPath.row) >= data().size()) {
        auto cell = YVLoadingRowCell::dequeue(tableView);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        // The loading row passes its table and index to the list, which decides whether to ask for
        // the next page.
        if (list_) list_->loadNextAsRowShows(tableView, indexPath);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<YVMessageTableViewCell>(
        tableView->dequeueReusableCellWithIdentifier(YVMessageTableViewCell::kIdentifier, indexPath));
    // If the storyboard cell cannot be cast to a message cell, a blank cell is shown.
    if (!cell) return std::make_shared<ui::TableViewCell>();
    cell->setMessage(data().at(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

void YVMessageViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                                const ui::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The loading row stands for no message.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= data().size()) return;
    const fnd::Value message = data().at(static_cast<std::size_t>(indexPath.row));
    // Only unread messages are reported, and the segue below runs without waiting for the reply.
    if (message.safeObjectForKey("isRead").integerValue() == 0) {
        const fnd::Value id = message.safeObjectForKey("id");
        ServerRequest{"sysmsg/editRead", fnd::Value(fnd::Dictionary{{"id", id}}), ServerRequest::Road::OldStyle}.send(
            this, [this, id](const ServerAnswer& answer) { markRead(id, answer); });
    }
    // The sender carries the row so prepareForSegue can find the message.
    performSegueWithIdentifier("messageDetail", indexPath.row >= 0 ? ui::IndexPath::make(indexPath.row, 0) : nullptr);
}

// The row is found again by its id: the list may have grown meanwhile.
void YVMessageViewController::markRead(const fnd::Value& id, const ServerAnswer& answer) {
    // A refused or failed report is only logged; the row keeps its dot.
    if (!answer) {
        fnd::logWarning("sysmsg/editRead: %@", answer.error().summary());
        return;
    }
    // Every row with that id is marked, not just the first. Each message is copied, changed and
    // written back.
    for (auto& message : list_->rows()) {
        if (message.safeObjectForKey("id") != id) continue;
        fnd::Value read = message;
        read.mutableDictionary().set("isRead", "1");
        message = read;
    }
    if (auto list = table.lock()) list->reloadData();
}

void YVMessageViewController::prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue,
                                              const fnd::ObjectPtr& sender) {
    // If the casts fail or the row lies outside the list, the detail page gets no message.
    auto detail = std::dynamic_pointer_cast<MessageDetailPage>(segue->destinationViewController());
    auto row = std::dynamic_pointer_cast<ui::IndexPath>(sender);
    if (!detail || !row || row->row < 0 || static_cast<std::size_t>(row->row) >= data().size()) return;
    detail->setDic(data().at(static_cast<std::size_t>(row->row)));
}
