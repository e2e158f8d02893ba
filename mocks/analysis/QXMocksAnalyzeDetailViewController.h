// The exam-point lesson of an analysed question: the lesson's HTML in a web
// view (a spinner while it loads; "网络不给力啊!" when it cannot), over a
// four-button bar (笔记 收藏 分享 纠错). The screen only shows: its bar posts
// the buttons' names while it is on show and takes the note and favourite
// faces from the status its mediator sends; the mediator keeps the one
// screen and gives it each lesson before it is shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mocks/QXMocksNotifications.h"
#include "mocks/analysis/QXOnlineMockAnalyzeDetailModel.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"
#include "shell/QXUViewController.h"

class QXShortCutMoreButtonView;

class QXMocksAnalyzeDetailViewController : public QXUViewController, public web::WebViewDelegate {
public:
    static constexpr const char* kLoadFailed = "网络不给力啊!";

    // What the bar's buttons post while the screen is on show, by button.
    static const std::vector<std::string>& barNotifications();

    QXOnlineMockAnalyzeDetailModelPtr dataModel;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Loads the lesson's page again: on appearing, and when the lesson changes under a screen on show.
    void showLesson();

    const std::shared_ptr<QXShortCutMoreButtonView>& shortCutView() const { return _mpShortCutView; }
    const web::WebViewPtr& webView() const { return _mpMainWebView; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activity() const { return _mpActivity; }

    void webViewDidStartLoad(web::WebView& webView) override;
    void webViewDidFinishLoad(web::WebView& webView) override;
    void webView_didFailLoadWithError(web::WebView& webView, const std::shared_ptr<net::Error>& error) override;

private:
    std::shared_ptr<QXShortCutMoreButtonView> _mpShortCutView;
    web::WebViewPtr _mpMainWebView;
    std::shared_ptr<ui::ActivityIndicatorView> _mpActivity;
};
