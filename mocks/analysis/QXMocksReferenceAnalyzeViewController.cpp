/*
 * Runs the screen that pages reference analyses sideways, with a shortcut bar below the pages and
 * a lesson button in the navigation bar. The controller is the pager's owner: it gives the page
 * count and cells from dataArray, and it hears which page came to rest. It shares state with the
 * analysis proxy, which it looks up again on every use. It writes mSubjectId when it appears and
 * sets it to -1 when it is destroyed. It writes mCellIndex on each rest and reads it back in
 * showLesson. Methods that touch the pager call view() first so that viewDidLoad has already built
 * it.
 */
#include "mocks/analysis/QXMocksReferenceAnalyzeViewController.h"

#include <algorithm>

#include "core/WQClient.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/QXMocksReferenceAnalyzeProxy.h"
#include "mocks/analysis/QXMocksReferenceAnalyzeViewCell.h"
#include "mocks/bars/QXAnalysisShortCuts.h"
#include "mocks/bars/QXShortCutLook.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

QD_REGISTER_SCREEN(QXMocksReferenceAnalyzeViewController);

namespace {

// Status bar and navigation bar above the screen's view.
constexpr double kBarsAbove = 20 + 44;

// Looks the proxy up by name on every call instead of keeping it, and the lookup may come back
// empty, so each caller checks for null.
std::shared_ptr<QXMocksReferenceAnalyzeProxy> analyses() {
    return WQClient::getInstance()->retrieveProxyAs<QXMocksReferenceAnalyzeProxy>("QXMocksReferenceAnalyzeProxy");
}

}  // namespace

QXMocksReferenceAnalyzeViewController::~QXMocksReferenceAnalyzeViewController() {
    // Undoes the subject id that viewWillAppear stored in the proxy, if the proxy can still be
    // found.
    if (auto proxy = analyses()) proxy->mSubjectId = -1;
}

void QXMocksReferenceAnalyzeViewController::setDataArray(std::vector<QXOnlineMockQuestionInfoListModelPtr> questions) {
    dataArray = std::move(questions);
    // Before the view loads pager_ is null, so the array is only stored here; the pager reads it
    // once viewWillAppear reloads.
    if (pager_) pager_->reloadData();
}

ui::TableViewPtr QXMocksReferenceAnalyzeViewController::tableView() {
    // Calling view() first makes the view load, so viewDidLoad has made the pager before it is
    // read.
    view();
    return pager_ ? pager_->table() : nullptr;
}

void QXMocksReferenceAnalyzeViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    // A sideways swipe turns the page; it must not take the candidate back.
    edgesForExtendedLayout = ui::RectEdge::None;
    fd_interactivePopDisabled = true;
    view()->setBackgroundColor(ui::Color::whiteColor());
    const ui::Size screen = ui::Screen::mainScreen().bounds().size;
    const double barHeight = QXShortCutLook::kHeight;
    // The pages take what is left between the bars above and the shortcut bar. For example, a
    // 667-point screen with a bar of height h leaves 603 − h for the pages.
    const double pagesHeight = screen.height - kBarsAbove - barHeight;

    pager_ = QXSidewaysPager::make({0, 0, screen.width, pagesHeight});
    // Makes this controller the pager's owner, so the pager calls numberOfPagesInPager,
    // pager_cellForPage and pager_pageCameToRest on it.
    pager_->setOwner(std::dynamic_pointer_cast<QXSidewaysPagerOwner>(self<QXMocksReferenceAnalyzeViewController>()));
    // pager_cellForPage dequeues with this identifier, so it must be registered before the first
    // reload.
    pager_->table()->registerClass<QXMocksReferenceAnalyzeViewCell>(QXMocksReferenceAnalyzeViewCell::kReuseIdentifier);
    pager_->table()->accessibilityIdentifier = "QXMocksReferenceAnalyzeViewController.pager";
    view()->addSubview(pager_->table());

    // The toggle reads 全部解析 while the wrong answers only are paged.
    shortCuts_ = QXAnalysisShortCuts::make(
        {0, pagesHeight, screen.width, barHeight},
        {
            {"错题解析", "footer_错题解析", "footer_全部解析", kOnlineMockAnalyzeShortCutAnalyzeBtnStatusNotification,
             "全部解析"},
            {"笔记", "footer_笔记.png", "footer_笔记_pressed.png", kOnlineMockAnalyzeShortCutDoneNoteBtnNoification},
            {"收藏", "footer_收藏.png", "footer_收藏_pressed.png", kONlineMockAnalyzeShortCutCollectionBtnNotification},
            {"分享", "footer_分享.png", "footer_分享_pressed.png", kOnlineMockAnalyzeShortCutShareContentNotification},
            {"纠错", "footer_纠错.png", "footer_纠错_pressed.png",
             kOnlineMockAnalyzeShortCutCorrectMistakeNotification},
        },
        kMocksAnalyzeSingleButtonStatusChangeNotification, QXAnalysisShortCuts::Status::WhileOnScreen);
    // The bar sits right under the pager, at y = pagesHeight.
    view()->addSubview(shortCuts_->bar());

    auto lesson = ui::BarButtonItem::withImage(
        ui::Image::imageNamed("content_btn讲解"), ui::BarButtonItemStyle::Plain,
        ui::TargetAction::block(
            fnd::bindToOwner<const fnd::ObjectPtr&>(this, [this](const fnd::ObjectPtr&) { showLesson(); }),
            "showLesson"));
    lesson->accessibilityIdentifier = "讲解";
    // Tapping the button runs showLesson.
    navigationItem()->setRightBarButtonItem(lesson);
}

