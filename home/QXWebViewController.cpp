/*
 * Runs the in-app browser. viewDidLoad builds the web view and the spinner, then waits for
 * webuseragent::ensureRegistered before startPage marks the view's own agent and loadStartPage
 * sends the start request; the session cookie is added only when the start address is a product
 * page. The navigation delegate catches client-information requests and command links, never lets
 * them load, and answers them only while the page now shown is on the product site. The client
 * information goes back by script, and its completion asks again for the page title. Load events
 * drive the spinner and the left bar items, which gain the close item once the view can go back.
 */
#include "home/QXWebViewController.h"

#include "core/JWHTTPSessionManager.h"
#include "core/QXSystemConfig.h"
#include "core/ScreenFactory.h"
#include "core/LiveLessonListPage.h"
#include "home/QXWebPageContract.h"
#include "home/QXWebUserAgent.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/InstallationIdentifier.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/web/WebView.h"

QD_REGISTER_CLASS(QXWebViewController);

namespace {

// The image's shape filled with the colour, as a template image is drawn.
ui::ImagePtr templateImage(const ui::ImagePtr& image, const ui::Color& colour) {
    // With no image, nothing is returned, so setImage receives no image for that state.
    if (!image) return nullptr;
    std::vector<std::uint32_t> pixels = image->pixels();
    for (auto& pixel : pixels) {
        // Only the source pixel's top byte (its alpha) is kept, scaled by the colour's alpha; the
        // source's colour channels are dropped, so only the shape remains.
        const double alpha = (pixel >> 24) / 255.0 * colour.alpha;
        // Channels are written premultiplied by that alpha and rounded: source alpha 128 with
        // colour alpha 1 gives alpha 128/255 ≈ 0.502, and a red of 1.0 becomes 1.0 × 0.502 × 255 +
        // 0.5 ≈ 128.5, stored as 128.
        auto channel = [&](double value) { return static_cast<std::uint32_t>(value * alpha * 255 + 0.5); };
        // Packed with alpha in the top byte, then red, green and blue in the lower three bytes
        // from high to low.
        pixel = (static_cast<std::uint32_t>(alpha * 255 + 0.5) << 24) | (channel(colour.red) << 16) |
                (channel(colour.green) << 8) | channel(colour.blue);
    }
    // The new image keeps the source's pixel size and scale, so it draws at the same size.
    return ui::Image::fromPixels(image->pixelWidth(), image->pixelHeight(), std::move(pixels), image->scale());
}

std::optional<std::string> storedSessionCookie() {
    fnd::Value cookie = JWHTTPSessionManager::sessionCookie();
    // A session cookie that is not text counts as none: it is neither sent as a header nor written
    // into the client information, where clientInfoText writes a missing one as "(null)".
    return cookie.isText() ? std::optional<std::string>(cookie.text()) : std::nullopt;
}

// Read on each call, so every product-site check compares with the HomeUrl configured at that
// moment.
std::string homeURL() { return QXSystemConfig::sharedQXSystemConfig()->HomeUrl(); }

}  // namespace

std::shared_ptr<QXWebViewController> QXWebViewController::newThis() { return std::make_shared<QXWebViewController>(); }

void QXWebViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::whiteColor());
    // Run before the web view exists: updateNavigationItems checks webView before canGoBack, so
    // only the back item shows here.
    updateNavigationItems();

    webView = std::make_shared<web::WebView>(view()->bounds());
    webView->accessibilityIdentifier = "webPage";
    webView->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    // Through this delegate, command links, client-information requests and load events reach the
    // methods below.
    webView->setDelegate(std::dynamic_pointer_cast<web::WebViewDelegate>(self<QXWebViewController>()));
    webView->setBackgroundColor(ui::Color::whiteColor());
    webView->setOpaque(false);
    view()->addSubview(webView);

    activityView = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    activityView->setCenter(view()->bounds().center());
    activityView->autoresizingMask = ui::Autoresizing::FlexibleLeftMargin | ui::Autoresizing::FlexibleRightMargin |
                                     ui::Autoresizing::FlexibleTopMargin | ui::Autoresizing::FlexibleBottomMargin;
    // The spinner ignores touches, so it never blocks the page beneath it.
    activityView->userInteractionEnabled = false;
    // It stops on the first of: no start address, a finished or failed load, or a
    // client-information request.
    activityView->startAnimating();
    view()->addSubview(activityView);

    // An empty startTitle leaves the current title until the page's own title arrives.
    if (!startTitle.empty()) {
        title = startTitle;
        navigationItem()->title = startTitle;
    }
    // Nothing to load: an empty browser at once, not after the agent's answer.
    if (startURL.empty()) activityView->stopAnimating();
    // The page's own web view starts once the agent is marked, so that it
    // starts marked.
    webuseragent::ensureRegistered(fnd::bindToOwner<>(this, &QXWebViewController::startPage));
}

