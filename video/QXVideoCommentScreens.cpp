/*
 * Builds the comment screens, hands each the video and comment, and pushes it over the host's
 * navigation controller. Each opener stops without a word if its screen cannot be made. sendReport
 * sends the report through the shared view model with its outcome bound to the host. That outcome
 * then shows either the refusal text or the confirmation alert.
 */
#include "video/QXVideoCommentScreens.h"

#include "core/TextFields.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "shell/QXUScreen.h"
#include "video/QXVideo_DetailCommentViewController.h"
#include "video/QXVideo_DetailSubmitCommentViewController.h"
#include "video/QXVideo_ReportViewController.h"
#include "video/QXVideo_ViewModel.h"

namespace videocomments {

namespace {

// A null screen, or a host outside any navigation stack, leaves nothing pushed.
void push(ui::ViewController& host, const std::shared_ptr<ui::ViewController>& screen) {
    if (!screen) return;
    if (auto navigation = host.navigationController()) navigation->pushViewController(screen, true);
}

}  // namespace

void openEditor(ui::ViewController& host, const QXVideoModelPtr& video, const QXCommentModelPtr& comment,
                EditorKind kind) {
    // Only Reply picks the reply factory; any other kind gets the plain editor, which receives the
    // comment, or null for a new one.
    auto editor = kind == EditorKind::Reply ? QXVideo_DetailSubmitCommentViewController::newThisForReply()
                                            : QXVideo_DetailSubmitCommentViewController::newThis();
    if (!editor) return;
    editor->setVideoModel(video);
    editor->setCommentModel(comment);
    editor->fd_prefersNavigationBarHidden = false;
    push(host, editor);
}

void openReportForm(ui::ViewController& host, const QXVideoModelPtr& video, const QXCommentModelPtr& comment) {
    auto form = QXVideo_ReportViewController::newThis<QXVideo_ReportViewController>();
    if (!form) return;
    form->setVideoModel(video);
    form->setCommentModel(comment);
    form->fd_prefersNavigationBarHidden = false;
    push(host, form);
}

void openThread(ui::ViewController& host, const QXVideoModelPtr& video, const QXCommentModelPtr& comment) {
    auto thread = QXVideo_DetailCommentViewController::newThis<QXVideo_DetailCommentViewController>();
    if (!thread) return;
    thread->setVideoModel(video);
    thread->setCommentModel(comment);
    push(host, thread);
}

// The HUD has an empty title and stays 2.0 seconds.
void showText(ui::ViewController& host, const std::string& text) { qxu::showHUDWithText(host.view(), {}, text, 2.0); }

void sendReport(const std::shared_ptr<ui::ViewController>& host, const QXCommentModelPtr& comment,
                const std::string& content, std::function<void()> answered, std::function<void()> closed) {
    if (!host) return;
    // A raw pointer is kept instead of the shared host, so the pending request does not keep the
    // host alive. The outcome is bound to the host below, so it uses this pointer only while the
    // host is there.
    ui::ViewController* screen = host.get();
    auto outcome = [screen, answered = std::move(answered), closed = std::move(closed)](const ServerAnswer& answer) {
        // answered runs on refusal and success alike, before anything is shown.
        if (answered) answered();
        if (!answer) {
            showText(*screen, QXVideo_ViewModel::failureText(answer.error()));
            return;
        }
        auto alert = ui::AlertController::make(kReportedTitle, kReportedMessage, ui::AlertControllerStyle::Alert);
        // Both buttons get the same default style and the same handler, so either one runs closed.
        for (const char* button : {"取消", "我知道了"}) {
            alert->addAction(ui::AlertAction::make(button, ui::AlertActionStyle::Default,
                                                   [closed](const std::shared_ptr<ui::AlertAction>&) {
                                                       if (closed) closed();
                                                   }));
        }
        screen->presentViewController(alert, true);
    };
    // A null comment is sent with an empty id rather than refused here.
    QXVideo_ViewModel::sharedViewModel()->requestToReportWithCommentId(
        comment ? textfields::textOrEmpty(comment->commentId) : std::string(), content,
        fnd::bindToOwner<const ServerAnswer&>(host, std::move(outcome)));
}

}  // namespace videocomments
