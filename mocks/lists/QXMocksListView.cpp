/*
 * A paged table of mock papers of one type (mocksType_), acting as its own data source and
 * delegate. makeList sets up MockListRows, which asks QXMocksProxy for each page by type and page
 * number and reads replies through readPage. When a load settles, settled records or shows the
 * failure, sets the footer's no-more state and reloads. An empty list draws one full-height row
 * over an empty-state view, showing either the failure with a retry or the empty text. A tap posts
 * a notification: the entry itself for online mocks, or a paper dictionary for other types.
 */
#include "mocks/lists/QXMocksListView.h"

#include "core/WQClient.h"
#include "mocks/lists/QXMocksListViewCell.h"
#include "mocks/lists/QXOnlineMockListViewCell.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Screen.h"
#include "questions/records/YVKaoshi.h"
#include "shell/UITableViewCellAdditions.h"
#include "platform/ui/StatusHUD.h"
#include "shell/YVKongView.h"

QD_REGISTER_CLASS(QXMocksListView);

namespace {

// The type whose rows are online mocks: it has its own cell, parser and tap notification.
constexpr long kOnlineMocksPage = 2;

std::shared_ptr<QXMocksProxy> listsProxy() {
    return WQClient::getInstance()->retrieveProxyAs<QXMocksProxy>("QXMocksProxy");
}

// The mock lists' rows: a page without rows keeps the rows on show, even a first one.
class MockListRows : public PagedRows<fnd::Value> {
public:
    using PagedRows::PagedRows;

protected:
    // With rows on show, a reply that the base accepts but that leaves no rows puts the earlier
    // rows back.
    std::optional<std::size_t> take(const ServerReply& reply, bool replaces) override {
        fnd::Array shown = rows();
        auto held = PagedRows::take(reply, replaces);
        // The rows are restored only when the base took the reply (held) and no rows remain.
        if (held && rows().empty()) rows() = std::move(shown);
        return held;
    }
};

}  // namespace

std::shared_ptr<QXMocksListView> QXMocksListView::initWithFrame(const ui::Rect& frame) {
    auto list = std::make_shared<QXMocksListView>(frame);
    list->setDataSource(list);
    list->setDelegate(list);
    list->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    list->setBackgroundColor(ui::Color::hex(0xF0F0F0));
    list->registerCellNib();
    list->makeList();
    return list;
}

void QXMocksListView::registerCellNib() {
    registerNib(QXMocksListViewCell::kIdentifier, QXMocksListViewCell::kIdentifier);
    registerNib(QXOnlineMockListViewCell::kIdentifier, QXOnlineMockListViewCell::kIdentifier);
}

void QXMocksListView::makeList() {
    PagedList::Settings settings;
    settings.firstPage = 1;
    settings.pageSize = QXMocksProxy::kPageSize;
    // A next page is asked for only while the last page came back full.
    settings.more = PagedList::More::WhileLastPageFull;
    settings.failureText = QXMocksProxy::kFailed;
    // The list says a failure itself: in its empty-state view, or over the rows.
    settings.failureInPlace = false;
    settings.headerShowsTime = true;
    settings.footerLoadsByItself = true;
    list_ = std::make_shared<MockListRows>(
        settings, PagedList::requesting([this](const PagedList::Ask& ask) {
            // The request reads mocksType_ when each page is asked for, so setMocksType followed
            // by readAgain loads the new type.
            return QXMocksProxy::listRequest(static_cast<int>(mocksType_), ask.page);
        }),
        [this](const ServerReply& reply, fnd::Array& rows) { return readPage(reply, rows); });
    list_->attach(self<QXMocksListView>(), nullptr);
    list_->settled = fnd::bindToOwner<>(this, &QXMocksListView::settled);
}

void QXMocksListView::setMocksType(long type) {
    mocksType_ = type;
    // For example, type 2 gives "mocksList2".
    accessibilityIdentifier = fnd::format("mocksList%ld", type);
    list_->readAgain();
}

std::optional<std::size_t> QXMocksListView::readPage(const ServerReply& reply, fnd::Array& rows) const {
    const bool online = mocksType_ == kOnlineMocksPage;
    auto page = online ? QXMocksProxy::parseOnlineMockData(reply.data()) : QXMocksProxy::parseData(reply.data());
    // An unreadable reply gives no count; a readable reply without a page gives 0 rows.
    if (!page) return std::nullopt;
    if (!*page) return 0;
    if (online) {
        // The exam times of an online page are handed to the proxy before the rows are taken.
        if (auto proxy = listsProxy()) proxy->saveExamTime(*page);
    }
    // The page's rows replace the given array, and their count is returned.
    rows = std::move(**page);
    return rows.size();
}

