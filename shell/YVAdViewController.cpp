#include "shell/YVAdViewController.h"

#include "core/QXSystemConfig.h"
#include "core/TextFields.h"
#include "core/YVNetWorkTool.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Screen.h"
#include "platform/web/URLRequest.h"

QD_REGISTER_CLASS(YVAdViewController);

void YVAdViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::whiteColor());
    loadAdDetail();
}

void YVAdViewController::loadAdDetail() {
    if (!adModel) return;
    title = textfields::textOrEmpty(adModel->title);
    navigationItem()->title = title;
    std::string url = fnd::format("%@%@", QXSystemConfig::sharedQXSystemConfig()->APIUrl(), std::string("ad/info"));
    fnd::Value parameters =
        fnd::Dictionary{{"data", fnd::json::write(fnd::Dictionary{{"id", adModel->adid}}).value_or("{}")}};
    YVNetWorkTool::postHttpResquestWithUrl(
        url, parameters, fnd::bindToOwner<const fnd::Value&>(this, &YVAdViewController::showDetail), nullptr);
}

void YVAdViewController::showDetail(const fnd::Value& reply) {
    if (reply["respCode"].stringValue() != "000") return;
    adModel->type = reply["data"]["type"];
    adModel->content = reply["data"]["content"];
    web(adModel->type.intValue(), textfields::textOrEmpty(adModel->content));
}

void YVAdViewController::web(int type, const std::string& content) {
    auto page = std::make_shared<web::WebView>(ui::Rect{0, 0, ui::Screen::mainScreen().bounds().width(), kWebHeight});
    page->accessibilityIdentifier = "adDetailPage";
    view()->addSubview(page);
    if (type == 1) page->loadHTMLString(content);
    else page->loadRequest(web::URLRequest(content));
}
