// The comment editor: a new comment on the video with its stars, an edit
// of the user's own comment, or a reply to a comment. `newThis` makes the
// scene "QXVideo_DetailSubmitCommentNewViewController" (new and edit, with
// the star bar), `newThisForReply` the scene
// "QXVideo_DetailSubmitCommentReplyViewController" (no star bar: a reply
// carries no rating and goes with star 0).
//
//   mode   title       placeholder           first text   first stars
//   new    "发表评论"  "快来说说你的感想吧！"  empty        none
//   edit   "编辑评论"  "快来说说你的感想吧！"  its content  its star / 5
//   reply  "回复评论"  "回复: <nickname>"     empty        (no star bar)
//
// A new comment or a reply goes by "sc/add" with whole stars, an edit by
// "sc/update" with the stars as a real, while "正在加载..." shows; a tap
// on ✓ meanwhile sends nothing. On success a new comment posts
// "QX_NEED_RELOAD_COMMENT_COUNT" {videoId, plusCount 1}, every mode then
// "QX_NEED_RELOAD_COMMENT", and the editor pops; a refusal or failure
// shows its text and keeps the text and stars for another try.
#pragma once

#include <memory>

#include "core/ServerAnswer.h"
#include "shell/QXStarRateView.h"
#include "video/QXCommentModel.h"
#include "video/QXVideoModel.h"
#include "video/QXVideoTextFormViewController.h"

class QXVideo_DetailSubmitCommentViewController : public QXVideoTextFormViewController {
public:
    enum class Mode { New, Edit, Reply };
    static constexpr const char* kCommentPlaceholder = "快来说说你的感想吧！";

    static std::shared_ptr<QXVideo_DetailSubmitCommentViewController> newThis();
    static std::shared_ptr<QXVideo_DetailSubmitCommentViewController> newThisForReply();

    void setVideoModel(const QXVideoModelPtr& video) { videoModel = video; }
    void setCommentModel(const QXCommentModelPtr& comment) { commentModel = comment; }
    Mode mode() const;

    void viewDidLoad() override;

    bool isReply = false;
    QXVideoModelPtr videoModel;
    QXCommentModelPtr commentModel;
    std::weak_ptr<QXStarRateView> starOfCommentView;

    static void outlets(ui::OutletTable<QXVideo_DetailSubmitCommentViewController>& table) {
        table.outlet("starOfCommentView", &QXVideo_DetailSubmitCommentViewController::starOfCommentView);
    }

protected:
    void submit(const std::string& text, OneSendAtATime::PassPtr pass) override;

private:
    double stars() const;
    void answered(Mode mode, const ServerAnswer& answer);
};
