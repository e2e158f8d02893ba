/*
 * Runs the comment editor. mode() comes from isReply and commentModel. viewDidLoad sets the title,
 * placeholder, text and stars for that mode. submit sends an edit or an add through the shared
 * video service and holds the send pass until the answer lands. answered then hides the progress
 * and either shows the failure or posts the reload notices and pops.
 */
#include "video/QXVideo_DetailSubmitCommentViewController.h"

#include "core/TextFields.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/NavigationController.h"
#include "video/QXVideo_ViewModel.h"

QD_REGISTER_SCREEN(QXVideo_DetailSubmitCommentViewController);
QD_REGISTER_OUTLETS(QXVideo_DetailSubmitCommentViewController);

namespace {

std::shared_ptr<QXVideo_DetailSubmitCommentViewController> scene(const char* identifier) {
    // The result is null if the scene is not this class.
    return std::dynamic_pointer_cast<QXVideo_DetailSubmitCommentViewController>(
        qxu::instantiateScene("QXVideo", identifier));
}

}  // namespace

std::shared_ptr<QXVideo_DetailSubmitCommentViewController> QXVideo_DetailSubmitCommentViewController::newThis() {
    return scene("QXVideo_DetailSubmitCommentNewViewController");
}

std::shared_ptr<QXVideo_DetailSubmitCommentViewController>
QXVideo_DetailSubmitCommentViewController::newThisForReply() {
    auto editor = scene("QXVideo_DetailSubmitCommentReplyViewController");
    // isReply is set only on the reply scene, which is what makes mode() give Reply.
    if (editor) editor->isReply = true;
    return editor;
}

QXVideo_DetailSubmitCommentViewController::Mode QXVideo_DetailSubmitCommentViewController::mode() const {
    // A reply wins even when a comment is set. A comment without isReply means an edit.
    if (isReply) return Mode::Reply;
    return commentModel ? Mode::Edit : Mode::New;
}

void QXVideo_DetailSubmitCommentViewController::viewDidLoad() {
    QXVideoTextFormViewController::viewDidLoad();
    auto field = commentTextView.lock();
    auto starBar = starOfCommentView.lock();
    switch (mode()) {
    case Mode::Reply: {
        title = "回复评论";
        auto author = commentModel ? commentModel->userInfo : nullptr;
        if (field)
            field->setPlaceholder("回复: " + (author ? textfields::textOrEmpty(author->nickName) : std::string()));
        break;
    }
    // Edit is chosen only when commentModel is set, so the reads below have a comment.
    case Mode::Edit:
        title = "编辑评论";
        if (field) {
            field->setPlaceholder(kCommentPlaceholder);
            field->setText(textfields::textOrEmpty(commentModel->content));
        }
        // A star of 3 shows as 0.6 of the bar.
        if (starBar) starBar->setScorePercent(commentModel->star / 5.0);
        break;
    case Mode::New:
        title = "发表评论";
        if (field) field->setPlaceholder(kCommentPlaceholder);
        if (starBar) starBar->setScorePercent(0);
        break;
    }
    // The counter agrees with the text from the start, an edited one too.
    if (auto label = numberOfWordsLabel.lock()) label->setText(counterText(text()));
}

double QXVideo_DetailSubmitCommentViewController::stars() const {
    // The reply scene has no bar, so stars() is 0 there. A bar at 0.6 gives 3.
    auto starBar = starOfCommentView.lock();
    return starBar ? starBar->scorePercent() * 5 : 0;
}

void QXVideo_DetailSubmitCommentViewController::submit(const std::string& text, OneSendAtATime::PassPtr pass) {
    // The mode is fixed at sending, so the answer is handled as the kind of request it answers.
    const Mode current = mode();
    // A reply needs the comment it answers.
    if (current == Mode::Reply && !commentModel) return;
    // The pass goes with the answer handler, so the one-send rule holds until the answer lands.
    // The handler is bound to the editor.
    auto done = OneSendAtATime::landing<const ServerAnswer&>(
        std::move(pass), fnd::bindToOwner<const ServerAnswer&>(
                             this, [this, current](const ServerAnswer& answer) { answered(current, answer); }));
    auto service = QXVideo_ViewModel::sharedViewModel();
    const std::string videoId = videoModel ? textfields::textOrEmpty(videoModel->videoId) : std::string();
    // It stays up until answered hides it, on success and failure alike.
    showHUDIndeterminate();
    if (current == Mode::Edit) {
        // An edit sends the stars as a real, with no rounding.
        service->requestToDeitCommentWithCommentId(textfields::textOrEmpty(commentModel->commentId), text,
                                                   static_cast<float>(stars()), std::move(done));
        return;
    }
    // Whole stars: the bar sets them by taps; the tiny slack keeps 3 from becoming 2.999….
    const auto whole = static_cast<std::uint64_t>(stars() + 1e-9);
    // An empty reply id marks a new comment, and a reply names the comment it answers.
    const std::string replyId = current == Mode::Reply ? textfields::textOrEmpty(commentModel->commentId) : "";
    service->requestToAddCommentVideoWithVideoId(videoId, whole, fnd::Value(text), replyId, std::move(done));
}

void QXVideo_DetailSubmitCommentViewController::answered(Mode answeredMode, const ServerAnswer& answer) {
    hideHUDIndeterminate();
    // On failure the editor stays open, so the text and stars are kept for another try.
    if (!answer) {
        showHUDWithText(QXVideo_ViewModel::failureText(answer.error()));
        return;
    }
    auto& center = fnd::NotificationCenter::defaultCenter();
    // Only a new comment changes the video's comment count by one. Edits and replies leave it as
    // it is.
    if (answeredMode == Mode::New) {
        center.post("QX_NEED_RELOAD_COMMENT_COUNT", nullptr,
                    fnd::Value(fnd::Dictionary{
                        {"videoId", videoModel ? textfields::textOrEmpty(videoModel->videoId) : std::string()},
                        {"plusCount", 1}}));
    }
    // Posted for every mode, so the thread and comment lists reload from page 0.
    center.post("QX_NEED_RELOAD_COMMENT");
    // The pop comes last, after both notices have been posted.
    if (auto navigation = navigationController()) (void)navigation->popViewControllerAnimated(true);
}
