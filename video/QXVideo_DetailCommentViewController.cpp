/*
 * Runs a comment's thread screen. viewDidLoad builds a paged list whose loader is loadPage and
 * whose reader is readReplies. loadPage records the ask, takes a ticket from readings_ and sends
 * the request. pageArrived then decides whether the answer is handed to the list or the thread is
 * read again. A tap opens the comment menu, and its delete callback, replyDeleted, marks the
 * change in readings_ before it removes the row. The table callbacks all read rows from the list.
 */
#include "video/QXVideo_DetailCommentViewController.h"

#include "core/ServerRequest.h"
#include "video/QXVideo_ViewModel.h"
#include "core/TextFields.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/BarButtonItem.h"
#include "video/QXVideoCommentScreens.h"
#include "video/QXVideo_DetailCommentListCell.h"
#include "video/VideoFields.h"

QD_REGISTER_SCREEN(QXVideo_DetailCommentViewController);

namespace {

// The thread's readings are of the whole list.
constexpr const char* kWholeThread = "";

}  // namespace

void QXVideo_DetailCommentViewController::viewDidLoad() {
    QXUTableViewController::viewDidLoad();
    // A shared pointer to this screen, which the session watcher and the notification observer are
    // tied to.
    auto me = self<QXVideo_DetailCommentViewController>();
    PagedList::Settings settings;
    settings.pageSize = kPageSize;
    settings.failureInPlace = false;
    settings.footerIdentifier = "videoThreadFooter";
    // Taken once and captured by value, so every page, the first and the later ones, asks for the
    // same thread. It is empty when no comment was given.
    const std::string commentId = commentModel ? textfields::textOrEmpty(commentModel->commentId) : std::string();
    // The list is the screen's own: it asks and reads nothing once the screen is gone.
    list = PagedRows<QXCommentModelPtr>::make(
        settings,
        [this, commentId](const PagedList::Ask& ask, PagedList::Reply reply) {
            loadPage(commentId, ask, std::move(reply));
        },
        [this](const ServerReply& reply, std::vector<QXCommentModelPtr>& rows) { return readReplies(reply, rows); });
    list->attach(tableView(), view());
    list->refresh();
    // A session change reads the list again through readAgain, bound to the list so it does
    // nothing once the list is gone.
    sessionReads_ = SessionReader::watch(me, fnd::bindToOwner<>(list, &PagedList::readAgain));
    // Another screen's post of this name reloads from page 0.
    fnd::NotificationCenter::defaultCenter().addObserver(me, "QX_NEED_RELOAD_COMMENT",
                                                         &QXVideo_DetailCommentViewController::needReloadComment);
    // Bound to the screen, so a tap after the screen is gone does nothing.
    auto write = ui::TargetAction::block(
        fnd::bindToOwner<const fnd::ObjectPtr&>(this, &QXVideo_DetailCommentViewController::onSumbitComment),
        "onSumbitComment:");
    auto item = ui::BarButtonItem::withTitle("写评论", ui::BarButtonItemStyle::Plain, std::move(write));
    item->accessibilityIdentifier = "videoThreadWrite";
    navigationItem()->setRightBarButtonItem(item);
}

void QXVideo_DetailCommentViewController::loadPage(const std::string& commentId, const PagedList::Ask& ask,
                                                   PagedList::Reply reply) {
    // Recorded before sending, so that an answer that arrives later can be compared with the
    // newest ask.
    lastAsk_ = ask;
    // The ticket marks this reading's place against the deletes answered since, on the
    // whole-thread key.
    auto ticket = readings_.sending(kWholeThread);
    QXVideo_ViewModel::replyPageRequest(commentId, ask.page, kPageSize)
        .send(fnd::bindToOwner<const ServerAnswer&>(
            this, [this, ask, ticket, reply = std::move(reply)](const ServerAnswer& answer) {
                pageArrived(ask, ticket, reply, answer);
            }));
}

