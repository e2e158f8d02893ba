/*
 * Lists the signed-in user's comments on videos, page by page. viewDidLoad builds a PagedRows list
 * from three pieces: a request per page, readComments to parse each reply, and its footer
 * settings. It then attaches the list to the table and loads the first page, and the header and
 * footer pulls call loadFirst and loadNext. cellAt and heightAt both fill a cell through
 * configure, so measured and shown rows agree, and a tap opens the video's detail screen.
 */
#include "video/QXVideo_MyCommentViewController.h"

#include "core/ServerRequest.h"
#include "video/QXVideo_ViewModel.h"
#include "core/TextFields.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/NavigationController.h"
#include "video/QXVideoCommentScreens.h"
#include "video/QXVideoMyCommentListModel.h"
#include "video/QXVideo_DetailViewController.h"
#include "video/QXVideo_MyCommentViewCell.h"
#include "video/VideoFields.h"

QD_REGISTER_SCREEN(QXVideo_MyCommentViewController);

namespace {

// The comments on videos (type "1") of a page; the page held all its entries.
std::optional<std::size_t> readComments(const ServerReply& reply, std::vector<QXCommentModelPtr>& rows) {
    auto list = videofields::record<QXVideoMyCommentListModel>(reply.data());
    // A reply with no list record counts as an empty page and adds no rows.
    if (!list) return 0;
    for (const auto& entry : list->commentList) {
        // Only type "1" entries, comments on videos, become rows.
        if (entry && textfields::textOrEmpty(entry->type) == "1") rows.push_back(entry);
    }
    // The count is of every entry, not only the rows kept, so a page whose kPageSize entries
    // include other types still counts as full and offers a next page.
    return list->commentList.size();
}

}  // namespace

void QXVideo_MyCommentViewController::viewDidLoad() {
    QXUTableViewController::viewDidLoad();
    auto me = self<QXVideo_MyCommentViewController>();
    // A comment sent or changed elsewhere reloads the list from its first page.
    fnd::NotificationCenter::defaultCenter().addObserver(me, "QX_NEED_RELOAD_COMMENT",
                                                         &QXVideo_MyCommentViewController::needReloadMyCommentList);
    PagedList::Settings settings;
    settings.pageSize = kPageSize;
    // A next page is offered only while the last page came back full.
    settings.more = PagedList::More::WhileLastPageFull;
    settings.failureInPlace = false;
    settings.footerIdentifier = "myCommentFooter";
    list = PagedRows<QXCommentModelPtr>::make(settings, PagedList::requesting([](const PagedList::Ask& ask) {
                                                  // Each request asks for the page number the list
                                                  // gives, kPageSize entries per page.
                                                  return QXVideo_ViewModel::myCommentsRequest(ask.page, kPageSize);
                                              }),
                                              readComments);
    list->attach(tableView(), view());
    list->refresh();
    // Once another login's session begins, the list is read again.
    sessionReads_ = SessionReader::watch(me, fnd::bindToOwner<>(list, &PagedList::readAgain));
}

void QXVideo_MyCommentViewController::needReloadMyCommentList(const fnd::Notification&) { refresHeaderRereshing(); }

void QXVideo_MyCommentViewController::refresHeaderRereshing() { list->loadFirst(); }

void QXVideo_MyCommentViewController::refresFooterRereshing() { list->loadNext(); }

void QXVideo_MyCommentViewController::onReply(const fnd::ObjectPtr& sender) {
    auto button = std::dynamic_pointer_cast<QXUControl>(sender);
    auto comment = button ? button->userObject.objectAs<QXCommentModel>() : nullptr;
    // The thread is opened with the comment's own video, since this list spans many videos.
    if (comment) videocomments::openThread(*this, comment->video, comment);
}

void QXVideo_MyCommentViewController::onDismiss(const fnd::ObjectPtr&) {
    // Closes the keyboard before the screen is popped.
    view()->endEditing(true);
    if (auto navigation = navigationController()) (void)navigation->popViewControllerAnimated(true);
}

void QXVideo_MyCommentViewController::configure(const ui::TableViewCellPtr& cell, const ui::IndexPath& indexPath) {
    auto row = std::dynamic_pointer_cast<QXVideo_MyCommentViewCell>(cell);
    const auto at = static_cast<std::size_t>(rowAt(indexPath));
    // Rows past the models, or cells of another class, are left as they are.
    if (row && at < models().size()) row->setData(models()[at]);
}

ui::TableViewCellPtr QXVideo_MyCommentViewController::cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    auto cell = table->dequeueReusableCellWithIdentifier(QXVideo_MyCommentViewCell::kIdentifier, at);
    configure(cell, at);
    if (auto row = std::dynamic_pointer_cast<QXVideo_MyCommentViewCell>(cell)) {
        // The reply button of each dequeued row is wired to onReply, which reads the comment from
        // the button's userObject.
        if (auto button = row->commentButton.lock()) {
            button->addTarget(self<QXVideo_MyCommentViewController>(), &QXVideo_MyCommentViewController::onReply,
                              ui::ControlEvent::TouchUpInside);
        }
    }
    return cell;
}

double QXVideo_MyCommentViewController::heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    // The height is measured on a cell filled by the same configure step that cellAt uses.
    return table->heightForCellWithIdentifier(QXVideo_MyCommentViewCell::kIdentifier, at,
                                              [this, at](const ui::TableViewCellPtr& cell) { configure(cell, at); });
}

void QXVideo_MyCommentViewController::tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    table->deselectRowAtIndexPath(at, true);
    const auto row = static_cast<std::size_t>(rowAt(at));
    if (row >= models().size()) return;
    // newThis can return null, and then nothing is pushed.
    auto detail = QXVideo_DetailViewController::newThis<QXVideo_DetailViewController>();
    if (!detail) return;
    // The detail screen is shown without the navigation bar, and it needs only the videoId of the
    // record it is given.
    detail->fd_prefersNavigationBarHidden = true;
    detail->setVideoModel(models()[row]->video);
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
