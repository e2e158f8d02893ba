// The candidates' comments on the video detail: a row per loaded comment
// ("QXVideo_DetailCommentCell") under a header that is always there,
// "考生点评 (%@)" with the comment count and the button " 写点评" (" 我的点评"
// once the user's own comment is known) that opens the editor; no footer.
// A comment's reply-count button opens its thread; a tap on the row opens
// the comment menu (QXVideoCommentMenu), and a delete there posts
// "QX_NEED_RELOAD_COMMENT_COUNT" with −1.
#pragma once

#include <memory>

#include "video/QXVideoCommentMenu.h"
#include "video/QXVideoDetailSection.h"

class QXVideoDetailCommentSection : public QXVideoDetailSection {
public:
    using QXVideoDetailSection::QXVideoDetailSection;

    long rows() const override;
    std::string identifier() const override { return "QXVideo_DetailCommentCell"; }
    void configure(const ui::TableViewCellPtr& cell, long row) const override;
    void wire(const ui::TableViewCellPtr& cell) const override;
    double headerHeight(long) const override { return kHeaderHeight; }
    double footerHeight(long) const override { return 0; }
    ui::ViewPtr headerView(double width, long rows) const override;
    void select(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) override;

    // The server deleted the comment: its row fades out where it is now (the
    // list reloads when it is gone already) and the count drops by one.
    void deleted(const QXCommentModelPtr& comment);

private:
    std::shared_ptr<QXVideoCommentMenu> menu_;
};