void QXMocksListView::settled() {
    // A failure says why: in place of the rows when there are none, else over them.
    const auto& failure = list_->failure();
    // Clearing the failure on success lets the empty state show its text again.
    if (!failure) loadFailure_.reset();
    else if (rows().empty()) loadFailure_ = *failure;
    else ui::StatusHUD::showErrorWithStatus(*failure);
    // A next page is asked only after a full one: say so rather than offer a
    // load that sends nothing; after a failure, until the next reload.
    if (auto footer = list_->footer()) {
        // After a failure, or after a page short of full, the footer says there is no more.
        if (failure || !list_->offersMore()) footer->endRefreshingWithNoMoreData();
        else footer->resetNoMoreData();
    }
    // The reload lets cellAt and heightAt pick the empty or filled layout again.
    reloadData();
}

// ---- rows ---------------------------------------------------------------------------

const char* QXMocksListView::identifierOfPage() const {
    return mocksType_ == kOnlineMocksPage ? QXOnlineMockListViewCell::kIdentifier : QXMocksListViewCell::kIdentifier;
}

void QXMocksListView::configure(const ui::TableViewCellPtr& cell, long row) const {
    // Rows out of range leave the cell as it is.
    if (row < 0 || row >= static_cast<long>(rows().size())) return;
    const fnd::Value& entry = rows()[static_cast<std::size_t>(row)];
    if (auto online = std::dynamic_pointer_cast<QXOnlineMockListViewCell>(cell)) {
        online->setViewModel(QXOnlineMockViewModel::initWithModel(entry.objectAs<QXOnlineMockModel>()));
    } else if (auto paperCell = std::dynamic_pointer_cast<QXMocksListViewCell>(cell)) {
        // Entries that are not a YVKaoshi leave the paper cell unchanged.
        if (auto paper = entry.objectAs<YVKaoshi>()) paperCell->setModel(*paper);
    }
}

ui::TableViewCellPtr QXMocksListView::cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    const bool empty = rows().empty();
    // The empty-state view is updated on each cell request, so it hides as soon as rows exist.
    showEmptyState(empty);
    auto cell = empty ? nullptr : dequeueReusableCellWithIdentifier(identifierOfPage(), at);
    if (!cell) {
        // The one row of an empty list lets the empty-state view under it show.
        cell = cellWithTableView(table);
    } else {
        configure(cell, rowAt(at));
        // For example, type 1, row 4 gives "mocksRow1.4".
        cell->accessibilityIdentifier = fnd::format("mocksRow%ld.%ld", mocksType_, rowAt(at));
    }
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->contentView()->setBackgroundColor(ui::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

double QXMocksListView::heightAt(const ui::TableViewPtr&, const ui::IndexPath& at) {
    // The single empty row is as tall as the list, so it does not hide the empty-state view.
    if (rows().empty()) return bounds().height();
    // The height is measured on a cell of the page's identifier, configured with this row.
    return heightForCellWithIdentifier(
        identifierOfPage(), at, [this, row = rowAt(at)](const ui::TableViewCellPtr& cell) { configure(cell, row); });
}

void QXMocksListView::showEmptyState(bool empty) {
    // The empty-state view is made once, the first time the list is empty, and kept.
    if (empty && !emptyView_) {
        emptyView_ = YVKongView::loadWithText(kEmptyText);
        if (emptyView_) {
            emptyView_->tag = kEmptyViewTag;
            emptyView_->setFrame({0, 0, ui::Screen::mainScreen().bounds().width(), bounds().height()});
            addSubview(emptyView_);
        }
    }
    // If the view could not be loaded, there is nothing to show or hide.
    if (!emptyView_) return;
    if (!empty) emptyView_->setHidden(true);
    else if (loadFailure_) emptyView_->showFailure(*loadFailure_, fnd::bindToOwner<>(this, &QXMocksListView::tryAgain));
    else emptyView_->showText(kEmptyText);
}

// The retry in the empty-state view refreshes from the first page.
void QXMocksListView::tryAgain() { list_->refresh(); }

// ---- taps ---------------------------------------------------------------------------

fnd::Dictionary QXMocksListView::paperDictionary(const YVKaoshi& paper, long mocksType) {
    // moduleId is the type plus 3: type 1 gives "4".
    return fnd::Dictionary{{"subjectId", paper.questionSubjectId},
                           {"questionSubjectTitle", paper.questionSubjectTitle},
                           {"moduleId", fnd::format("%ld", mocksType + 3)},
                           {"doTime", paper.doTime}};
}

void QXMocksListView::tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    table->deselectRowAtIndexPath(at, true);
    const long row = rowAt(at);
    // A tap on the empty row, or on any row out of range, posts nothing.
    if (row < 0 || row >= static_cast<long>(rows().size())) return;
    const fnd::Value& entry = rows()[static_cast<std::size_t>(row)];
    auto facade = WQClient::getInstance();
    if (mocksType_ == kOnlineMocksPage) {
        facade->sendNotification(kListViewCellTouchEventNOtificatio, entry);
    } else if (auto paper = entry.objectAs<YVKaoshi>()) {
        facade->sendNotification(kPushExamOrNextVcNotification, fnd::Value(paperDictionary(*paper, mocksType_)));
    }
}
