// The in-app browser for pages of the product's web site, made by plain
// creation and opened by in-app links and live courses with a first title,
// a course title and the address to load when its view loads.
//
// It marks the web views' user agent, sends its start request with the
// headers the site expects, follows links with its own back and close
// buttons, takes each page's title, and answers the page's two commands:
// the client-information request and the lesson-list command link. Only
// pages of the product's own site are answered; any other page's commands
// are refused silently.
#pragma once

#include <memory>
#include <string>

#include "core/InAppWebPage.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebViewDelegate.h"

namespace ui {
class ActivityIndicatorView;
class BarButtonItem;
}  // namespace ui

class QXWebViewController : public ui::ViewController, public InAppWebPage, public web::WebViewDelegate {
public:
    static std::shared_ptr<QXWebViewController> newThis();

    void setStartTitle(const std::string& title) override { startTitle = title; }
    void setStartURL(const std::string& url) override { startURL = url; }
    void setCourseTitle(const std::string& title) override { courseTitle = title; }
    void viewDidLoad() override;

    void updateNavigationItems();
    void onBack();
    void onClose();
    void jsToSendClientInfo();
    void handleCMDMessage(const std::string& command);

    // web::WebViewDelegate
    bool webView_shouldStartLoadWithRequest_navigationType(web::WebView& webView, const web::URLRequest& request,
                                                           web::NavigationType navigationType) override;
    void webViewDidStartLoad(web::WebView& webView) override;
    void webViewDidFinishLoad(web::WebView& webView) override;
    void webView_didFailLoadWithError(web::WebView& webView, const std::shared_ptr<net::Error>& error) override;

    std::string startURL;
    std::string startTitle;
    std::string courseTitle;
    std::shared_ptr<web::WebView> webView;
    std::shared_ptr<ui::ActivityIndicatorView> activityView;

private:
    std::shared_ptr<ui::BarButtonItem> customBackBarItem();
    std::shared_ptr<ui::BarButtonItem> closeButtonItem();
    // Once the user agent is marked: the page's own view and its start request.
    void startPage();
    void loadStartPage();
    // The page's own title in the bar (kept when the page has none), once the page gives it.
    void showPageTitle();
    void takePageTitle(const web::ScriptResult& answer);
    // Whether the page now shown may use the page commands.
    bool pageIsOnProductSite() const;

    std::shared_ptr<ui::BarButtonItem> customBackBarItem_;
    std::shared_ptr<ui::BarButtonItem> closeButtonItem_;
};
