#include "video/QXVideo_MyCommentViewController.h"

#include "core/TextFields.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/NavigationController.h"
#include "video/QXVideoCommentScreens.h"
#include "video/QXVideoMyCommentListModel.h"
#include "video/QXVideo_DetailViewController.h"
#include "video/QXVideo_MyCommentViewCell.h"
#include "video/QXVideo_ViewModel.h"

QD_REGISTER_SCREEN(QXVideo_MyCommentViewController);

void QXVideo_MyCommentViewController::viewDidLoad() {
    QXUTableViewController::viewDidLoad();
    auto me = self<QXVideo_MyCommentViewController>();
    fnd::NotificationCenter::defaultCenter().addObserver(me, "QX_NEED_RELOAD_COMMENT",
                                                         &QXVideo_MyCommentViewController::needReloadMyCommentList);
    refresh =
        videolist::installRefreshControls(tableView(), me, &QXVideo_MyCommentViewController::refresHeaderRereshing,
                                          &QXVideo_MyCommentViewController::refresFooterRereshing, "myCommentFooter");
    if (auto header = refresh.header.lock()) header->beginRefreshing();
}

void QXVideo_MyCommentViewController::needReloadMyCommentList(const fnd::Notification&) { refresHeaderRereshing(); }

void QXVideo_MyCommentViewController::refresHeaderRereshing() {
    pages.willChangedPageNo = 0;
    requestWebService();
}

void QXVideo_MyCommentViewController::refresFooterRereshing() {
    pages.willChangedPageNo = pages.currentPageNo + 1;
    requestWebService();
}

void QXVideo_MyCommentViewController::requestGetMyCommentList() {
    const QXVideoPages::Asked asked = pages.ask();
    QXVideo_ViewModel::sharedViewModel()->requestGetMyCommentListWithPage(
        asked.page, kPageSize,
        fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(
            this, [this, asked](const std::shared_ptr<QXHttpObject>& envelope) { pageAnswered(asked, envelope); }));
}

void QXVideo_MyCommentViewController::pageAnswered(QXVideoPages::Asked asked,
                                                   const std::shared_ptr<QXHttpObject>& envelope) {
    if (!pages.isCurrent(asked)) return;
    auto list = envelope ? envelope->data.objectAs<QXVideoMyCommentListModel>() : nullptr;
    if (envelope && envelope->isValid()) {
        pages.currentPageNo = asked.page;
        std::vector<QXCommentModelPtr> comments;
        const std::size_t received = list ? list->commentList.size() : 0;
        for (std::size_t i = 0; i < received; ++i) {
            const auto& entry = list->commentList[i];
            if (entry && textfields::textOrEmpty(entry->type) == "1") comments.push_back(entry);
        }
        if (asked.page == 0) models = std::move(comments);
        else models.insert(models.end(), comments.begin(), comments.end());
        lastPageFull_ = received >= kPageSize;
    } else {
        showHUDWithText(envelope ? textfields::textOrEmpty(envelope->respDesc) : std::string());
    }
    updateUserInterface();
}

void QXVideo_MyCommentViewController::updateUserInterface() {
    if (auto table = tableView()) table->reloadData();
    refresh.endRefreshing(lastPageFull_);
}

void QXVideo_MyCommentViewController::onReply(const fnd::ObjectPtr& sender) {
    auto button = std::dynamic_pointer_cast<QXUControl>(sender);
    auto comment = button ? button->userObject.objectAs<QXCommentModel>() : nullptr;
    if (comment) videocomments::openThread(*this, comment->video, comment);
}

void QXVideo_MyCommentViewController::onDismiss(const fnd::ObjectPtr&) {
    view()->endEditing(true);
    if (auto navigation = navigationController()) (void)navigation->popViewControllerAnimated(true);
}

long QXVideo_MyCommentViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) {
    return static_cast<long>(models.size());
}

void QXVideo_MyCommentViewController::configure(const ui::TableViewCellPtr& cell, const ui::IndexPath& indexPath) {
    auto row = std::dynamic_pointer_cast<QXVideo_MyCommentViewCell>(cell);
    const auto at = static_cast<std::size_t>(indexPath.row);
    if (row && at < models.size()) row->setData(models[at]);
}

ui::TableViewCellPtr QXVideo_MyCommentViewController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                                      const ui::IndexPath& indexPath) {
    auto cell = table->dequeueReusableCellWithIdentifier(QXVideo_MyCommentViewCell::kIdentifier, indexPath);
    configure(cell, indexPath);
    if (auto row = std::dynamic_pointer_cast<QXVideo_MyCommentViewCell>(cell)) {
        if (auto button = row->commentButton.lock()) {
            button->addTarget(self<QXVideo_MyCommentViewController>(), &QXVideo_MyCommentViewController::onReply,
                              ui::ControlEvent::TouchUpInside);
        }
    }
    return cell;
}

double QXVideo_MyCommentViewController::tableView_heightForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                          const ui::IndexPath& indexPath) {
    return table->heightForCellWithIdentifier(
        QXVideo_MyCommentViewCell::kIdentifier, indexPath,
        [this, indexPath](const ui::TableViewCellPtr& cell) { configure(cell, indexPath); });
}

void QXVideo_MyCommentViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& table,
                                                                        const ui::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
    const auto at = static_cast<std::size_t>(indexPath.row);
    if (at >= models.size()) return;
    auto detail = QXVideo_DetailViewController::newThis<QXVideo_DetailViewController>();
    if (!detail) return;
    detail->fd_prefersNavigationBarHidden = true;
    detail->setVideoModel(models[at]->video);
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