void QXWebViewController::startPage() {
    // The page's own view is asked as well, with no completion: if the blank view could not tell
    // its agent, this answer may still register the mark. The start request does not wait for it.
    webuseragent::configUserAgent(*webView);
    loadStartPage();
}

void QXWebViewController::loadStartPage() {
    if (startURL.empty()) {
        activityView->stopAnimating();
        return;
    }
    web::URLRequest request(startURL);
    // The session cookie is the product's: it goes to its own site only.
    if (auto cookie = storedSessionCookie(); cookie && webcontract::isProductPage(startURL, homeURL()))
        request.headers.set("Cookie", *cookie);
    // Unlike the cookie, this header goes with every start request, whether or not the address is
    // on the product site.
    request.headers.set("WebViewType", "ios-webview");
    webView->loadRequest(request);
}

std::shared_ptr<ui::BarButtonItem> QXWebViewController::customBackBarItem() {
    // Built once and cached, so every updateNavigationItems call puts the same item and button in
    // the bar.
    if (customBackBarItem_) return customBackBarItem_;
    // The bar's tint as the bar draws its own items: the appearance's first.
    auto bar = navigationController() ? navigationController()->navigationBar() : nullptr;
    // Without a navigation controller, the view's tint stands in for the bar's.
    const ui::Color tint =
        ui::NavigationBar::appearance().tintColor.value_or(bar ? bar->tintColor() : view()->tintColor());
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->accessibilityIdentifier = "webBackButton";
    button->setImage(templateImage(ui::Image::imageNamed("backItemImage"), tint), ui::ControlState::Normal);
    button->setImage(templateImage(ui::Image::imageNamed("backItemImage-hl"), tint), ui::ControlState::Highlighted);
    button->setTitle("返回", ui::ControlState::Normal);
    button->setTitleColor(tint, ui::ControlState::Normal);
    // The highlighted title is the tint at half its alpha; an opaque tint is drawn at 0.5.
    button->setTitleColor(ui::Color::rgba(tint.red, tint.green, tint.blue, tint.alpha * 0.5),
                          ui::ControlState::Highlighted);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(17));
    button->sizeToFit();
    // A tap runs onBack, which walks the page history before it leaves the screen.
    button->addTarget(self<QXWebViewController>(), &QXWebViewController::onBack, ui::ControlEvent::TouchUpInside);
    customBackBarItem_ = ui::BarButtonItem::withCustomView(button);
    return customBackBarItem_;
}

std::shared_ptr<ui::BarButtonItem> QXWebViewController::closeButtonItem() {
    // Cached like the back item; it runs onClose, which leaves the screen whatever the page
    // history.
    if (closeButtonItem_) return closeButtonItem_;
    closeButtonItem_ = ui::BarButtonItem::withTitle(
        "关闭", ui::BarButtonItemStyle::Plain,
        ui::TargetAction::member(self<QXWebViewController>(), &QXWebViewController::onClose));
    closeButtonItem_->accessibilityIdentifier = "webCloseButton";
    return closeButtonItem_;
}

void QXWebViewController::updateNavigationItems() {
    std::vector<std::shared_ptr<ui::BarButtonItem>> items{customBackBarItem()};
    // The close item appears only when there is page history; without it, the back item alone
    // already leaves the screen.
    if (webView && webView->canGoBack()) items.push_back(closeButtonItem());
    navigationItem()->leftBarButtonItems = std::move(items);
    navigationItem()->touch();
}

void QXWebViewController::onBack() {
    // Back first walks the page history; with none left, or no web view yet, it leaves the screen
    // as close does.
    if (webView && webView->canGoBack()) {
        webView->goBack();
        return;
    }
    onClose();
}

