/*
 * Runs the system-message list. viewDidLoad builds a PagedRows over the proxy's page request and
 * readMessages, attaches it to the table, and makes this screen the table's data source and
 * delegate. The list's callbacks drive the screen: replied clears cached card heights, settled
 * keeps any failure for the empty state and toasts the outcome, and noMore toasts that nothing
 * more will come. Cards read their rows through messageAt, which checks bounds, so the single
 * placeholder card of an empty list maps to no message. Tapping a card reports it read and then
 * opens either the notice screen, through a segue carrying the index path, or the generic message
 * detail.
 */
#include "home/QXSystemMsgMainViewController.h"

#include "core/MessageDetailPage.h"
#include "core/ScreenFactory.h"
#include "core/WQClient.h"
#include "home/QXSystemMessageProxy.h"
#include "home/QXSystemMessageViewCell.h"
#include "home/QXSystemMsgDetailViewController.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/TemplateCellHeightCache.h"
#include "platform/ui/Toast.h"
#include "shell/YVKongView.h"

QD_REGISTER_SCREEN(QXSystemMsgMainViewController);
QD_REGISTER_OUTLETS(QXSystemMsgMainViewController);

namespace {

constexpr const char* kNoticeSegue = "QXSystemMsgDetailViewController";
// Messages of type 10 open the notice screen; every other type opens the generic detail.
constexpr long kNoticeType = 10;
constexpr double kCardGap = 3.0;

std::shared_ptr<QXSystemMessageProxy> messageProxy() {
    return WQClient::getInstance()->retrieveProxyAs<QXSystemMessageProxy>("QXSystemMessageProxy");
}

// A reply the proxy cannot read gives nothing and leaves rows untouched. Otherwise rows become the
// page and its count is returned, e.g. 10 for a full page.
std::optional<std::size_t> readMessages(const ServerReply& reply, std::vector<fnd::Value>& rows) {
    auto page = QXSystemMessageProxy::readList(reply);
    if (!page) return std::nullopt;
    rows = std::move(*page);
    return rows.size();
}

}  // namespace

void QXSystemMsgMainViewController::outlets(ui::OutletTable<QXSystemMsgMainViewController>& table) {
    table.outlet("tableView", &QXSystemMsgMainViewController::tableView);
}

void QXSystemMsgMainViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    fd_interactivePopDisabled = true;
    // Cards have no gap above and 3 points below each.
    setListLook({.shape = ListLook::Shape::Cards, .gapAbove = 0, .gapBelow = kCardGap});
    makeList();
    if (auto table = tableView.lock()) {
        auto me = self<QXSystemMsgMainViewController>();
        table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
        table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
        table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    }
}

void QXSystemMsgMainViewController::makeList() {
    PagedList::Settings settings;
    // Pages are numbered from 1, and another page is asked for only while the last one came back
    // full.
    settings.firstPage = 1;
    settings.pageSize = QXSystemMessageProxy::kPageSize;
    settings.more = PagedList::More::WhileLastPageFull;
    settings.failureText = QXSystemMessageProxy::kFailed;
    // The screen says a failure itself: in its empty state, and as a toast.
    settings.failureInPlace = false;
    settings.headerShowsTime = true;
    settings.footerLoadsByItself = true;
    list_ = PagedRows<fnd::Value>::make(settings, PagedList::requesting([](const PagedList::Ask& ask) {
                                            return QXSystemMessageProxy::listRequest(ask.page);
                                        }),
                                        readMessages);
    list_->attach(tableView.lock(), nullptr);
    list_->replied = fnd::bindToOwner<>(this, &QXSystemMsgMainViewController::replied);
    list_->settled = fnd::bindToOwner<>(this, &QXSystemMsgMainViewController::settled);
    list_->noMore = fnd::bindToOwner<>(this, &QXSystemMsgMainViewController::sayNoMore);
}

// Back from a message whose read mark was answered meanwhile, a reading still
// on its way from before would bring its dot back: this one goes all the same.
void QXSystemMsgMainViewController::viewWillAppear(bool animated) {
    QXUViewController::viewWillAppear(animated);
    // list_ exists by now because viewDidLoad builds it first.
    list_->readAgain();
}

void QXSystemMsgMainViewController::refreshHeader() { list_->loadFirst(); }

void QXSystemMsgMainViewController::refreshFooter() { list_->pullFooter(); }

// Cards are measured again for the rows the reply brings.
void QXSystemMsgMainViewController::replied() {
    if (auto table = tableView.lock()) table->templateCellHeightCache().invalidate();
}

void QXSystemMsgMainViewController::settled() {
    const auto& failure = list_->failure();
    // A failure is kept only while no rows are shown, and any success clears it, so the empty
    // state shows a reason only when nothing else is on screen.
    if (!failure) loadFailure_.reset();
    else if (messages().empty()) loadFailure_ = *failure;
    // Every settle toasts something: the failure text, or the refreshed text.
    toast(failure ? *failure : QXSystemMessageProxy::kRefreshed);
    showEmptyState(messages().empty());
}

void QXSystemMsgMainViewController::toast(const std::string& text) {
    if (auto navigation = navigationController()) {
        ui::makeToast(navigation->view(), text, kToastSeconds, ui::ToastPosition::Bottom);
    }
}

