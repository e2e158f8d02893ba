// The exam-point lesson of an analysed question: the lesson's HTML in a web
// view (a spinner while it loads; "网络不给力啊!" when it cannot), over a
// four-key bar (笔记 收藏 分享 纠错). The screen only shows: its keys post
// their notifications while it is on show and take the note and favourite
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

class QXAnalysisShortCuts;
class YVButtonBar;

class QXMocksAnalyzeDetailViewController : public QXUViewController, public web::WebViewDelegate {
public:
    static constexpr const char* kLoadFailed = "网络不给力啊!";

    QXOnlineMockAnalyzeDetailModelPtr dataModel;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Loads the lesson's page again: on appearing, and when the lesson changes under a screen on show.
    void showLesson();

    // The shortcut keys and their bar (made with the view).
    const std::shared_ptr<QXAnalysisShortCuts>& shortCuts() const { return shortCuts_; }
    std::shared_ptr<YVButtonBar> shortCutView() const;
    const web::WebViewPtr& webView() const { return _mpMainWebView; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activity() const { return _mpActivity; }

    void webViewDidStartLoad(web::WebView& webView) override;
    void webViewDidFinishLoad(web::WebView& webView) override;
    void webView_didFailLoadWithError(web::WebView& webView, const std::shared_ptr<net::Error>& error) override;

private:
    std::shared_ptr<QXAnalysisShortCuts> shortCuts_;
    web::WebViewPtr _mpMainWebView;
    std::shared_ptr<ui::ActivityIndicatorView> _mpActivity;
};