void QXWebViewController::onClose() {
    // Outside a navigation controller, close does nothing.
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

bool QXWebViewController::pageIsOnProductSite() const {
    // Checks the address shown now, not the start address, so following a link off the product
    // site withdraws both commands.
    return webView && webcontract::isProductPage(webView->currentURL(), homeURL());
}

void QXWebViewController::jsToSendClientInfo() {
    // The bundle's short version string becomes the last field of the client information.
    fnd::Value version = fnd::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
    const std::string info =
        webcontract::clientInfoText(storedSessionCookie(), fnd::installationIdentifier(), version.stringValue());
    // Answered without a time limit: an answer that waited for the page at
    // most the synchronous form's five seconds was lost on a busy machine,
    // and the page never got it. The page may show what it got in its
    // title, and it may ask after its load finished, when the title was read.
    webView->evaluateJavaScript(webcontract::clientInfoScript(info),
                                fnd::bindToOwner<const web::ScriptResult&>(this, &QXWebViewController::showPageTitle));
}

// Also run after the client-information script, so a title the page sets from that information
// replaces the one read when the load finished.
void QXWebViewController::showPageTitle() {
    // The title comes when the page has it to give, however long that takes.
    webView->evaluateJavaScript("document.title",
                                fnd::bindToOwner<const web::ScriptResult&>(this, &QXWebViewController::takePageTitle));
}

void QXWebViewController::takePageTitle(const web::ScriptResult& answer) {
    const std::string pageTitle = answer.value.value_or("");
    // value_or turns a failed script into an empty text, so a failure and a page with no title
    // both keep the shown title, such as startTitle.
    if (pageTitle.empty()) return;
    title = pageTitle;
    navigationItem()->title = pageTitle;
    navigationItem()->touch();
}

void QXWebViewController::handleCMDMessage(const std::string& command) {
    // Only the lesson-list command does anything; any other command, or one naming no course, is
    // dropped.
    auto courseId = webcontract::lessonListCourseId(command);
    if (!courseId) return;
    LiveLessonListPage* list = nullptr;
    auto screen = screens::makeScreenAnswering("QXLive_LessonListViewController", list);
    // No screen means nothing is pushed, and `list` is used only after a screen came back.
    if (!screen) return;
    list->setIsFromWebView(true);
    list->setCourseId(*courseId);
    // The lesson list takes courseTitle, as given by whoever opened this browser, not the page's
    // title.
    list->setTitle(courseTitle);
    screens::push(*this, screen, true);
}

bool QXWebViewController::webView_shouldStartLoadWithRequest_navigationType(web::WebView& page,
                                                                            const web::URLRequest& request,
                                                                            web::NavigationType navigationType) {
    (void)navigationType;
    const std::string& url = request.url;
    // The request is answered by script instead of loading, and the spinner stops here because no
    // load follows to stop it.
    if (webcontract::isClientInfoRequest(url)) {
        // A page off the product site gets no answer, yet the request is still kept from loading.
        if (pageIsOnProductSite()) jsToSendClientInfo();
        activityView->stopAnimating();
        return false;
    }
    if (auto command = webcontract::commandOf(url)) {
        if (pageIsOnProductSite()) handleCMDMessage(*command);
        return false;
    }
    // Every other navigation gets the base delegate's answer.
    return web::WebViewDelegate::webView_shouldStartLoadWithRequest_navigationType(page, request, navigationType);
}

void QXWebViewController::webViewDidStartLoad(web::WebView& page) {
    (void)page;
    // Each load, including a link followed inside the page, shows the spinner again.
    activityView->startAnimating();
}

void QXWebViewController::webViewDidFinishLoad(web::WebView& page) {
    (void)page;
    // After a load, the title is read and the bar is rebuilt, since the history may now allow
    // going back, which adds the close item.
    showPageTitle();
    updateNavigationItems();
    activityView->stopAnimating();
}

void QXWebViewController::webView_didFailLoadWithError(web::WebView& page, const std::shared_ptr<net::Error>& error) {
    (void)page;
    (void)error;
    // A failed load also stops the spinner and rebuilds the bar; the error is not shown.
    activityView->stopAnimating();
    updateNavigationItems();
}
