/*
 * Lists the frequently asked questions through a paged list that owns the rows and the refresh
 * controls, with this screen as the table's data source and delegate. viewDidLoad builds the list
 * and starts the first refresh. Each page request comes from the view model's qaRequest, and each
 * reply is parsed by questionsOf. Every question gets its own section holding a single row, and
 * that row's height comes from the template cell cache configured with the same model.
 */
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
    // This refreshes only if setup built a list; without a table outlet there is no list and
    // nothing is requested.
    if (list_) list_->refresh();
}

void QXUserCenter_QAViewController::setupRefresHeaderControll() {
    auto table = tableView.lock();
    if (!table) return;
    // The screen as a shared pointer, which the table needs to take it as data source and
    // delegate.
    auto screen = self<QXUserCenter_QAViewController>();
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(screen));
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(screen));

    PagedList::Settings settings;
    settings.firstPage = 0;
    settings.pageSize = kPageSize;
    settings.more = PagedList::More::WhileListedFill;
    settings.failureText = kFailureText;
    // A refused page says why for two seconds, whatever is listed.
    settings.failureInPlace = false;
    list_ = PagedRows<std::shared_ptr<QXQuestionModel>>::make(
        std::move(settings), PagedList::requesting([](const PagedList::Ask& ask) {
            // Each ask supplies only its page; the size sent is always kPageSize.
            return QXUserCenter_ViewModel::qaRequest(static_cast<unsigned>(ask.page), kPageSize);
        }),
        [](const ServerReply& reply, std::vector<std::shared_ptr<QXQuestionModel>>& rows) {
            rows = QXUserCenter_ViewModel::questionsOf(reply.reply);
            // Reports how many rows the page brought. Entries that fail to parse are dropped
            // before counting, so 20 entries with one bad one report 19.
            return std::optional<std::size_t>(rows.size());
        });
    list_->attach(table, view());
    // These fields are weak, so they keep the controls reachable without owning them.
    header = list_->header();
    footer = list_->footer();
}

const std::vector<std::shared_ptr<QXQuestionModel>>& QXUserCenter_QAViewController::models() const {
    // Before setup, or when setup found no table, the callbacks see zero questions through this
    // static empty vector.
    static const std::vector<std::shared_ptr<QXQuestionModel>> none;
    return list_ ? list_->rows() : none;
}

// Questions are counted as sections rather than rows, so each question gets its own section
// holding one row.
long QXUserCenter_QAViewController::numberOfSectionsInTableView(const ui::TableViewPtr&) {
    return static_cast<long>(models().size());
}

long QXUserCenter_QAViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) { return 1; }

ui::TableViewCellPtr QXUserCenter_QAViewController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                                    const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QXUserCenter_QACell>(
        table->dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
    // at() is bounds-checked, so a section outside the listed rows throws. A cell that fails the
    // cast is returned null.
    if (cell) cell->setModel(models().at(static_cast<std::size_t>(indexPath.section)));
    return cell;
}

double QXUserCenter_QAViewController::tableView_heightForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                        const ui::IndexPath& indexPath) {
    // The model is copied into the closure so the template cell is filled with the same question
    // as the real cell, and the cached height matches it.
    auto model = models().at(static_cast<std::size_t>(indexPath.section));
    return table->templateCellHeightCache().heightForCellWithIdentifier(
        kCellIdentifier, indexPath, [model](const ui::TableViewCellPtr& cell) {
            if (auto qaCell = std::dynamic_pointer_cast<QXUserCenter_QACell>(cell)) qaCell->setModel(model);
        });
}

void QXUserCenter_QAViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& table,
                                                                      const ui::IndexPath& indexPath) {
    // Selecting a question only deselects it with animation; nothing else happens.
    table->deselectRowAtIndexPath(indexPath, true);
}

void QXUserCenter_QAViewController::onDismiss() {
    view()->endEditing(true);
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void QXUserCenter_QAViewController::onPostQA() { screens::pushScene(*this, "Main", "YVFeedbackViewController", true); }