void QXMocksReferenceAnalyzeViewController::viewWillAppear(bool animated) {
    QXUViewController::viewWillAppear(animated);
    navigationItem()->title = title;
    // The record's subjectId is stored only when both the proxy and a record exist.
    if (auto proxy = analyses(); proxy && dataModel) proxy->mSubjectId = dataModel->subjectId;
    // The bar works only while the screen is shown, matching the WhileOnScreen status it was made
    // with; viewWillDisappear turns it off again.
    shortCuts_->setOnScreen(true);
    // Reloads on every appearance, so questions set while the screen was off it are shown.
    pager_->reloadData();
    WQClient::getInstance()->sendNotification(kOnlineMockReferenceAnalyzeWillAppearNotification);
}

void QXMocksReferenceAnalyzeViewController::viewWillDisappear(bool animated) {
    QXUViewController::viewWillDisappear(animated);
    shortCuts_->setOnScreen(false);
}

void QXMocksReferenceAnalyzeViewController::scrollToPage(long page, bool animated) {
    view();
    // Lays out the table first so the page offset is worked out against its final size.
    pager_->table()->layoutIfNeeded();
    pager_->scrollToPage(page, animated);
}

void QXMocksReferenceAnalyzeViewController::showPage(long page) {
    view();
    pager_->reloadData();
    pager_->table()->layoutIfNeeded();
    pager_->showFirstPage();
    // Sets the offset directly, so nothing is animated. For example, page 3 with a page width of
    // 375 gives an offset of 1125; page 0 or a negative page stays on the first page.
    if (page > 0) pager_->table()->setContentOffset({0, static_cast<double>(page) * pager_->pageWidth()});
}

long QXMocksReferenceAnalyzeViewController::currentPage() {
    view();
    return pager_->currentPage();
}

void QXMocksReferenceAnalyzeViewController::showLesson() {
    auto proxy = analyses();
    if (!proxy || dataArray.empty()) return;
    // The page on show of the list on show, whatever list was paged before.
    const long long index = std::clamp<long long>(proxy->mCellIndex, 0, static_cast<long long>(dataArray.size()) - 1);
    const auto& question = dataArray[static_cast<std::size_t>(index)];
    if (!question) return;
    // A question without category data sends category 0.
    const long long category = question->categoryData ? question->categoryData->id : 0;
    WQClient::getInstance()->sendNotification(kMocksAnalyzeEnterIntoDetailVcNotification, fnd::Value(category));
}

long QXMocksReferenceAnalyzeViewController::numberOfPagesInPager(QXSidewaysPager&) {
    return static_cast<long>(dataArray.size());
}

ui::TableViewCellPtr QXMocksReferenceAnalyzeViewController::pager_cellForPage(QXSidewaysPager& pager, long page) {
    auto cell =
        std::dynamic_pointer_cast<QXMocksReferenceAnalyzeViewCell>(pager.table()->dequeueReusableCellWithIdentifier(
            QXMocksReferenceAnalyzeViewCell::kReuseIdentifier, ui::IndexPath(page, 0)));
    // A failed cast or a page outside the list gives the cell back unfilled, which may be null.
    if (!cell || page < 0 || page >= static_cast<long>(dataArray.size())) return cell;
    // The total comes from the record's full list when there is one. So paging 3 wrong answers out
    // of 20 questions still shows 20 as the total.
    cell->setQuestionTotalCount(dataModel ? static_cast<long long>(dataModel->dataArray.size())
                                          : static_cast<long long>(dataArray.size()));
    cell->setModel(dataArray[static_cast<std::size_t>(page)]);
    return cell;
}

void QXMocksReferenceAnalyzeViewController::pager_pageCameToRest(QXSidewaysPager&, long page, bool) {
    // The index is stored before posting, so listeners reading mCellIndex see the new page.
    if (auto proxy = analyses()) proxy->mCellIndex = page;
    WQClient::getInstance()->sendNotification(kMocksAnalyzeCellScrollToNextStepNOtification);
}

std::shared_ptr<YVButtonBar> QXMocksReferenceAnalyzeViewController::shortCutKeyView() const {
    // Null until the view has loaded.
    return shortCuts_ ? shortCuts_->bar() : nullptr;
}
