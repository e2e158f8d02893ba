#include "home/QXSearch_RootViewController.h"

#include "core/TextFields.h"
#include "home/QXSearch_RootCell.h"
#include "home/QXSearch_ViewModel.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TemplateCellHeightCache.h"
#include "records/YVFuXiNoteDetailViewController.h"

QD_REGISTER_SCREEN(QXSearch_RootViewController);
QD_REGISTER_OUTLETS(QXSearch_RootViewController);

namespace {

constexpr const char* kCellIdentifier = "QXSearch_RootCell";
// The kind of questions the search asks for.
constexpr const char* kQuestionType = "1";

}  // namespace

void QXSearch_RootViewController::outlets(ui::OutletTable<QXSearch_RootViewController>& table) {
    table.outlet("tableView", &QXSearch_RootViewController::tableView)
        .outlet("searchBar", &QXSearch_RootViewController::searchBar)
        .outlet("searchBarIcon", &QXSearch_RootViewController::searchBarIcon)
        .outlet("noDataView", &QXSearch_RootViewController::noDataView)
        .outlet("noDataTitleLabel", &QXSearch_RootViewController::noDataTitleLabel)
        .action("onDismiss:", &QXSearch_RootViewController::onDismiss);
}

void QXSearch_RootViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    if (auto panel = noDataView.lock()) panel->setHidden(true);
    setUpField();
    setUpTable();
}

void QXSearch_RootViewController::setUpField() {
    auto field = searchBar.lock();
    if (!field) return;
    field->delegate = std::static_pointer_cast<ui::TextFieldDelegate>(self<QXSearch_RootViewController>());
    if (searchBarIcon) {
        searchBarIcon->removeFromSuperview();
        field->setLeftView(searchBarIcon);
        field->setLeftViewMode(ui::TextFieldViewMode::Always);
    }
    ui::TextAttributes white;
    white.foregroundColor = ui::Color::whiteColor();
    field->setAttributedPlaceholder(ui::AttributedString("请输入题目关键词", white));
    field->becomeFirstResponder();
}

void QXSearch_RootViewController::setUpTable() {
    auto table = tableView.lock();
    if (!table) return;
    auto screen = self<QXSearch_RootViewController>();
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(screen));
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(screen));
    auto newFooter = std::make_shared<ui::RefreshFooter>();
    newFooter->setRefreshingTarget(screen, &QXSearch_RootViewController::refresFooterRereshing);
    newFooter->automaticallyRefresh = false;
    newFooter->setHidden(true);
    table->addSubview(newFooter);
    footer = newFooter;
}

std::string QXSearch_RootViewController::fieldText() const {
    auto field = searchBar.lock();
    return field ? field->text() : std::string();
}

void QXSearch_RootViewController::onDismiss(const fnd::ObjectPtr&) {
    view()->endEditing(true);
    if (auto navigation = navigationController()) (void)navigation->popViewControllerAnimated(true);
}

bool QXSearch_RootViewController::textFieldShouldReturn(const std::shared_ptr<ui::TextField>&) {
    requestGetSearch(paging_.search(fieldText()));
    return true;
}

void QXSearch_RootViewController::refresFooterRereshing() { requestGetSearch(paging_.nextPage()); }

void QXSearch_RootViewController::requestGetSearch(const std::optional<QXSearchPaging::Ask>& ask) {
    if (!ask) return updateUserInterface();
    view()->endEditing(true);
    showHUDIndeterminate();
    QXSearch_ViewModel::sharedViewModel()->requestToSearchWithWord(
        ask->word, ask->page, QXSearchPaging::kPageSize, kQuestionType,
        fnd::bindToOwner<const std::shared_ptr<QXHttpObject>&>(
            this, [this, ask = *ask](const std::shared_ptr<QXHttpObject>& envelope) { receive(ask, envelope); }));
}

void QXSearch_RootViewController::receive(const QXSearchPaging::Ask& ask,
                                          const std::shared_ptr<QXHttpObject>& envelope) {
    auto outcome = paging_.receive(ask, *envelope);
    if (outcome == QXSearchPaging::Outcome::Stale) return;
    // The loading indicator goes; a refusal's text then stays its two seconds.
    hideHUDIndeterminate();
    if (outcome == QXSearchPaging::Outcome::Refused) {
        const std::string text = envelope->textOr(kLoadFailed);
        if (paging_.models().empty()) {
            failedWord_ = ask.word;
            failureText_ = text;
        } else {
            showHUDWithText(text);
        }
    } else {
        failedWord_.reset();
    }
    updateUserInterface();
}

void QXSearch_RootViewController::tryAgain() {
    if (failedWord_) requestGetSearch(paging_.search(*failedWord_));
}

void QXSearch_RootViewController::updateUserInterface() {
    auto table = tableView.lock();
    if (table) table->reloadData();
    auto strongFooter = footer.lock();
    if (strongFooter) {
        strongFooter->endRefreshing();
        strongFooter->setHidden(true);
    }
    bool empty = paging_.models().empty();
    if (table) table->setHidden(empty);
    // A failure is no answer: it never reads as no hits.
    const bool failed = empty && failedWord_.has_value();
    if (failed) {
        auto note = YVKongView::over(failureNote_, view(), table ? table->frame() : view()->bounds());
        if (note) note->showFailure(failureText_, fnd::bindToOwner<>(this, &QXSearch_RootViewController::tryAgain));
    } else {
        YVKongView::hide(failureNote_);
    }
    if (auto panel = noDataView.lock()) panel->setHidden(!empty || failed);
    if (auto label = noDataTitleLabel.lock(); label && empty)
        label->setText(fnd::format("没有找到与 “%@” 相关的题目", paging_.listKeywordOr(fieldText())));
    if (strongFooter) strongFooter->setHidden(!paging_.offersMore());
}

long QXSearch_RootViewController::tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) {
    return static_cast<long>(paging_.models().size());
}

ui::TableViewCellPtr QXSearch_RootViewController::tableView_cellForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                                  const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QXSearch_RootCell>(
        table->dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
    if (cell) cell->setModel(paging_.models().at(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

double QXSearch_RootViewController::tableView_heightForRowAtIndexPath(const ui::TableViewPtr& table,
                                                                      const ui::IndexPath& indexPath) {
    auto model = paging_.models().at(static_cast<std::size_t>(indexPath.row));
    return table->templateCellHeightCache().heightForCellWithIdentifier(
        kCellIdentifier, indexPath, [model](const ui::TableViewCellPtr& cell) {
            if (auto row = std::dynamic_pointer_cast<QXSearch_RootCell>(cell)) row->setModel(model);
        });
}

void QXSearch_RootViewController::tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& table,
                                                                    const ui::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
    auto index = static_cast<std::size_t>(indexPath.row);
    if (index >= paging_.models().size()) return;
    const auto& model = paging_.models()[index];
    auto detail = std::dynamic_pointer_cast<YVFuXiNoteDetailViewController>(
        qxu::instantiateScene("Main", "YVFuXiNoteDetailViewController"));
    auto navigation = navigationController();
    if (!detail || !navigation) return;
    detail->setReqType(textfields::textOrEmpty(model->funcType));
    detail->setQuestionId(textfields::textOrEmpty(model->id));
    detail->setTitleName("题目解析");
    navigation->pushViewController(detail, true);
}
