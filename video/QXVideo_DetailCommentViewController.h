// A comment's thread of replies, the scene
// "QXVideo_DetailCommentViewController" of the storyboard "QXVideo" (a
// table with the prototype "Comment", a QXVideo_DetailCommentListCell),
// made by `newThis`, given the video and the comment before it is pushed.
// Replies come 20 a page, pulled from page 0 or loaded by the footer, which
// shows while 20 or more rows are loaded; a page asked before a reload from
// page 0 is dropped. A tapped reply opens the comment menu
// (QXVideoCommentMenu); a deleted one leaves the row where it is when the
// server answers, found by its id, or the list reloads when it is gone
// already. "写评论" replies to the head comment. "QX_NEED_RELOAD_COMMENT"
// reloads page 0, and so does another login's session.
//
// A page sent before a delete of a reply was answered, or older than a page
// taken, may hold the reply deleted since and is not taken (ReadingOrder):
// the rows stay as the delete left them and page 0 is read again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ReadingOrder.h"
#include "core/SessionReader.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/ListSource.h"
#include "shell/PagedList.h"
#include "shell/QXUTableViewController.h"
#include "video/QXCommentModel.h"
#include "video/QXVideoCommentMenu.h"
#include "video/QXVideoDetailCommentModel.h"
#include "video/QXVideoModel.h"

class QXVideo_DetailCommentViewController : public ListSource<QXUTableViewController> {
public:
    static constexpr std::uint64_t kPageSize = 20;
    static constexpr const char* kCellIdentifier = "Comment";

    void setVideoModel(const QXVideoModelPtr& video) { videoModel = video; }
    void setCommentModel(const QXCommentModelPtr& comment) { commentModel = comment; }

    void viewDidLoad() override;
    void refresHeaderRereshing();
    void refresFooterRereshing();
    void onSumbitComment(const fnd::ObjectPtr& sender);
    void needReloadComment(const fnd::Notification& notification);

    QXVideoModelPtr videoModel;
    QXCommentModelPtr commentModel;
    std::shared_ptr<QXVideoDetailCommentModel> model;
    // The replies on show.
    const std::vector<QXCommentModelPtr>& commentModels() const { return list->rows(); }
    std::shared_ptr<PagedRows<QXCommentModelPtr>> list;
    std::shared_ptr<QXVideoCommentMenu> commentMenu;

protected:
    // A row a reply; a tap opens the reply's menu.
    long rowCount() override { return static_cast<long>(commentModels().size()); }
    ui::TableViewCellPtr cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    double heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    void tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;

private:
    void loadPage(const std::string& commentId, const PagedList::Ask& ask, PagedList::Reply reply);
    void pageArrived(const PagedList::Ask& ask, const ReadingOrder::Ticket& ticket, const PagedList::Reply& reply,
                     const ServerAnswer& answer);
    std::optional<std::size_t> readReplies(const ServerReply& reply, std::vector<QXCommentModelPtr>& rows);
    void replyDeleted(const QXCommentModelPtr& reply);
    void configure(const ui::TableViewCellPtr& cell, const ui::IndexPath& indexPath);

    // The page the list asked last: the only one it still takes.
    PagedList::Ask lastAsk_;
    // The readings of the thread, a whole list.
    ReadingOrder readings_;
    std::shared_ptr<SessionReader> sessionReads_;
};