void QXVideo_DetailCommentViewController::pageArrived(const PagedList::Ask& ask, const ReadingOrder::Ticket& ticket,
                                                      const PagedList::Reply& reply, const ServerAnswer& answer) {
    // A page the list no longer awaits (a reload asked since): the list drops it, and it counts for no order.
    const bool awaited = ask.generation == lastAsk_.generation && ask.page == lastAsk_.page;
    // Sent before a delete was answered: it may hold the reply deleted. The rows stay as the delete left
    // them, and the thread is read again.
    if (awaited && answer && !readings_.take(ticket)) return list->loadFirst();
    reply(answer);
}

void QXVideo_DetailCommentViewController::refresHeaderRereshing() { list->loadFirst(); }

void QXVideo_DetailCommentViewController::refresFooterRereshing() { list->loadNext(); }

void QXVideo_DetailCommentViewController::needReloadComment(const fnd::Notification&) { refresHeaderRereshing(); }

// An accepted page is the head comment's replies (none when "data" holds no record).
std::optional<std::size_t> QXVideo_DetailCommentViewController::readReplies(const ServerReply& reply,
                                                                            std::vector<QXCommentModelPtr>& rows) {
    // Each accepted page replaces the thread record, a later page too.
    model = videofields::record<QXVideoDetailCommentModel>(reply.data());
    if (model) rows = model->replyList;
    // The count decides the footer: 20 rows keeps it showing, fewer hides it.
    return rows.size();
}

void QXVideo_DetailCommentViewController::onSumbitComment(const fnd::ObjectPtr&) {
    videocomments::openEditor(*this, videoModel, commentModel, videocomments::EditorKind::Reply);
}

void QXVideo_DetailCommentViewController::replyDeleted(const QXCommentModelPtr& reply) {
    // Marked before the rows change, so any page already in flight when the delete was answered is
    // refused when it lands.
    readings_.changeAnswered(kWholeThread);
    // The reply is found by its id in the current rows, not by the row that was tapped.
    auto at = QXVideoCommentMenu::indexIn(list->rows(), reply);
    auto table = tableView();
    // Gone already (a reload came meanwhile): the list is asked again rather than guessed at.
    if (!at || !table) {
        refresHeaderRereshing();
        return;
    }
    // The erase comes before the table delete, so that rowCount already gives n − 1 when the table
    // checks its rows.
    table->beginUpdates();
    list->rows().erase(list->rows().begin() + static_cast<long>(*at));
    table->deleteRowsAtIndexPaths({ui::IndexPath::forRow(static_cast<long>(*at), 0)}, ui::TableViewRowAnimation::Fade);
    table->endUpdates();
}

void QXVideo_DetailCommentViewController::configure(const ui::TableViewCellPtr& cell, const ui::IndexPath& indexPath) {
    auto reply = std::dynamic_pointer_cast<QXVideo_DetailCommentListCell>(cell);
    // Out-of-range rows are left unfilled rather than read past the list.
    const auto row = static_cast<std::size_t>(rowAt(indexPath));
    if (reply && row < commentModels().size()) reply->setData(commentModels()[row]);
}

ui::TableViewCellPtr QXVideo_DetailCommentViewController::cellAt(const ui::TableViewPtr& table,
                                                                 const ui::IndexPath& at) {
    auto cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier, at);
    configure(cell, at);
    return cell;
}

double QXVideo_DetailCommentViewController::heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    // The height is measured on a prototype cell filled exactly as the shown one.
    return table->heightForCellWithIdentifier(kCellIdentifier, at,
                                              [this, at](const ui::TableViewCellPtr& cell) { configure(cell, at); });
}

void QXVideo_DetailCommentViewController::tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    const auto row = static_cast<std::size_t>(rowAt(at));
    if (row >= commentModels().size()) return;
    // Kept in a field so the menu outlives this call. Its delete callback is bound to the screen.
    commentMenu = QXVideoCommentMenu::show(
        self<QXVideo_DetailCommentViewController>(), videoModel, commentModels()[row],
        fnd::bindToOwner<const QXCommentModelPtr&>(this, &QXVideo_DetailCommentViewController::replyDeleted));
    table->deselectRowAtIndexPath(at, true);
}
