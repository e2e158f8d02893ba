// The free-text report form ("其他" among the report reasons), the scene
// "QXVideo_ReportViewController" of the storyboard "QXVideo": the reason
// under the placeholder "请填写您的举报理由！", its counter, and the submit
// button, which sends the text as typed ("report/add") while "正在加载..."
// shows (a tap meanwhile sends nothing). A received report brings the alert "系统消息"; either of its
// buttons closes it and the form; a refusal shows its text and the form
// stays with it.
#pragma once

#include "video/QXCommentModel.h"
#include "video/QXVideoModel.h"
#include "video/QXVideoTextFormViewController.h"

class QXVideo_ReportViewController : public QXVideoTextFormViewController {
public:
    static constexpr const char* kPlaceholder = "请填写您的举报理由！";

    void setVideoModel(const QXVideoModelPtr& video) { videoModel = video; }
    void setCommentModel(const QXCommentModelPtr& comment) { commentModel = comment; }

    void viewDidLoad() override;
    // Sends the report; the pass of the form's send (if any) is landed with its answer.
    void onReportWithConent(const std::string& content, const QXCommentModelPtr& comment,
                            OneSendAtATime::PassPtr pass = nullptr);

    QXVideoModelPtr videoModel;  // held, not sent
    QXCommentModelPtr commentModel;

protected:
    void submit(const std::string& text, OneSendAtATime::PassPtr pass) override;
};
