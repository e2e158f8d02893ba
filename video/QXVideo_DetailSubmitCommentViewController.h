// The comment editor, in its least form until writing comments comes: titled
// "发表评论" for a new comment and "编辑评论" for the user's own, it shows
// the video and the comment it was opened with.
#pragma once

#include "shell/QXUViewController.h"
#include "video/QXCommentModel.h"
#include "video/QXVideoModel.h"

class QXVideo_DetailSubmitCommentViewController : public QXUViewController {
public:
    void setVideoModel(const QXVideoModelPtr& video) { videoModel = video; }
    void setCommentModel(const QXCommentModelPtr& comment) { commentModel = comment; }
    void viewDidLoad() override;

    QXVideoModelPtr videoModel;
    QXCommentModelPtr commentModel;
};
