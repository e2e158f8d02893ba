#include "video/QXVideo_DetailCommentViewController.h"

#include "core/TextFields.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/BarButtonItem.h"
#include "video/QXVideoCommentScreens.h"
#include "video/QXVideo_DetailCommentListCell.h"
#include "video/QXVideo_ViewModel.h"

QD_REGISTER_SCREEN(QXVideo_DetailCommentViewController);

void QXVideo_DetailCommentViewController::viewDidLoad() {
    QXUTableViewController::viewDidLoad();
    auto me = self<QXVideo_DetailCommentViewController>();
    refresh = videolist::installRefreshControls(
        tableView(), me, &QXVideo_DetailCommentViewController::refresHeaderRereshing,
        &QXVideo_DetailCommentViewController::refresFooterRereshing, "videoThreadFooter");
    if (auto header = refresh.header.lock()) header->beginRefreshing();
    fnd::NotificationCenter::defaultCenter().addObserver(me, "QX_NEED_RELOAD_COMMENT",
                                                         &QXVideo_DetailCommentViewController::needReloadComment);
    auto write = ui::TargetAction::block(
        fnd::bindToOwner<const fnd::ObjectPtr&>(this, &QXVideo_DetailCommentViewController::onSumbitComment),
        "onSumbitComment:");
    auto item = ui::BarButtonItem::withTitle("写评论", ui::BarButtonItemStyle::Plain, std::move(write));
    item->accessibilityIdentifier = "videoThreadWrite";
    navigationItem()->setRightBarButtonItem(item);
}

void QXVideo_DetailCommentViewController::refresHeaderRereshing() {
    pages.willChangedPageNo = 0;
    requestWebService();
}

void QXVideo_DetailCommentViewController::refresFooterRereshing() {
    pages.willChangedPageNo = pages.currentPageNo + 1;
    requestWebService();
}

void QXVideo_DetailCommentViewController::needReloadComment(const fnd::Notification&) { refresHeaderRereshing(); }

void QXVideo_DetailCommentViewController::requestGetVideoDetailCommentData() {
    const QXVideoPages::Asked asked = pages.ask();
    QXVideo_ViewModel::sharedViewModel()->requestGetVideoDetailCommentListWithCommentId(
        commentModel ? textfields::textOrEmpty(commentModel->commentId) : std::string(), asked.page, kPageSize,
        fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(
            this, [this, asked](const std::shared_ptr<QXHttpObject>& envelope) { pageAnswered(asked, envelope); }));
}

void QXVideo_DetailCommentViewController::pageAnswered(QXVideoPages::Asked asked,
                                                       const std::shared_ptr<QXHttpObject>& envelope) {
    if (!pages.isCurrent(asked)) return;
    if (envelope) model = envelope->data.objectAs<QXVideoDetailCommentModel>();
    if (envelope && envelope->isValid()) {
        pages.currentPageNo = asked.page;
        std::vector<QXCommentModelPtr> replies = model ? model->replyList : std::vector<QXCommentModelPtr>{};
        if (asked.page == 0) commentModels = std::move(replies);
        else commentModels.insert(commentModels.end(), replies.begin(), replies.end());
    } else {
        showHUDWithText(envelope ? textfields::textOrEmpty(envelope->respDesc) : std::string());
    }
    updateUserInterface();
}

void QXVideo_DetailCommentViewController::updateUserInterface() {
    if (auto table = tableView()) table->reloadData();
    refresh.endRefreshing(commentModels.size() >= kPageSize);
}

void QXVideo_DetailCommentViewController::onSumbitComment(const fnd::ObjectPtr&) {
    videocomments::openEditor(*this, videoModel, commentModel, videocomments::EditorKind::Reply);
}

void QXVideo_DetailCommentViewController::replyDeleted(const QXCommentModelPtr& reply) {
    auto at = QXVideoCommentMenu::indexIn(commentModels, reply);
    auto table = tableView();
    // Gone already (a reload came meanwhile): the list is asked again rather than guessed at.
    if (!at || !table) {
        refresHeaderRereshing();
        return;
    }
    table->beginUpdates();
    commentModels.erase(commentModels.begin() + static_cast<long>(*at));
    table->deleteRowsAtIndexPaths({ui::IndexPath::forRow(static_cast<long>(*at), 0)}, ui::TableViewRowAnimation::Fade);
    table->endUpdates();
}

long QXVideo_DetailCommentViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) {
    return static_cast<long>(commentModels.size());
}

void QXVideo_DetailCommentViewController::configure(const ui::TableViewCellPtr& cell, const ui::IndexPath& indexPath) {
    auto reply = std::dynamic_pointer_cast<QXVideo_DetailCommentListCell>(cell);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (reply && row < commentModels.size()) reply->setData(commentModels[row]);
}

ui::TableViewCellPtr QXVideo_DetailCommentViewController::tableView_cellForRowAtIndexPath(
    const ui::TableViewPtr& table, const ui::IndexPath& indexPath) {
    auto cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath);
    configure(cell, indexPath);
    return cell;
}

double QXVideo_DetailCommentViewController::tableView_heightForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                              const ui::IndexPath& indexPath) {
    return table->heightForCellWithIdentifier(
        kCellIdentifier, indexPath,
        [this, indexPath](const ui::TableViewCellPtr& cell) { configure(cell, indexPath); });
}

void QXVideo_DetailCommentViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& table,
                                                                            const ui::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= commentModels.size()) return;
    commentMenu = QXVideoCommentMenu::show(
        self<QXVideo_DetailCommentViewController>(), videoModel, commentModels[row],
        fnd::bindToOwner<const QXCommentModelPtr&>(this, &QXVideo_DetailCommentViewController::replyDeleted));
    table->deselectRowAtIndexPath(indexPath, true);
}
