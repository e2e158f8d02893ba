/*
 * Builds the simple web screen once its view loads. A web view fills the view, with this
 * controller as its delegate, and shows either the user agreement from the configured home address
 * or a system message fetched by id. The message path runs from loadMessage to the server's answer
 * in showMessage, then to loadWeb, which puts the returned HTML into the page. The flag and the id
 * must be set before the view loads, because viewDidLoad reads them only once.
 */
#include "account/YVWebShowViewController.h"

#include "core/QXSystemConfig.h"
#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusHUD.h"
#include "platform/web/WebView.h"

QD_REGISTER_CLASS(YVWebShowViewController);

void YVWebShowViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    webView = std::make_shared<web::WebView>(view()->bounds());
    webView->accessibilityIdentifier = "webShowPage";
    webView->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    webView->setDelegate(std::dynamic_pointer_cast<web::WebViewDelegate>(self<YVWebShowViewController>()));
    view()->addSubview(webView);
    // The agreement branch returns early, so no message request is sent and id1 is not used.
    if (isFromYonghuxieyi) {
        title = "QuorexDurel用户协议";
        navigationItem()->title = title;
        webView->loadRequest(web::URLRequest(QXSystemConfig::sharedQXSystemConfig()->HomeUrl() + "beforereg"));
        return;
    }
    title = "系统消息";
    navigationItem()->title = title;
    loadMessage();
}

void YVWebShowViewController::loadMessage() {
    ServerRequest{"sysmsg/getMsg", fnd::Dictionary{{"id", id1}}, ServerRequest::Road::OldStyle}.send(
        this, &YVWebShowViewController::showMessage);
}

// A successful answer shows its "content" text, or an empty page when that is missing. A refusal
// shows the server's description, and any other failure is only logged, leaving the page blank.
void YVWebShowViewController::showMessage(const ServerAnswer& answer) {
    if (answer) return loadWeb(textfields::textOrEmpty(answer->data().safeObjectForKey("content")));
    if (answer.error().refused()) return ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
    fnd::log("Error: %@", answer.error().textOr("request failed"));
}

void YVWebShowViewController::loadWeb(const std::string& html) { webView->loadHTMLString(html); }

bool YVWebShowViewController::webView_shouldStartLoadWithRequest_navigationType(web::WebView& page,
                                                                                const web::URLRequest& request,
                                                                                web::NavigationType navigationType) {
    (void)page;
    (void)request;
    (void)navigationType;
    return true;
}
