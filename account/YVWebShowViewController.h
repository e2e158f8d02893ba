// The simple web-page screen, the scene "YVWebShowViewController" of the
// storyboard "Main". `setIsFromYonghuxieyi(true)` before it shows gives the
// site's user agreement (HomeUrl + "beforereg"), titled "QuorexDurel用户协议";
// `setId1` gives the page of that system message ("sysmsg/getMsg", its HTML
// content shown with no base address), titled "系统消息". One page for the
// screen's life. It lives in account/ because every scene of "Main" must be
// linked wherever "Main" loads, and the registration screen opens it.
#pragma once

#include <memory>
#include <string>

#include "core/MessageWebPage.h"
#include "core/ServerAnswer.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebViewDelegate.h"

class YVWebShowViewController : public ui::ViewController, public MessageWebPage, public web::WebViewDelegate {
public:
    void setIsFromYonghuxieyi(bool value) { isFromYonghuxieyi = value; }
    void setId1(const std::string& value) override { id1 = value; }
    void viewDidLoad() override;

    void loadWeb(const std::string& html);

    // Every load goes ahead, the site's own links included.
    bool webView_shouldStartLoadWithRequest_navigationType(web::WebView& page, const web::URLRequest& request,
                                                           web::NavigationType navigationType) override;

    bool isFromYonghuxieyi = false;
    std::string id1;
    std::shared_ptr<web::WebView> webView;

private:
    void loadMessage();
    void showMessage(const ServerAnswer& answer);
};
