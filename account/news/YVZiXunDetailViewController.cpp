/*
 * Runs the article screen. It asks news/getDetail on load and again through the loader given to
 * SessionReader::watch, then fills the labels and loads the body as HTML into a hidden,
 * non-scrolling web view. Once loaded, that view is sized to its measured height and shown, and
 * the outer scroll view is sized to match. Each appearance asks comment/count, and counts_ tickets
 * drop replies older than the count shown or a comment sent. The comment buttons push the editor
 * or the list with the article's id. The share button shows YVShareView, and shareWithType posts
 * through YVNewsShare.
 */
#include "account/news/YVZiXunDetailViewController.h"

#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "account/news/YVCommentListViewController.h"
#include "account/news/YVNewsArticleHTML.h"
#include "account/news/YVNewsShare.h"
#include "account/news/YVWritePinglunViewController.h"
#include "core/TextFields.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

QD_REGISTER_UI_CLASS(YVZiXunDetailViewController);

void YVZiXunDetailViewController::outlets(ui::OutletTable<YVZiXunDetailViewController>& table) {
    table.outlet("titleLabel", &YVZiXunDetailViewController::titleLabel)
        .outlet("sourceLabel", &YVZiXunDetailViewController::sourceLabel)
        .outlet("timeLabel", &YVZiXunDetailViewController::timeLabel)
        .outlet("web", &YVZiXunDetailViewController::web)
        .outlet("mainScrollView", &YVZiXunDetailViewController::mainScrollView)
        .outlet("commentView", &YVZiXunDetailViewController::commentView)
        .outlet("commVIew", &YVZiXunDetailViewController::commVIew)
        .outlet("commBtn", &YVZiXunDetailViewController::commBtn)
        .action("writecomm:", &YVZiXunDetailViewController::writecomm)
        .action("commList:", &YVZiXunDetailViewController::commList)
        .action("share:", &YVZiXunDetailViewController::share);
}

void YVZiXunDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    if (auto page = web.lock()) {
        // The web view's own scrolling is off. The body is sized to its full height and
        // mainScrollView does the scrolling.
        page->scrollView()->setScrollEnabled(false);
        // The page scrolls with the screen: a finger on the body moves the
        // outer scroll view, which a web view taking touches would keep.
        page->userInteractionEnabled = false;
        // The web view reports to this screen, so webViewDidFinishLoad can size the page once it
        // has loaded.
        page->setDelegate(self<YVZiXunDetailViewController>());
    }
    loadArticle();
    sessionReads_ = SessionReader::watch(self<YVZiXunDetailViewController>(),
                                         fnd::bindToOwner<>(this, &YVZiXunDetailViewController::loadArticle));
    // `name` is used as the title here and as the screen name in the share text.
    title = name;
    navigationItem()->title = name;
}

void YVZiXunDetailViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    services::AnalyticsService::shared().beginLogPageView(kPageName);
    // On a screen 480 tall, the comment bar moves to kShortScreenBarTop at full width and
    // kBarHeight tall.
    if (ui::Screen::mainScreen().bounds().height() == 480) {
        if (auto bar = commentView.lock()) {
            bar->setFrame({0, kShortScreenBarTop, ui::Screen::mainScreen().bounds().width(), kBarHeight});
        }
    }
    // The count is asked at every appearance, so returning from the editor or the list asks again.
    loadCommentCount();
}

void YVZiXunDetailViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    services::AnalyticsService::shared().endLogPageView(kPageName);
    // The share page view begun in share() is ended here as well, since closing or using the share
    // view does not end it.
    services::AnalyticsService::shared().endLogPageView(kSharePageName);
}

void YVZiXunDetailViewController::loadArticle() {
    // The comment strip stays hidden until an article arrives, so a failed load leaves it hidden.
    if (commVIew) commVIew->setHidden(true);
    ServerRequest{"news/getDetail", fnd::Value(fnd::Dictionary{{"newsId", newsId}}), ServerRequest::Road::OldStyle,
                  ServerRequest::Data::Dictionary}
        .send(this, &YVZiXunDetailViewController::articleArrived);
}