void QXSystemMsgMainViewController::sayNoMore() { toast(QXSystemMessageProxy::kNoMore); }

void QXSystemMsgMainViewController::tryAgain() { list_->refresh(); }

void QXSystemMsgMainViewController::showEmptyState(bool empty) {
    // The empty view is found by its tag, so it is created once and then reused.
    auto found = view()->viewWithTag(kEmptyViewTag);
    if (!empty) {
        if (found) found->setHidden(true);
        return;
    }
    auto kong = std::dynamic_pointer_cast<YVKongView>(found);
    if (!kong) {
        kong = YVKongView::loadWithText(kEmptyText);
        // If the view cannot be loaded, no empty state is shown.
        if (!kong) return;
        kong->setFrame(view()->bounds());
        kong->tag = kEmptyViewTag;
        view()->addSubview(kong);
    }
    // A recorded failure is shown with a retry that refreshes the list; otherwise the plain empty
    // text is shown.
    if (loadFailure_)
        kong->showFailure(*loadFailure_, fnd::bindToOwner<>(this, &QXSystemMsgMainViewController::tryAgain));
    else kong->showText(kEmptyText);
}

// ---- cards ----------------------------------------------------------------------------------

const fnd::Value* QXSystemMsgMainViewController::messageAt(long row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= messages().size()) return nullptr;
    return &messages()[static_cast<std::size_t>(row)];
}

// There is always at least one row, so an empty list still draws the placeholder card under the
// empty state.
long QXSystemMsgMainViewController::rowCount() { return std::max<long>(1, static_cast<long>(messages().size())); }

ui::TableViewCellPtr QXSystemMsgMainViewController::cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    // Runs for every cell, so the empty state follows the rows on each reload.
    showEmptyState(messages().empty());
    const fnd::Value* message = messageAt(rowAt(at));
    if (!message) {
        auto cell = std::make_shared<ui::TableViewCell>();
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<QXSystemMessageViewCell>(
        table->dequeueReusableCellWithIdentifier(QXSystemMessageViewCell::kIdentifier, at));
    if (!cell) return std::make_shared<ui::TableViewCell>();
    cell->setDictModel(*message);
    return cell;
}

double QXSystemMsgMainViewController::heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    const fnd::Value* shown = messageAt(rowAt(at));
    // The placeholder card is as tall as the screen.
    if (!shown) return ui::Screen::mainScreen().bounds().height();
    // The measuring closure captures the message itself by value instead of the row pointer.
    const fnd::Value message = *shown;
    return table->templateCellHeightCache().heightForCellWithIdentifier(
        QXSystemMessageViewCell::kIdentifier, at, [message](const ui::TableViewCellPtr& cell) {
            if (auto row = std::dynamic_pointer_cast<QXSystemMessageViewCell>(cell)) row->setDictModel(message);
        });
}

// A small pull keeps the rows against the top; a pull down is left to the header.
void QXSystemMsgMainViewController::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
    const double y = scrollView->contentOffset().y;
    auto header = list_ ? list_->header() : nullptr;
    // Offsets below zero and a running refresh leave the insets to the header.
    if (y < 0 || (header && header->isRefreshing())) return;
    ui::EdgeInsets insets = scrollView->contentInset();
    // Offsets up to 5 are cancelled by an equal negative top inset (y = 3 gives -3); beyond 5 the
    // inset stays at -5.
    insets.top = y < 5 ? -y : -5;
    scrollView->setContentInset(insets);
}

void QXSystemMsgMainViewController::tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    table->deselectRowAtIndexPath(at, true);
    // The empty list's card stands for no message.
    const fnd::Value* tapped = messageAt(rowAt(at));
    if (!tapped) return;
    const fnd::Value message = *tapped;
    // The read report goes out before either screen opens; the dot changes only on the next
    // reload.
    checkMsgStatus(message);
    if (message.safeObjectForKey("type").integerValue() == kNoticeType) {
        // The index path is sent as the sender so that prepareForSegue can find the same message.
        performSegueWithIdentifier(kNoticeSegue, ui::IndexPath::make(at.row, at.section));
        return;
    }
    auto detail = screens::instantiateScene("Main", "YVMessageDetailViewController");
    auto page = std::dynamic_pointer_cast<MessageDetailPage>(detail);
    // Nothing opens if the scene is not a MessageDetailPage.
    if (!page) return;
    page->setDic(message);
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void QXSystemMsgMainViewController::checkMsgStatus(const fnd::Value& message) {
    // An already-read message sends no request.
    if (message.safeObjectForKey("isRead").boolValue()) return;
    if (auto proxy = messageProxy())
        proxy->requestEditReadMsgWithId(message.safeObjectForKey("id").integerValue(), nullptr);
}

void QXSystemMsgMainViewController::prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue,
                                                    const fnd::ObjectPtr& sender) {
    auto notice = std::dynamic_pointer_cast<QXSystemMsgDetailViewController>(segue->destinationViewController());
    auto tapped = std::dynamic_pointer_cast<ui::IndexPath>(sender);
    const fnd::Value* message = tapped ? messageAt(rowAt(*tapped)) : nullptr;
    // If either is missing, the notice keeps messageId 0.
    if (!notice || !message) return;
    notice->messageId = static_cast<std::uint64_t>(message->safeObjectForKey("id").integerValue());
}
