#include "video/QXVideo_DetailSubmitCommentViewController.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "shell/PlaceholderContent.h"

QD_REGISTER_SCREEN(QXVideo_DetailSubmitCommentViewController);

void QXVideo_DetailSubmitCommentViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    const std::string heading = commentModel ? "编辑评论" : "发表评论";
    title = heading;
    qxu::PlaceholderRows rows{{"视频", videoModel ? textfields::textOrEmpty(videoModel->videoTitle) : ""}};
    if (commentModel) {
        rows.emplace_back("点评", textfields::textOrEmpty(commentModel->content));
        rows.emplace_back("评分", fnd::format("%0.1f", static_cast<double>(commentModel->star)));
    }
    qxu::showPlaceholderContent(view(), heading, rows);
}
