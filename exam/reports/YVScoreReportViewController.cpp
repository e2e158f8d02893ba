#include "exam/reports/YVScoreReportViewController.h"

#include "core/ServerRequest.h"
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
    ServerRequest{loadPath(), fnd::Value(loadParameters()), ServerRequest::Road::OldStyle}.send(
        this, &YVScoreReportViewController::arrived);
}

void YVScoreReportViewController::arrived(const ServerAnswer& answer) {
    loading = false;
    if (!answer) {
        ui::StatusHUD::showErrorWithStatus(answer.error().textOr(kFailure));
        return;
    }
    ui::StatusHUD::dismiss();
    loaded = answer->data();
    showFigures();
}
