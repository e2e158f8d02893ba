/*
 * Serves the comment rows from the screen's paged comment list, builds the header with its write
 * button, and opens the comment menu on a tap. menu_ holds the menu so it lives while its sheets
 * show. Its delete callback is bound to the screen and leads to deleted. deleted removes the row
 * in place when it can still find it, reloads the list otherwise, and posts the count change
 * either way.
 */
#include "video/QXVideoDetailCommentSection.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Button.h"
#include "video/QXVideo_DetailCommentCell.h"
#include "video/QXVideo_DetailViewController.h"

// The count comes from the paged list itself, so it changes as pages land or a row is erased.
long QXVideoDetailCommentSection::rows() const { return static_cast<long>(screen_.content->comments->rowCount()); }

void QXVideoDetailCommentSection::configure(const ui::TableViewCellPtr& cell, long row) const {
    // The list reloads the table as a page lands, before the sections count the rows again: a row
    // counted before a page replaced the longer list has no comment to show.
    const auto& comments = screen_.content->comments->rows();
    const auto at = static_cast<std::size_t>(row);
    auto comment = std::dynamic_pointer_cast<QXVideo_DetailCommentCell>(cell);
    if (comment && at < comments.size()) comment->setData(comments[at]);
}

void QXVideoDetailCommentSection::wire(const ui::TableViewCellPtr& cell) const {
    auto comment = std::dynamic_pointer_cast<QXVideo_DetailCommentCell>(cell);
    // The reply-count button goes to the screen's onReply; the comment reaches the handler on the
    // button's userObject, set when the row was filled.
    if (auto button = comment ? comment->commentButton.lock() : nullptr)
        button->addTarget(screen_.self<QXVideo_DetailViewController>(), &QXVideo_DetailViewController::onReply,
                          ui::ControlEvent::TouchUpInside);
}

ui::ViewPtr QXVideoDetailCommentSection::headerView(double width, long) const {
    const auto& model = screen_.content->model;
    const std::string count = model && model->video ? textfields::countOrZero(model->video->commentCount) : "0";
    auto header = titledHeader(width, fnd::format("考生点评 (%@)", count));
    auto write = ui::Button::buttonWithType(ui::ButtonType::System);
    // The button is 120 wide and ends 8 points from the right edge; with width 375, x is 375 − 8 −
    // 120 = 247.
    write->setFrame({width - 8 - 120, 0, 120, kHeaderHeight});
    write->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Right;
    write->setImage(ui::Image::imageNamed("视频_写点评"), ui::ControlState::Normal);
    // model->comment is set once the user's own comment is adopted and cleared when it is deleted,
    // so the title follows both.
    write->setTitle(model && model->comment ? " 我的点评" : " 写点评", ui::ControlState::Normal);
    write->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
    write->setTintColor(ui::Color::rgba(0.141, 0.675, 0.78, 1));
    write->accessibilityIdentifier = "videoWriteComment";
    write->addTarget(screen_.self<QXVideo_DetailViewController>(), &QXVideo_DetailViewController::onSumbitComment,
                     ui::ControlEvent::TouchUpInside);
    header->addSubview(write);
    return header;
}

void QXVideoDetailCommentSection::select(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row beyond the current list, counted before a shorter page replaced it, opens no menu but
    // is still deselected.
    if (row < screen_.content->comments->rowCount()) {
        auto screen = screen_.self<QXVideo_DetailViewController>();
        // A new menu replaces any earlier one held here.
        menu_ = QXVideoCommentMenu::show(screen, screen_.content->video(), screen_.content->comments->rows()[row],
                                         fnd::bindToOwner<const QXCommentModelPtr&>(
                                             screen, [this](const QXCommentModelPtr& gone) { deleted(gone); }));
    }
    table->deselectRowAtIndexPath(indexPath, true);
}

void QXVideoDetailCommentSection::deleted(const QXCommentModelPtr& comment) {
    auto& content = *screen_.content;
    // forgetComment marks the comments changed and clears the user's own comment if it is this
    // one. It returns where the list holds the comment now, found by id.
    auto at = content.forgetComment(comment);
    auto table = screen_.tableView.lock();
    // In-place removal needs the comment still listed, the table still there and the screen's
    // index paths built.
    if (at && table && !screen_.indexPaths.empty()) {
        table->beginUpdates();
        auto& rows = content.comments->rows();
        // The erase and rebuild sit inside the update block, so the count the table reads
        // afterwards is one less. With 10 rows and at 3, nine remain and row 3 fades out.
        rows.erase(rows.begin() + static_cast<long>(*at));
        screen_.sections->rebuild(true);
        table->deleteRowsAtIndexPaths(
            {ui::IndexPath::forRow(static_cast<long>(*at), QXVideo_DetailViewController::kCommentSection)},
            ui::TableViewRowAnimation::Fade);
        table->endUpdates();
    } else {
        // Gone already (a reload came meanwhile): the comments are asked again rather than guessed at.
        content.reloadComments();
    }
    // The drop of one is posted in both branches, with the video's id.
    fnd::NotificationCenter::defaultCenter().post(
        QXVideoDetailContent::kCommentCountNotification, nullptr,
        fnd::Value(fnd::Dictionary{{"videoId", content.videoId()}, {"plusCount", -1}}));
}
