#include "exam/reports/YVScoreReportViewController.h"

#include "core/JWHTTPSessionManager.h"
#include "practice/drill/YVPracticeRequest.h"
#include "exam/reports/YVScoreFigures.h"
#include "platform/ui/StatusHUD.h"
#include "shell/PlaceholderContent.h"

namespace {

constexpr const char* kLoading = "成绩单加载中...";
constexpr const char* kFailure = "请求异常！";

}  // namespace

void YVScoreReportViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    title = "成绩单";
    showFigures();
    load();
}

void YVScoreReportViewController::showFigures() {
    qxu::PlaceholderRows rows = YVScoreFigures::rowsOf(chengJiDic);
    addRows(rows);
    qxu::showPlaceholderContent(view(), heading(), rows);
}

void YVScoreReportViewController::load() {
    loading = true;
    ui::StatusHUD::showWithStatus(kLoading, ui::StatusHUD::MaskType::Clear);
    std::weak_ptr<YVScoreReportViewController> weak =
        std::static_pointer_cast<YVScoreReportViewController>(shared_from_this());
    YVPracticeRequest::post(
        loadPath(), fnd::Value(loadParameters()),
        [weak](const fnd::Value& reply) {
            if (auto report = weak.lock()) report->arrived(reply);
        },
        [weak](const net::ErrorPtr& error) {
            if (auto report = weak.lock()) report->failed(error);
        });
}

void YVScoreReportViewController::arrived(const fnd::Value& reply) {
    loading = false;
    auto code = JWHTTPSessionManager::respCodeOfReply(reply);
    if (!code || *code != 0) {
        std::string text = reply.safeObjectForKey("respDesc").stringValue();
        ui::StatusHUD::showErrorWithStatus(text.empty() ? kFailure : text);
        return;
    }
    ui::StatusHUD::dismiss();
    loaded = reply.safeObjectForKey("data");
    showFigures();
}

void YVScoreReportViewController::failed(const net::ErrorPtr&) {
    loading = false;
    ui::StatusHUD::showErrorWithStatus(kFailure);
}