void YVZiXunDetailViewController::articleArrived(const ServerAnswer& answer) {
    if (!answer) {
        // Only a failed request is logged. Any other unaccepted answer is dropped without a log.
        if (answer.error().failed()) fnd::logWarning("Error: %@", answer.error().textOr(""));
        return;
    }
    if (commVIew) commVIew->setHidden(false);
    // `data` is kept for the share title and for the id that the comment screens receive.
    data = answer->data();
    if (auto page = web.lock()) {
        // Shown once measured, never half laid out.
        page->setHidden(true);
        page->loadHTMLString(YVNewsArticleHTML::articlePage(textfields::textOrEmpty(data["newsContent"])));
    }
    if (auto label = titleLabel.lock()) label->setText(textfields::textOrEmpty(data["newsTitle"]));
    if (auto label = sourceLabel.lock())
        label->setText(YVNewsArticleHTML::sourceText(textfields::textOrEmpty(data["dataSource"])));
    if (auto label = timeLabel.lock())
        label->setText(YVNewsArticleHTML::dateOf(textfields::textOrEmpty(data["createDateTime"])));
}

void YVZiXunDetailViewController::loadCommentCount() {
    ServerRequest{"comment/count", fnd::Value(fnd::Dictionary{{"newsInfoId", newsId}}), ServerRequest::Road::OldStyle}
        .send(this, [this, ticket = counts_.sending("")](const ServerAnswer& answer) { countArrived(ticket, answer); });
}

void YVZiXunDetailViewController::countArrived(const ReadingOrder::Ticket& ticket, const ServerAnswer& answer) {
    // An answer without a reply is logged, and the count already shown stays.
    if (!hasReply(answer)) {
        fnd::logWarning("Error: %@", answer.error().textOr(""));
        return;
    }
    if (!counts_.take(ticket)) return;  // older than the count shown or the comment sent
    // A reply without a count (or with one that is no count) shows the bare caption.
    const std::string count = textfields::countOrEmpty(replyOf(answer)["data"]["count"]);
    // A count of 12 makes the button read "12评论". Without a count, only the caption shows.
    if (auto button = commBtn.lock()) button->setTitle(count + "评论", ui::ControlState::Normal);
}

void YVZiXunDetailViewController::webViewDidFinishLoad(web::WebView& page) {
    // The body's scrollHeight, read once loading ends, gives the page height. A height of 1200
    // gives a frame and content height of 1200 + kBodyTop.
    double height = fnd::Value(page.stringByEvaluatingJavaScriptFromString("document.body.scrollHeight")).doubleValue();
    double width = ui::Screen::mainScreen().bounds().width();
    page.setFrame({0, YVNewsArticleHTML::kBodyTop, width, height + YVNewsArticleHTML::kBodyTop});
    page.setHidden(false);
    if (auto scroll = mainScrollView.lock()) scroll->setContentSize({width, height + YVNewsArticleHTML::kBodyTop});
}

template <class Screen>
std::shared_ptr<Screen> YVZiXunDetailViewController::openComments(const char* scene) {
    auto screen = screens::instantiate<Screen>("Main", scene);
    if (!screen) return nullptr;
    screen->setNewsInfoId(textfields::textOrEmpty(data["newsId"]));
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
    return screen;
}

void YVZiXunDetailViewController::writecomm(const fnd::ObjectPtr&) {
    auto editor = openComments<YVWritePinglunViewController>("YVWritePinglunViewController");
    // After an accepted comment, counts_.changeAnswered makes counts asked earlier stale, so a
    // reply still in flight cannot show the old number.
    if (editor) editor->commented = fnd::bindToOwner(this, [this] { counts_.changeAnswered(""); });
}

void YVZiXunDetailViewController::commList(const fnd::ObjectPtr&) {
    openComments<YVCommentListViewController>("YVCommentListViewController");
}

void YVZiXunDetailViewController::share(const fnd::ObjectPtr&) {
    services::AnalyticsService::shared().beginLogPageView(kSharePageName);
    // Any share view already shown is removed, so a second tap does not stack another one.
    removeShareView();
    shareView = YVShareView::showOnWindow(self<YVZiXunDetailViewController>());
}

void YVZiXunDetailViewController::shareWithType(long type) {
    // The share view closes before the post is made.
    removeShareView();
    YVNewsShare::share(type, textfields::textOrEmpty(data["newsTitle"]), name, newsId,
                       self<YVZiXunDetailViewController>());
}

void YVZiXunDetailViewController::shareClose() { removeShareView(); }

void YVZiXunDetailViewController::removeShareView() {
    if (!shareView) return;
    shareView->removeFromSuperview();
    shareView = nullptr;
}
