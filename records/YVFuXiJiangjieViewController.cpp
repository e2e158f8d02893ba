#include "records/YVFuXiJiangjieViewController.h"

#include "core/ServerRequest.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/StatusHUD.h"

QD_REGISTER_UI_CLASS(YVFuXiJiangjieViewController);

void YVFuXiJiangjieViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    title = titleName;
    navigationItem()->title = title;
    webView_ = std::make_shared<web::WebView>(view()->bounds());
    webView_->accessibilityIdentifier = "lessonPage";
    webView_->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    webView_->setBackgroundColor(ui::Color::whiteColor());
    view()->addSubview(webView_);
    ServerRequest{"resolve/get", fnd::Dictionary{{"reqId", resolveId}, {"reqType", reqType}},
                  ServerRequest::Road::OldStyle, ServerRequest::Data::Dictionary}
        .send(this, &YVFuXiJiangjieViewController::lessonArrived);
}

void YVFuXiJiangjieViewController::lessonArrived(const ServerAnswer& answer) {
    if (!answer) {
        ui::StatusHUD::showErrorWithStatus(answer.error().textOr("加载失败"));
        return;
    }
    lesson = answer->data();
    if (const auto shown = lesson["title"]; !shown.isNil() && !shown.stringValue().empty()) {
        title = shown.stringValue();
        navigationItem()->title = title;
    }
    webView_->loadHTMLString(lesson["content"].isNil() ? std::string() : lesson["content"].stringValue());
}
