// Where the comment actions lead, the same from the detail screen, a
// comment thread and the user's own comments: the editor, the report form
// and the thread pushed over the host screen, and a report sent with its
// confirmation alert.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "video/QXCommentModel.h"
#include "video/QXVideoModel.h"

namespace videocomments {

constexpr const char* kReportedTitle = "系统消息";
constexpr const char* kReportedMessage =
    "举报成功！您的举报正在等待人工审核，处理完成后，我们将以系统消息的形式反馈给您。";

enum class EditorKind { NewOrEdit, Reply };

// The editor for the comment (nothing: a new comment), with the navigation bar shown.
void openEditor(ui::ViewController& host, const QXVideoModelPtr& video, const QXCommentModelPtr& comment,
                EditorKind kind);
// The free-text report form for the comment, with the navigation bar shown.
void openReportForm(ui::ViewController& host, const QXVideoModelPtr& video, const QXCommentModelPtr& comment);
// The comment's thread of replies, with the thread's own navigation-bar setting.
void openThread(ui::ViewController& host, const QXVideoModelPtr& video, const QXCommentModelPtr& comment);

// Sends "report/add" for the comment with the text. When the reply comes
// (and the host is still there) `answered` runs first; then a refusal
// shows its text over the host for 2 seconds, and a success presents the
// alert "系统消息" whose two buttons, "取消" and "我知道了", both close it
// and then run `closed`.
void sendReport(const std::shared_ptr<ui::ViewController>& host, const QXCommentModelPtr& comment,
                const std::string& content, std::function<void()> answered, std::function<void()> closed);

// A text message over the host's view for 2 seconds.
void showText(ui::ViewController& host, const std::string& text);

}  // namespace videocomments
