/*
 * Runs the search screen on top of a PagedRows list. `viewDidLoad` sets up the field and the
 * table; the list then calls `requestGetSearch` for each page and reads replies with
 * `QXSearch_ViewModel::readHits`. The return key starts the list over with the field's text. Once
 * a reply is handed over, the list's `replied` hook hides the HUD and its `settled` hook runs
 * `updateUserInterface`, which chooses between the table and the no-data panel. Rows come from
 * `list->rows()`, are sized through a template cell height cache, and open the analysis screen
 * when tapped.
 */
#include "home/QXSearch_RootViewController.h"

#include "core/QuestionAnalysisPage.h"
#include "core/ScreenFactory.h"
#include "core/TextFields.h"
#include "home/QXSearch_RootCell.h"
#include "home/QXSearch_ViewModel.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TemplateCellHeightCache.h"

QD_REGISTER_SCREEN(QXSearch_RootViewController);
QD_REGISTER_OUTLETS(QXSearch_RootViewController);

namespace {

constexpr const char* kCellIdentifier = "QXSearch_RootCell";
// The kind of questions the search asks for.
constexpr const char* kQuestionType = "1";
// A found question opens with its analysis, a screen of the study records.
constexpr const char* kAnalysisScene = "YVFuXiNoteDetailViewController";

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
    // The panel stays hidden until a search settles with no rows.
    if (auto panel = noDataView.lock()) panel->setHidden(true);
    setUpField();
    setUpTable();
}

void QXSearch_RootViewController::setUpField() {
    auto field = searchBar.lock();
    if (!field) return;
    field->delegate = std::static_pointer_cast<ui::TextFieldDelegate>(self<QXSearch_RootViewController>());
    // The icon is held by a shared_ptr, so taking it out of its storyboard parent does not lose it
    // before it becomes the field's left view.
    if (searchBarIcon) {
        searchBarIcon->removeFromSuperview();
        field->setLeftView(searchBarIcon);
        field->setLeftViewMode(ui::TextFieldViewMode::Always);
    }
    ui::TextAttributes white;
    white.foregroundColor = ui::Color::whiteColor();
    field->setAttributedPlaceholder(ui::AttributedString("请输入题目关键词", white));
    // The keyboard comes up as soon as the screen loads.
    field->becomeFirstResponder();
}

void QXSearch_RootViewController::setUpTable() {
    auto table = tableView.lock();
    if (!table) return;
    auto screen = self<QXSearch_RootViewController>();
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(screen));
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(screen));
    PagedList::Settings settings;
    settings.pageSize = kPageSize;
    settings.failureText = kLoadFailed;
    settings.header = false;
    // Each page request goes through `requestGetSearch`, and `readHits` appends an accepted
    // reply's hits to the list's rows.
    list = PagedRows<QXSearchModelPtr>::make(
        settings,
        fnd::bindToOwner<const PagedList::Ask&, PagedList::Reply>(this, &QXSearch_RootViewController::requestGetSearch),
        QXSearch_ViewModel::readHits);
    // The loading indicator goes first; a refusal's text then stays its two seconds.
    list->replied = fnd::bindToOwner<>(this, &QXSearch_RootViewController::hideHUDIndeterminate);
    // Runs after each reply so the table and panel match the new rows.
    list->settled = fnd::bindToOwner<>(this, &QXSearch_RootViewController::updateUserInterface);
    list->attach(table, view(), view());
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
    // The field's keyword from page 0, spaces and all; an empty field asks nothing.
    const std::string text = fieldText();
    // An empty field sends nothing and only refreshes the current table and panel state.
    if (text.empty()) updateUserInterface();
    else list->loadFirst(text);
    return true;
}

void QXSearch_RootViewController::requestGetSearch(const PagedList::Ask& ask, PagedList::Reply reply) {
    // The keyboard is dismissed for every page request, footer loads included.
    view()->endEditing(true);
    showHUDIndeterminate();
    QXSearch_ViewModel::requestToSearchWithWord(ask.keyword, ask.page, kPageSize, kQuestionType)
        .send(this, [this, reply = std::move(reply)](const ServerAnswer& answer) {
            // The flag is true only while `reply` runs, so any `updateUserInterface` reached from
            // inside it sees the ended session. It is cleared right after, so later updates behave
            // normally.
            endedSessionAnswer_ = sessionEnded(answer);
            reply(answer);
            endedSessionAnswer_ = false;
        });
}

void QXSearch_RootViewController::updateUserInterface() {
    // The search was asked under a login session that has ended (the service
    // on the API's own origin): its wait is over, and what shows stays, no
    // "nothing found" for a search that said nothing.
    if (endedSessionAnswer_) return;
    auto table = tableView.lock();
    // The table is hidden whenever the list has no rows.
    const bool empty = list->rows().empty();
    if (table) table->setHidden(empty);
    // A failure is no answer: it never reads as no hits.
    const bool failed = list->showsFailure();
    // The panel shows only for an empty list that did not fail. When the list is empty and the
    // search failed, the table and the panel are both hidden.
    if (auto panel = noDataView.lock()) panel->setHidden(!empty || failed);
    if (auto label = noDataTitleLabel.lock(); label && empty)
        label->setText(fnd::format("没有找到与 “%@” 相关的题目", list->listKeyword().value_or(fieldText())));
}

ui::TableViewCellPtr QXSearch_RootViewController::cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    auto cell =
        std::dynamic_pointer_cast<QXSearch_RootCell>(table->dequeueReusableCellWithIdentifier(kCellIdentifier, at));
    // `at` throws if `rowAt` maps past the rows; it does not read out of range.
    if (cell) cell->setModel(list->rows().at(static_cast<std::size_t>(rowAt(at))));
    return cell;
}

double QXSearch_RootViewController::heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    auto model = list->rows().at(static_cast<std::size_t>(rowAt(at)));
    // A template cell is filled with the same model and measured; the cache is keyed by identifier
    // and index path.
    return table->templateCellHeightCache().heightForCellWithIdentifier(
        kCellIdentifier, at, [model](const ui::TableViewCellPtr& cell) {
            if (auto row = std::dynamic_pointer_cast<QXSearch_RootCell>(cell)) row->setModel(model);
        });
}

void QXSearch_RootViewController::tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    table->deselectRowAtIndexPath(at, true);
    auto index = static_cast<std::size_t>(rowAt(at));
    // Indices past the rows are ignored.
    if (index >= list->rows().size()) return;
    const auto& model = list->rows()[index];
    auto screen = screens::instantiateScene("Main", kAnalysisScene);
    auto detail = screens::as<QuestionAnalysisPage>(screen, std::string("Main/") + kAnalysisScene);
    auto navigation = navigationController();
    // Nothing is pushed if the scene is not a QuestionAnalysisPage or there is no navigation
    // controller.
    if (!detail || !navigation) return;
    // The hit's funcType becomes the request type and its id the question id, each as empty text
    // when absent.
    detail->setReqType(textfields::textOrEmpty(model->funcType));
    detail->setQuestionId(textfields::textOrEmpty(model->id));
    detail->setTitleName("题目解析");
    navigation->pushViewController(screen, true);
}
