// The user's own video comments ("我的点评"), the scene
// "QXVideo_MyCommentViewController" of the storyboard "QXVideo", made by
// `newThis` and pushed by the user centre's row. Pages of 20 entries come
// from "up5/show/comment/list/user"; only comments on videos (type "1") are
// kept as rows, replies are left out. The footer is offered while the last
// page received held 20 entries, whatever the filter kept of it, so later
// comments stay reachable behind a page of replies. A page asked before a
// reload from page 0 is dropped. A row opens its video (navigation bar
// hidden), a row's comment button the comment's thread; the like button
// likes as on the detail screen. "QX_NEED_RELOAD_COMMENT" reloads page 0,
// and so does another login's session (the list is the user's own).
#pragma once

#include <memory>
#include <vector>

#include "core/SessionReader.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/ListSource.h"
#include "shell/PagedList.h"
#include "shell/QXUTableViewController.h"
#include "video/QXCommentModel.h"

class QXVideo_MyCommentViewController : public ListSource<QXUTableViewController> {
public:
    static constexpr std::uint64_t kPageSize = 20;

    void viewDidLoad() override;
    void needReloadMyCommentList(const fnd::Notification& notification);
    void refresHeaderRereshing();
    void refresFooterRereshing();
    void onReply(const fnd::ObjectPtr& sender);
    void onDismiss(const fnd::ObjectPtr& sender);

    // The comments on show.
    const std::vector<QXCommentModelPtr>& models() const { return list->rows(); }
    std::shared_ptr<PagedRows<QXCommentModelPtr>> list;

protected:
    // A row a comment of the candidate's; a tap opens its course.
    long rowCount() override { return static_cast<long>(models().size()); }
    ui::TableViewCellPtr cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    double heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    void tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;

private:
    void configure(const ui::TableViewCellPtr& cell, const ui::IndexPath& indexPath);

    std::shared_ptr<SessionReader> sessionReads_;
};
