/*
 * Once its view loads, the screen turns white and, if it has an adModel, shows the model's title
 * and sends "ad/info" with its id. showDetail stores the reply's type and content on the model,
 * and web adds a screen-wide web view that loads them.
 */
#include "shell/YVAdViewController.h"

#include "core/ServerRequest.h"
#include "core/TextFields.h"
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
    ServerRequest{"ad/info", fnd::Dictionary{{"id", adModel->adid}}, ServerRequest::Road::OldStyle}.send(
        this, &YVAdViewController::showDetail);
}

void YVAdViewController::showDetail(const ServerAnswer& answer) {
    // A failed answer returns here, so no web view is added.
    if (!answer) return;
    const fnd::Value& data = answer->reply["data"];
    adModel->type = data["type"];
    adModel->content = data["content"];
    web(adModel->type.intValue(), textfields::textOrEmpty(adModel->content));
}

void YVAdViewController::web(int type, const std::string& content) {
    // Each call adds another web view at the top of the screen's view.
    auto page = std::make_shared<web::WebView>(ui::Rect{0, 0, ui::Screen::mainScreen().bounds().width(), kWebHeight});
    page->accessibilityIdentifier = "adDetailPage";
    view()->addSubview(page);
    // Only type 1 is treated as HTML; every other type is loaded as an address.
    if (type == 1) page->loadHTMLString(content);
    else page->loadRequest(web::URLRequest(content));
}
