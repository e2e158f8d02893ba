#include "account/QXUserCenter_QAViewController.h"

#include "account/QXUserCenter_QACell.h"
#include "account/QXUserCenter_ViewModel.h"
#include "core/ScreenFactory.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TemplateCellHeightCache.h"

QD_REGISTER_SCREEN(QXUserCenter_QAViewController);
QD_REGISTER_OUTLETS(QXUserCenter_QAViewController);

namespace {

constexpr const char* kCellIdentifier = "QXUserCenter_QACell";

}  // namespace

void QXUserCenter_QAViewController::outlets(ui::OutletTable<QXUserCenter_QAViewController>& table) {
    table.outlet("tableView", &QXUserCenter_QAViewController::tableView)
        .action("onDismiss:", &QXUserCenter_QAViewController::onDismiss)
        .action("onPostQA:", &QXUserCenter_QAViewController::onPostQA);
}

void QXUserCenter_QAViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    setupRefresHeaderControll();
    if (auto strong = header.lock()) strong->beginRefreshing();
}

void QXUserCenter_QAViewController::setupRefresHeaderControll() {
    auto table = tableView.lock();
    if (!table) return;
    auto screen = self<QXUserCenter_QAViewController>();
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(screen));
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(screen));

    auto newHeader = std::make_shared<ui::RefreshHeader>();
    newHeader->setRefreshingTarget(screen, &QXUserCenter_QAViewController::refresHeaderRereshing);
    newHeader->setAutomaticallyChangeAlpha(true);
    newHeader->lastUpdatedTimeLabel()->setHidden(true);
    table->addSubview(newHeader);
    header = newHeader;

    auto newFooter = std::make_shared<ui::RefreshFooter>();
    newFooter->setRefreshingTarget(screen, &QXUserCenter_QAViewController::refresFooterRereshing);
    newFooter->automaticallyRefresh = false;
    newFooter->setHidden(true);
    table->addSubview(newFooter);
    footer = newFooter;
}

void QXUserCenter_QAViewController::refresHeaderRereshing() {
    _willChangedPageNo = 0;
    requestWebService();
}

void QXUserCenter_QAViewController::refresFooterRereshing() {
    _willChangedPageNo = _currentPageNo + 1;
    requestWebService();
}

void QXUserCenter_QAViewController::requestWebService() { requestGetQA(); }

void QXUserCenter_QAViewController::requestGetQA() {
    // The reply may come after the screen was closed; it still updates it.
    auto screen = self<QXUserCenter_QAViewController>();
    std::uint64_t page = _willChangedPageNo;
    QXUserCenter_ViewModel::sharedViewModel()->requestGetQAWithPage(
        static_cast<unsigned>(page), kPageSize,
        [screen, page](const std::shared_ptr<QXHttpObject>& envelope) { screen->receivePage(page, envelope); });
}

void QXUserCenter_QAViewController::receivePage(std::uint64_t page, const std::shared_ptr<QXHttpObject>& envelope) {
    if (envelope->isValid()) {
        _currentPageNo = page;
        if (page == 0) models.clear();
        for (const auto& entry : envelope->data.array()) {
            if (auto model = entry.objectAs<QXQuestionModel>()) models.push_back(model);
        }
    } else {
        showHUDWithText(envelope->respDesc.stringValue());
    }
    updateUserInterface();
}

void QXUserCenter_QAViewController::updateUserInterface() {
    if (auto table = tableView.lock()) table->reloadData();
    if (auto strong = header.lock()) strong->endRefreshing();
    if (auto strong = footer.lock()) {
        strong->endRefreshing();
        strong->setHidden(models.size() < kPageSize);
    }
}

long QXUserCenter_QAViewController::numberOfSectionsInTableView(const ui::TableViewPtr&) {
    return static_cast<long>(models.size());
}

long QXUserCenter_QAViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) { return 1; }

ui::TableViewCellPtr QXUserCenter_QAViewController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                                    const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QXUserCenter_QACell>(
        table->dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
    if (cell) cell->setModel(models.at(static_cast<std::size_t>(indexPath.section)));
    return cell;
}

double QXUserCenter_QAViewController::tableView_heightForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                        const ui::IndexPath& indexPath) {
    auto model = models.at(static_cast<std::size_t>(indexPath.section));
    return table->templateCellHeightCache().heightForCellWithIdentifier(
        kCellIdentifier, indexPath, [model](const ui::TableViewCellPtr& cell) {
            if (auto qaCell = std::dynamic_pointer_cast<QXUserCenter_QACell>(cell)) qaCell->setModel(model);
        });
}

void QXUserCenter_QAViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& table,
                                                                      const ui::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
}

void QXUserCenter_QAViewController::onDismiss() {
    view()->endEditing(true);
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void QXUserCenter_QAViewController::onPostQA() { screens::pushScene(*this, "Main", "YVFeedbackViewController", true); }
