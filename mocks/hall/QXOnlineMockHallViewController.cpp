#include "mocks/hall/QXOnlineMockHallViewController.h"

#include "core/WQClient.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/QXOnlineMockHallMediator.h"
#include "mocks/bars/QXHallShortCuts.h"
#include "mocks/bars/QXShortCutLook.h"
#include "mocks/hall/QXOnlineMockExamCell.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

QD_REGISTER_SCREEN(QXOnlineMockHallViewController);

namespace {

// Status bar and navigation bar above the screen's view.
constexpr double kBarsAbove = 20 + 44;

void keepAwake(bool awake) {
    if (auto application = ui::Application::sharedApplication()) application->idleTimerDisabled = awake;
}

}  // namespace

QXOnlineMockHallViewController::QXOnlineMockHallViewController() = default;
QXOnlineMockHallViewController::~QXOnlineMockHallViewController() = default;

std::shared_ptr<YVButtonBar> QXOnlineMockHallViewController::shortCutKeyView() const {
    return shortCuts_ ? shortCuts_->footer() : nullptr;
}

std::shared_ptr<YVButtonBar> QXOnlineMockHallViewController::shortCutMoreKeyView() const {
    return shortCuts_ ? shortCuts_->extraRow() : nullptr;
}

void QXOnlineMockHallViewController::setMHolderModel(QXOnlineMockExaminationDatasModelPtr paper) {
    const bool another = paper != mHolderModel;
    mHolderModel = std::move(paper);
    if (another && pager_) pager_->showFirstPage();
}

ui::TableViewPtr QXOnlineMockHallViewController::tableView() {
    view();  // the pager comes with the view
    return pager_ ? pager_->table() : nullptr;
}

// The countdown lies over the bar's right end (87 points, its margin
// included): an empty item of that width keeps a long title from running
// under it; the bar truncates the title instead.
void QXOnlineMockHallViewController::keepTheTitleClearOfTheCountdown() {
    constexpr double kCountdownWidth = 87;
    constexpr double kBarMargin = 8;
    auto space = std::make_shared<ui::BarButtonItem>();
    space->customView = std::make_shared<ui::View>(ui::Rect{0, 0, kCountdownWidth - kBarMargin, 44});
    navigationItem()->rightBarButtonItems = {space};
}

void QXOnlineMockHallViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    // The pages start under the navigation bar; the swipe back is off, so
    // the candidate does not slide out of the hall by accident.
    edgesForExtendedLayout = ui::RectEdge::None;
    fd_interactivePopDisabled = true;
    view()->setBackgroundColor(ui::Color::whiteColor());
    keepTheTitleClearOfTheCountdown();
    const ui::Size screen = ui::Screen::mainScreen().bounds().size;
    const double footerHeight = QXShortCutLook::kHeight;
    const double pagesHeight = screen.height - kBarsAbove - footerHeight;

    pager_ = QXSidewaysPager::make({0, 0, screen.width, pagesHeight});
    pager_->setOwner(std::dynamic_pointer_cast<QXSidewaysPagerOwner>(self<QXOnlineMockHallViewController>()));
    pager_->table()->registerClass<QXOnlineMockExamCell>(QXOnlineMockExamCell::kReuseIdentifier);
    pager_->table()->accessibilityIdentifier = "QXOnlineMockHallViewController.pager";
    view()->addSubview(pager_->table());

    // The extra row stands over the pages just above the footer; the
    // shortcut keys show and hide it ("更多").
    shortCuts_ = QXHallShortCuts::make({0, pagesHeight, screen.width, footerHeight},
                                       {0, pagesHeight - footerHeight, screen.width, footerHeight});
    view()->addSubview(shortCuts_->footer());
    view()->addSubview(shortCuts_->extraRow());
    view()->bringSubviewToFront(shortCuts_->extraRow());
    pagesBottom_ = pagesHeight;
    unsavedLine_ = UnsavedProgressLine::addTo(view());
}

std::shared_ptr<UnsavedProgressLine> QXOnlineMockHallViewController::unsavedLine() {
    view();  // the line comes with the view
    return unsavedLine_;
}

void QXOnlineMockHallViewController::showUnsavedProgress(const std::optional<std::string>& words) {
    if (auto line = unsavedLine(); line && line->show(words)) layOutPages();
}

// The pages give the line their top while it shows and take it back when
// it goes: it never covers the part's name or the stem.
void QXOnlineMockHallViewController::layOutPages() {
    const double top = unsavedLine_->room();
    const ui::Rect now = pager_->table()->frame();
    pager_->table()->setFrame({now.origin.x, top, now.size.width, pagesBottom_ - top});
    pager_->table()->layoutIfNeeded();
}

void QXOnlineMockHallViewController::viewWillAppear(bool animated) {
    QXUViewController::viewWillAppear(animated);
    navigationItem()->title = title;
    keepAwake(true);
    shortCuts_->setActive(true);
    pager_->reloadData();
    WQClient::getInstance()->sendNotification(kMocksHallVCWillAppearNotification,
                                              fnd::Value(mHolderModel ? mHolderModel->subjectId : 0LL));
}

void QXOnlineMockHallViewController::viewWillDisappear(bool animated) {
    QXUViewController::viewWillDisappear(animated);
    keepAwake(false);
    shortCuts_->setActive(false);
    WQClient::getInstance()->sendNotification(kMocksHallVCWillDisappearNotification);
}

bool QXOnlineMockHallViewController::navigationShouldPopOnBackButton() {
    // The exam's progress is saved on the way out, and the candidate is told
    // so: the hall's mediator leaves as its exit button does.
    auto client = WQClient::getInstance();
    if (auto hall = client->retrieveMediatorAs<QXOnlineMockHallMediator>("QXOnlineMockHallMediator")) {
        hall->backButtonPressed();
    }
    return false;
}

void QXOnlineMockHallViewController::scrollToQuestion(long index, bool animated) {
    view();
    pager_->table()->layoutIfNeeded();
    pager_->scrollToPage(index, animated);
}

std::shared_ptr<QXOnlineMockExamCell> QXOnlineMockHallViewController::cellForQuestion(long index) {
    auto table = tableView();
    return table
               ? std::dynamic_pointer_cast<QXOnlineMockExamCell>(table->cellForRowAtIndexPath(ui::IndexPath(index, 0)))
               : nullptr;
}

long QXOnlineMockHallViewController::numberOfPagesInPager(QXSidewaysPager&) {
    return mHolderModel ? static_cast<long>(mHolderModel->dataArray.size()) : 0;
}

ui::TableViewCellPtr QXOnlineMockHallViewController::pager_cellForPage(QXSidewaysPager& pager, long page) {
    auto cell = std::dynamic_pointer_cast<QXOnlineMockExamCell>(pager.table()->dequeueReusableCellWithIdentifier(
        QXOnlineMockExamCell::kReuseIdentifier, ui::IndexPath(page, 0)));
    if (!cell) return nullptr;
    cell->cellType = 0;
    cell->scrollView()->answerSink = answerSink;
    cell->setDataModel(mHolderModel, page);
    return cell;
}

void QXOnlineMockHallViewController::pager_pageCameToRest(QXSidewaysPager&, long page, bool forward) {
    WQClient::getInstance()->sendNotification(kMocksAnswerSingleQuestionOverNotification,
                                              fnd::Value(std::make_shared<ui::IndexPath>(page, 0)),
                                              forward ? "1" : "0");
}
