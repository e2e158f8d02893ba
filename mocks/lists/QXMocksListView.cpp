#include "mocks/lists/QXMocksListView.h"

#include "core/WQClient.h"
#include "mocks/lists/QXMocksListViewCell.h"
#include "mocks/lists/QXOnlineMockListViewCell.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Screen.h"
#include "practice/records/YVKaoshi.h"
#include "shell/UITableViewCellAdditions.h"
#include "platform/ui/StatusHUD.h"
#include "shell/YVKongView.h"

QD_REGISTER_CLASS(QXMocksListView);

namespace {

constexpr long kOnlineMocksPage = 2;

std::shared_ptr<QXMocksProxy> listsProxy() {
    return WQClient::getInstance()->retrieveProxyAs<QXMocksProxy>("QXMocksProxy");
}

}  // namespace

std::shared_ptr<QXMocksListView> QXMocksListView::initWithFrame(const ui::Rect& frame) {
    auto list = std::make_shared<QXMocksListView>(frame);
    list->setDataSource(list);
    list->setDelegate(list);
    list->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    list->setBackgroundColor(ui::Color::hex(0xF0F0F0));
    list->registerCellNib();
    list->setRefresHeader();
    list->setRefresFooter();
    return list;
}

void QXMocksListView::registerCellNib() {
    registerNib(QXMocksListViewCell::kIdentifier, QXMocksListViewCell::kIdentifier);
    registerNib(QXOnlineMockListViewCell::kIdentifier, QXOnlineMockListViewCell::kIdentifier);
}

void QXMocksListView::setRefresHeader() {
    header_ = std::make_shared<ui::RefreshHeader>();
    header_->setRefreshingBlock(fnd::bindToOwner<>(this, &QXMocksListView::headerRefreshing));
    header_->setAutomaticallyChangeAlpha(true);
    addSubview(header_);
}

void QXMocksListView::setRefresFooter() {
    footer_ = std::make_shared<ui::RefreshFooter>();
    footer_->setRefreshingBlock(fnd::bindToOwner<>(this, &QXMocksListView::footerRefreshing));
    footer_->setAutomaticallyChangeAlpha(true);
    footer_->automaticallyRefresh = true;
    addSubview(footer_);
}

void QXMocksListView::setMocksType(long type) {
    mocksType_ = type;
    accessibilityIdentifier = fnd::format("mocksList%ld", type);
    header_->beginRefreshing();
}

void QXMocksListView::headerRefreshing() {
    auto proxy = listsProxy();
    if (!proxy) {
        header_->endRefreshing();
        return;
    }
    proxy->requestDataWithPage(QXMocksProxy::kReload, static_cast<int>(mocksType_),
                               fnd::bindToOwner<const QXMocksProxy::ListReply&>(
                                   this, [this](const QXMocksProxy::ListReply& reply) { received(reply, false); }));
}

void QXMocksListView::footerRefreshing() {
    auto proxy = listsProxy();
    if (!proxy) {
        footer_->endRefreshing();
        return;
    }
    proxy->requestDataWithPage(QXMocksProxy::kNextPage, static_cast<int>(mocksType_),
                               fnd::bindToOwner<const QXMocksProxy::ListReply&>(
                                   this, [this](const QXMocksProxy::ListReply& reply) { received(reply, true); }));
}

void QXMocksListView::received(const QXMocksProxy::ListReply& reply, bool append) {
    if (reply.list && !reply.list->empty()) {
        if (!append) _mpDataArray.clear();
        _mpDataArray.insert(_mpDataArray.end(), reply.list->begin(), reply.list->end());
    }
    // A failure says why: in place of the rows when there are none, else over them.
    if (reply.succeeded) loadFailure_.reset();
    else if (_mpDataArray.empty()) loadFailure_ = reply.message;
    else ui::StatusHUD::showErrorWithStatus(reply.message);
    if (append) footer_->endRefreshing();
    else header_->endRefreshing();
    // The proxy asks for a next page only after a full one: say so rather
    // than offer a load that sends nothing.
    auto proxy = listsProxy();
    const bool atEnd = !proxy || proxy->lastDataCount(static_cast<int>(mocksType_)) < QXMocksProxy::kPageSize;
    if (atEnd) footer_->endRefreshingWithNoMoreData();
    else footer_->resetNoMoreData();
    reloadData();
}

