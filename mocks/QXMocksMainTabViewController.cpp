/*
 * Runs the three-page mock main screen. On load it sets the scroll delegate, starts a payment
 * listener, and selects page 0 without reporting. Each appearance makes any missing list view,
 * sets every page's mocks type again, and registers the screen with QXMocksProxy. A tab tap
 * scrolls to its page, and a swipe selects the page its resting offset falls on. selectPage is the
 * only place mIndex changes. The analytics names are indexed by mIndex, so _mpUMMessageArray must
 * hold kPageCount names before the screen appears or a page is reported.
 */
#include "mocks/QXMocksMainTabViewController.h"

#include <cmath>

#include "core/WQClient.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/lists/QXOnlineMockViewModel.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "shell/ButtonFootLine.h"

QD_REGISTER_UI_CLASS(QXMocksMainTabViewController);

namespace {

// The online mocks page's index, also passed as its mocks type.
constexpr long kOnlineMocksPage = 2;

double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }
// The height left below both bars: a screen 667 high gives 667 − 64 − 38 = 565.
double listHeight() {
    return ui::Screen::mainScreen().bounds().height() - QXMocksMainTabViewController::kNavigationBarHeight -
           QXMocksMainTabViewController::kTabBarHeight;
}

std::shared_ptr<QXMocksProxy> listsProxy() {
    return WQClient::getInstance()->retrieveProxyAs<QXMocksProxy>("QXMocksProxy");
}

}  // namespace

// Binds nib outlet and action names to members; they must match the names the nib uses.
void QXMocksMainTabViewController::outlets(ui::OutletTable<QXMocksMainTabViewController>& table) {
    table.outlet("_mpOldExamsBtn", &QXMocksMainTabViewController::_mpOldExamsBtn)
        .outlet("_mpOfflineMocksBtn", &QXMocksMainTabViewController::_mpOfflineMocksBtn)
        .outlet("_mpOnlineMocksBtn", &QXMocksMainTabViewController::_mpOnlineMocksBtn)
        .outlet("_mpTabScrollView", &QXMocksMainTabViewController::_mpTabScrollView)
        .action("onOldExams:", &QXMocksMainTabViewController::onOldExams)
        .action("onMocks:", &QXMocksMainTabViewController::onMocks)
        .action("onOnlineMocks:", &QXMocksMainTabViewController::onOnlineMocks);
}

QXMocksMainTabViewController::~QXMocksMainTabViewController() {
    // Shuts down the payment listener that checkMediator started.
    if (_mpMediator) _mpMediator->shutDown();
}

void QXMocksMainTabViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    title = "模拟考试";
    navigationItem()->title = title;
    fd_interactivePopDisabled = true;
    edgesForExtendedLayout = ui::RectEdge::None;
    // The outlet is weak; if it cannot be locked, no delegate is set and swipes select nothing.
    if (auto pages = _mpTabScrollView.lock()) pages->setDelegate(self<ui::ScrollViewDelegate>());
    checkMediator();
    // Both arrays follow page order 0, 1, 2, with pages 1 and 2 sharing one analytics name.
    _mpButtonArray = {_mpOldExamsBtn, _mpOfflineMocksBtn, _mpOnlineMocksBtn};
    _mpUMMessageArray = {"Paper_List", "SimulationPaper_List", "SimulationPaper_List"};
    // Not on screen yet: its page view begins as it appears.
    selectPage(0, false);
}

void QXMocksMainTabViewController::checkMediator() {
    // An existing mediator means the listener already runs, so a second call starts no other.
    if (_mpMediator) return;
    _mpMediator = std::make_shared<EasyMediator>("QXMocksMainTabViewController");
    _mpMediator->startUpListen(
        fnd::bindToOwner<const mvc::Notification&>(this, &QXMocksMainTabViewController::handlePayNotification),
        {kPayOrderSuccessNotification, kPayOrderFailureNotification});
}

void QXMocksMainTabViewController::handlePayNotification(const mvc::Notification& notification) {
    // Failure is heard as well but does nothing; success reloads the online list, if it is made,
    // by setting its type again.
    if (notification.name() != kPayOrderSuccessNotification) return;
    if (auto online = _mpListView[kOnlineMocksPage]) online->setMocksType(kOnlineMocksPage);
}

void QXMocksMainTabViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    showLists();
    // Begins the page view for the selected page; viewWillDisappear ends the same name.
    services::AnalyticsService::shared().beginLogPageView(_mpUMMessageArray[static_cast<std::size_t>(mIndex)]);
    // QXMocksMediator pushes papers on this screen's navigation controller through the proxy, so
    // nothing registers and papers cannot open while the proxy is missing.
    if (auto proxy = listsProxy()) proxy->setPresentVC(self<ui::ViewController>());
}

void QXMocksMainTabViewController::showLists() {
    auto pages = _mpTabScrollView.lock();
    if (!pages) return;
    const double width = screenWidth();
    for (int i = 0; i < kPageCount; ++i) {
        auto& list = _mpListView[static_cast<std::size_t>(i)];
        if (!list) {
            // As high as the scroll view is now, and as high as it becomes: the
            // view may not have its size yet (the interface file's height until
            // it is laid out), and from then on a list always fills its page.
            list = QXMocksListView::initWithFrame({i * width, 0, width, pages->bounds().height()});
            list->autoresizingMask = ui::Autoresizing::FlexibleHeight;
            pages->addSubview(list);
        }
        // Runs for new and existing lists alike, so every appearance reloads all three pages.
        list->setMocksType(i);
    }
    // Set only while the content is at most one screen wide; once it is 3 × width (1125 for a 375
    // width), later appearances leave it alone.
    if (pages->contentSize().width <= width) pages->setContentSize({kPageCount * width, listHeight()});
}

void QXMocksMainTabViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    services::AnalyticsService::shared().endLogPageView(_mpUMMessageArray[static_cast<std::size_t>(mIndex)]);
}

// ---- pages --------------------------------------------------------------------------

void QXMocksMainTabViewController::onOldExams(const fnd::ObjectPtr&) { showPage(0); }
void QXMocksMainTabViewController::onMocks(const fnd::ObjectPtr&) { showPage(1); }
void QXMocksMainTabViewController::onOnlineMocks(const fnd::ObjectPtr&) { showPage(2); }

void QXMocksMainTabViewController::showPage(long page) {
    // Animated scroll to page × width; the selection below does not wait for the scroll to end.
    if (auto pages = _mpTabScrollView.lock()) pages->setContentOffset({page * screenWidth(), 0}, true);
    selectPage(page, true);
}

void QXMocksMainTabViewController::scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>& scrollView) {
    if (scrollView) pageFromOffset(*scrollView);
}

void QXMocksMainTabViewController::scrollViewDidEndDragging_willDecelerate(
    const std::shared_ptr<ui::ScrollView>& scrollView, bool decelerate) {
    // A drag let go right on a page does not decelerate: it has come to rest there.
    if (scrollView && !decelerate) pageFromOffset(*scrollView);
}

void QXMocksMainTabViewController::pageFromOffset(const ui::ScrollView& scrollView) {
    const double width = screenWidth();
    // Guards the division below against a zero width.
    if (width <= 0) return;
    // The offset is truncated, then divided: with a width of 375, 760.4 gives 760 / 375 = 2.03,
    // which is page 2. An overscroll to 1200 gives 3, and the clamp brings it back to 2.
    const long page = static_cast<long>(std::trunc(std::trunc(scrollView.contentOffset().x) / width));
    selectPage(std::clamp<long>(page, 0, kPageCount - 1), true);
}

void QXMocksMainTabViewController::selectPage(long page, bool report) {
    // Out-of-range pages are ignored, so mIndex stays valid as an index into both arrays.
    if (page < 0 || page >= kPageCount) return;
    if (auto button = _mpButtonArray[static_cast<std::size_t>(page)].lock()) {
        makeFootLineWithSelectColr(button, QXOnlineMockViewModel::kThemeColor, ui::Color::darkGrayColor(), true);
    }
    const long left = mIndex;
    mIndex = page;
    // When report is false (as on load), mIndex is set with no analytics; the page view then
    // begins in viewWillAppear.
    if (report) setUMMessage(left, page);
}

void QXMocksMainTabViewController::setUMMessage(long pageLeft, long pageShown) {
    // The same page again (a tap on its own tab, a swipe that sprang back) is no new view.
    if (pageLeft == pageShown) return;
    auto& analytics = services::AnalyticsService::shared();
    analytics.endLogPageView(_mpUMMessageArray[static_cast<std::size_t>(pageLeft)]);
    analytics.beginLogPageView(_mpUMMessageArray[static_cast<std::size_t>(pageShown)]);
}
