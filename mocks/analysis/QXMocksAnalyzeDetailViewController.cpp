/*
 * Shows one lesson's HTML in a web view, with a spinner centred over it and a shortcut bar
 * directly beneath it. viewDidLoad builds these three views and sizes them from the main screen's
 * bounds. viewWillAppear sets the title, puts the bar on show, loads the current dataModel and
 * posts the will-appear notification; viewWillDisappear takes the bar off show and posts the
 * will-disappear notification. The controller is the web view's delegate, so load callbacks start
 * and stop the spinner, and a failed load also shows kLoadFailed as a toast.
 */
#include "mocks/analysis/QXMocksAnalyzeDetailViewController.h"

#include "core/NavigationAccess.h"
#include "core/WQClient.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/bars/QXAnalysisShortCuts.h"
#include "mocks/bars/QXShortCutLook.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

QD_REGISTER_SCREEN(QXMocksAnalyzeDetailViewController);

namespace {

// Status bar and navigation bar above the screen's view.
constexpr double kBarsAbove = 20 + 44;

}  // namespace

void QXMocksAnalyzeDetailViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    // With no extended edges the view begins below the status and navigation bars, which is why
    // kBarsAbove is subtracted from the screen height below.
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::whiteColor());
    const ui::Size screen = ui::Screen::mainScreen().bounds().size;
    const double barHeight = QXShortCutLook::kHeight;
    // The page takes what is left between the bars above and the shortcut bar. For a 667-point
    // screen and a 49-point bar: 667 - 64 - 49 = 554, so the bar's frame starts at y 554.
    const double pageHeight = screen.height - kBarsAbove - barHeight;

    _mpMainWebView = std::make_shared<web::WebView>(ui::Rect{0, 0, screen.width, pageHeight});
    _mpMainWebView->accessibilityIdentifier = "QXMocksAnalyzeDetailViewController.page";
    _mpMainWebView->setBackgroundColor(ui::Color::whiteColor());
    _mpMainWebView->setDelegate(
        std::dynamic_pointer_cast<web::WebViewDelegate>(self<QXMocksAnalyzeDetailViewController>()));
    view()->addSubview(_mpMainWebView);

    _mpActivity = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    _mpActivity->setCenter({screen.width / 2, pageHeight / 2});
    // Hiding on stop lets the finish and failure callbacks clear it just by stopping it.
    _mpActivity->setHidesWhenStopped(true);
    _mpActivity->accessibilityIdentifier = "QXMocksAnalyzeDetailViewController.loading";
    // Touches pass through the spinner to the page beneath it.
    _mpActivity->userInteractionEnabled = false;
    view()->addSubview(_mpActivity);

    // The bar keeps hearing the status once shown, so that its faces follow
    // a change made from the note editor or the folder chooser over it.
    shortCuts_ = QXAnalysisShortCuts::make(
        {0, pageHeight, screen.width, barHeight},
        {
            {"笔记", "footer_笔记.png", "footer_笔记_pressed.png", kMocksAnalyzeDetialUserNoteNotification},
            {"收藏", "footer_收藏.png", "footer_收藏_pressed.png", kMocksAnalyzeDetialUserCollectionNotification},
            {"分享", "footer_分享.png", "footer_分享_pressed.png", kMocksAnalyzeDetialUserShareNotification},
            {"纠错", "footer_纠错.png", "footer_纠错_pressed.png", kMocksAnalyzeDetialUserCorrectMistakeNotification},
        },
        kMocksAnalyzeDetailVcShortCutKeyChangeStatusNOtification, QXAnalysisShortCuts::Status::FromFirstShowing);
    view()->addSubview(shortCuts_->bar());
}

void QXMocksAnalyzeDetailViewController::viewWillAppear(bool animated) {
    QXUViewController::viewWillAppear(animated);
    navigationItem()->title = title;
    // The bar is put on show before the lesson loads, and its keys post their notifications only
    // while it is on show.
    shortCuts_->setOnScreen(true);
    showLesson();
    WQClient::getInstance()->sendNotification(kMocksAnalyzeDetailVcWillAppearNotification);
}

void QXMocksAnalyzeDetailViewController::viewWillDisappear(bool animated) {
    QXUViewController::viewWillDisappear(animated);
    shortCuts_->setOnScreen(false);
    WQClient::getInstance()->sendNotification(kMocksAnalyzeDetailVcWillDisppearNotification);
}

std::shared_ptr<YVButtonBar> QXMocksAnalyzeDetailViewController::shortCutView() const {
    // Empty until viewDidLoad has made the shortcuts.
    return shortCuts_ ? shortCuts_->bar() : nullptr;
}

void QXMocksAnalyzeDetailViewController::showLesson() {
    // A lesson given before the view exists is loaded later, when viewWillAppear calls this again.
    if (!_mpMainWebView) return;
    navigationItem()->title = title;
    // Turning from the moment the page is asked for, so that it never shows a blank page standing still.
    _mpActivity->startAnimating();
    // A null dataModel loads an empty string, which blanks out any previous lesson.
    _mpMainWebView->loadHTMLString(dataModel ? dataModel->content : std::string());
}

void QXMocksAnalyzeDetailViewController::webViewDidStartLoad(web::WebView&) { _mpActivity->startAnimating(); }

void QXMocksAnalyzeDetailViewController::webViewDidFinishLoad(web::WebView&) { _mpActivity->stopAnimating(); }

void QXMocksAnalyzeDetailViewController::webView_didFailLoadWithError(web::WebView&,
                                                                      const std::shared_ptr<net::Error>&) {
    _mpActivity->stopAnimating();
    // The page stays as it was; only the spinner stops and the toast appears.
    NavigationAccess::toastInTheMiddle(kLoadFailed);
}