// ---- rows ---------------------------------------------------------------------------

long QXMocksListView::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) {
    return std::max<long>(1, static_cast<long>(_mpDataArray.size()));
}

const char* QXMocksListView::identifierOfPage() const {
    return mocksType_ == kOnlineMocksPage ? QXOnlineMockListViewCell::kIdentifier : QXMocksListViewCell::kIdentifier;
}

void QXMocksListView::configure(const ui::TableViewCellPtr& cell, long row) const {
    if (row < 0 || row >= static_cast<long>(_mpDataArray.size())) return;
    const fnd::Value& entry = _mpDataArray[static_cast<std::size_t>(row)];
    if (auto online = std::dynamic_pointer_cast<QXOnlineMockListViewCell>(cell)) {
        online->setViewModel(QXOnlineMockViewModel::initWithModel(entry.objectAs<QXOnlineMockModel>()));
    } else if (auto paperCell = std::dynamic_pointer_cast<QXMocksListViewCell>(cell)) {
        if (auto paper = entry.objectAs<YVKaoshi>()) paperCell->setModel(*paper);
    }
}

ui::TableViewCellPtr QXMocksListView::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                                      const ui::IndexPath& indexPath) {
    const bool empty = _mpDataArray.empty();
    showEmptyState(empty);
    auto cell = empty ? nullptr : dequeueReusableCellWithIdentifier(identifierOfPage(), indexPath);
    if (!cell) {
        // The one row of an empty list lets the empty-state view under it show.
        cell = cellWithTableView(tableView);
    } else {
        configure(cell, indexPath.row);
        cell->accessibilityIdentifier = fnd::format("mocksRow%ld.%ld", mocksType_, indexPath.row);
    }
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->contentView()->setBackgroundColor(ui::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

double QXMocksListView::tableView_heightForRowAtIndexPath(const ui::TableViewPtr&, const ui::IndexPath& indexPath) {
    if (_mpDataArray.empty()) return bounds().height();
    return heightForCellWithIdentifier(
        identifierOfPage(), indexPath,
        [this, row = indexPath.row](const ui::TableViewCellPtr& cell) { configure(cell, row); });
}

void QXMocksListView::showEmptyState(bool empty) {
    if (empty && !emptyView_) {
        emptyView_ = YVKongView::loadWithText(kEmptyText);
        if (emptyView_) {
            emptyView_->tag = kEmptyViewTag;
            emptyView_->setFrame({0, 0, ui::Screen::mainScreen().bounds().width(), bounds().height()});
            addSubview(emptyView_);
        }
    }
    if (!emptyView_) return;
    if (!empty) emptyView_->setHidden(true);
    else if (loadFailure_) emptyView_->showFailure(*loadFailure_, fnd::bindToOwner<>(this, &QXMocksListView::tryAgain));
    else emptyView_->showText(kEmptyText);
}

void QXMocksListView::tryAgain() {
    if (header_) header_->beginRefreshing();
}

// ---- taps ---------------------------------------------------------------------------

fnd::Dictionary QXMocksListView::paperDictionary(const YVKaoshi& paper, long mocksType) {
    return fnd::Dictionary{{"subjectId", paper.questionSubjectId},
                           {"questionSubjectTitle", paper.questionSubjectTitle},
                           {"moduleId", fnd::format("%ld", mocksType + 3)},
                           {"doTime", paper.doTime}};
}

void QXMocksListView::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                        const ui::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    const long row = indexPath.row;
    if (row < 0 || row >= static_cast<long>(_mpDataArray.size())) return;
    const fnd::Value& entry = _mpDataArray[static_cast<std::size_t>(row)];
    auto facade = WQClient::getInstance();
    if (mocksType_ == kOnlineMocksPage) {
        facade->sendNotification(kListViewCellTouchEventNOtificatio, entry);
    } else if (auto paper = entry.objectAs<YVKaoshi>()) {
        facade->sendNotification(kPushExamOrNextVcNotification, fnd::Value(paperDictionary(*paper, mocksType_)));
    }
}
