/*
 * Runs a comment's action menu. An action sheet offers edit and delete on the user's own comment,
 * or reply and report on another's; report leads to a second sheet of reasons. The menu holds its
 * host weakly and keeps the sheet now showing and its stage, and each tap is matched against that
 * sheet. Delete sends the request and, on success, hands the comment to the caller's callback.
 */
#include "video/QXVideoCommentMenu.h"

#include "core/TextFields.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/OwnerBound.h"
#include "video/QXVideoCommentScreens.h"
#include "video/QXVideo_ViewModel.h"

namespace {

// The click handler relies on this order: index 0 is edit or reply, and any other index is delete
// or report.
const std::vector<std::string>& titlesOf(bool own) {
    static const std::vector<std::string> ownTitles{"编辑", "删除"};
    static const std::vector<std::string> otherTitles{"回复", "举报"};
    return own ? ownTitles : otherTitles;
}

}  // namespace

// The click handler picks a reason from this list by the tapped index; "其他" opens a form instead
// of sending a report.
const std::vector<std::string>& QXVideoCommentMenu::reasons() {
    static const std::vector<std::string> list{"垃圾广告", "恶意灌水", "内容违规", "人声攻击", "整治敏感", "其他"};
    return list;
}

bool QXVideoCommentMenu::isOwn(const QXCommentModelPtr& comment) {
    const std::string me = textfields::textOrEmpty(YVAppInfo::appInfo()->userId());
    // A user who is signed out (empty id), or a comment with no author, never counts as own.
    if (me.empty() || !comment || !comment->userInfo) return false;
    return textfields::textOrEmpty(comment->userInfo->userId) == me;
}

// Matches by comment id rather than by pointer, so a re-read copy of the same comment is found;
// the first match wins.
std::optional<std::size_t> QXVideoCommentMenu::indexIn(const std::vector<QXCommentModelPtr>& list,
                                                       const QXCommentModelPtr& comment) {
    if (!comment) return std::nullopt;
    const std::string id = textfields::textOrEmpty(comment->commentId);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] && textfields::textOrEmpty(list[i]->commentId) == id) return i;
    }
    return std::nullopt;
}

std::shared_ptr<QXVideoCommentMenu> QXVideoCommentMenu::show(const std::shared_ptr<ui::ViewController>& host,
                                                             const QXVideoModelPtr& video,
                                                             const QXCommentModelPtr& comment, Deleted deleted) {
    // With no host or no comment, no menu is made and nothing is shown.
    if (!host || !comment) return nullptr;
    auto menu = std::make_shared<QXVideoCommentMenu>();
    menu->host_ = host;
    menu->video_ = video;
    menu->comment_ = comment;
    menu->deleted_ = std::move(deleted);
    menu->present(isOwn(comment) ? Stage::Own : Stage::Others);
    return menu;
}

void QXVideoCommentMenu::present(Stage stage) {
    stage_ = stage;
    const auto& titles = stage == Stage::Reasons ? reasons() : titlesOf(stage == Stage::Own);
    // The new sheet replaces the kept one, so only taps from the sheet now showing are handled.
    sheet_ = ui::ActionSheet::make("", self<ui::ActionSheetDelegate>(), "取消", "", titles);
    auto host = host_.lock();
    sheet_->showInView(host ? host->view() : nullptr);
}

void QXVideoCommentMenu::actionSheet_clickedButtonAtIndex(const std::shared_ptr<ui::ActionSheet>& sheet,
                                                          long buttonIndex) {
    auto host = host_.lock();
    if (!host || sheet != sheet_) return;
    // Cleared before acting, so another tap from the same sheet is ignored; the report branch then
    // presents the reasons and keeps that sheet instead.
    sheet_.reset();
    // A negative index or the cancel button closes the menu with no action.
    if (buttonIndex < 0 || buttonIndex == sheet->cancelButtonIndex()) return;
    switch (stage_) {
    case Stage::Own:
        // On the user's own comment, the first button opens the editor on it; any other button
        // deletes it.
        if (buttonIndex == 0) videocomments::openEditor(*host, video_, comment_, videocomments::EditorKind::NewOrEdit);
        else remove();
        break;
    case Stage::Others:
        if (buttonIndex == 0) videocomments::openEditor(*host, video_, comment_, videocomments::EditorKind::Reply);
        else present(Stage::Reasons);
        break;
    case Stage::Reasons: {
        // The tapped index picks the reason by its position in reasons().
        const std::string& reason = reasons().at(static_cast<std::size_t>(buttonIndex));
        if (reason == "其他") videocomments::openReportForm(*host, video_, comment_);
        else videocomments::sendReport(host, comment_, reason, nullptr, nullptr);
        break;
    }
    }
}

void QXVideoCommentMenu::remove() {
    auto host = host_.lock();
    ui::ViewController* screen = host.get();
    // The reply is bound to the host, so it runs only while that screen lives; the raw screen
    // pointer is used only then.
    QXVideo_ViewModel::sharedViewModel()->requestToDelCommentWithCommentId(
        textfields::textOrEmpty(comment_->commentId),
        fnd::bindToOwner<const ServerAnswer&>(
            host, [screen, comment = comment_, deleted = deleted_](const ServerAnswer& answer) {
                // On failure, the server's text is shown on the screen and the comment stays in
                // place.
                if (!answer) {
                    videocomments::showText(*screen, QXVideo_ViewModel::failureText(answer.error()));
                    return;
                }
                // The callback captured when the menu was shown gets the deleted comment; an empty
                // callback is skipped.
                if (deleted) deleted(comment);
            }));
}
