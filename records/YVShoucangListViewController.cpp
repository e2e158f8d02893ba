#include "records/YVShoucangListViewController.h"

#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusHUD.h"
#include "records/YVFavouriteRow.h"
#include "records/YVShouCangTableViewCell.h"

QD_REGISTER_UI_CLASS(YVShoucangListViewController);

void YVShoucangListViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    title = kTitle;
    navigationItem()->title = kTitle;
    opener_ = std::make_shared<YVFavouriteOpener>(weakSelf<ui::ViewController>(), YVFavouriteOpener::Feedback::Silent);
    // A refused entry ("收藏不存在", "考点讲解不存在") proves the list stale: the gone entry leaves.
    opener_->onRefused = fnd::bindToOwner<>(this, &YVShoucangListViewController::loadData);
    if (auto tableView = table.lock()) {
        tableView->setDataSource(self<ui::TableViewDataSource>());
        tableView->setDelegate(self<ui::TableViewDelegate>());
    }
    loadData();
}

// An entry's page may have cancelled that entry's favourite: read the folder
// again rather than list an entry whose tap the server now refuses.
void YVShoucangListViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (appeared_) loadData();
    appeared_ = true;
}

void YVShoucangListViewController::loadData() {
    auto ticket = readings_.sending(kWholeFolder);
    ServerRequest{"remember/listRemeByFId", fnd::Value(fnd::Dictionary{{"id", id1}}), ServerRequest::Road::OldStyle,
                  ServerRequest::Data::Array}
        .send(this, [this, ticket](const ServerAnswer& answer) { listArrived(ticket, answer); });
}

void YVShoucangListViewController::listArrived(const ReadingOrder::Ticket& ticket, const ServerAnswer& answer) {
    if (!answer) {
        // A failure is only logged (by the request); a refusal says why.
        if (answer.error().refused()) ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
        return;
    }
    // Sent before a removal answered since, or older than the reading shown:
    // it would list again what is gone.
    if (!readings_.take(ticket)) return;
    if (ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Status) ui::StatusHUD::dismiss();
    collectData = answer->data().array();
    if (auto tableView = table.lock()) tableView->reloadData();
}

fnd::Value YVShoucangListViewController::entryAt(const ui::IndexPath& indexPath) const {
    const long row = rowAt(indexPath);
    if (row < 0 || static_cast<std::size_t>(row) >= collectData.size()) return {};
    return collectData[static_cast<std::size_t>(row)];
}

ui::TableViewCellPtr YVShoucangListViewController::cellAt(const ui::TableViewPtr& tableView, const ui::IndexPath& at) {
    auto cell = YVShouCangTableViewCell::dequeueFrom(tableView);
    if (!cell) return nullptr;
    const YVFavouriteRow entry(entryAt(at));
    // Another kind keeps whatever picture the reused cell showed, as the list always did.
    if (std::string icon = entry.iconNameInFolder(); !icon.empty()) cell->showIcon(icon);
    if (auto name = cell->name.lock()) name->setText(textfields::textOrEmpty(entry.dictionary()["name"]));
    cell->accessibilityIdentifier = "folderEntry." + std::to_string(rowAt(at));
    return cell;
}

double YVShoucangListViewController::heightAt(const ui::TableViewPtr&, const ui::IndexPath&) { return kRowHeight; }

void YVShoucangListViewController::tappedAt(const ui::TableViewPtr& tableView, const ui::IndexPath& at) {
    tableView->deselectRowAtIndexPath(at, true);
    const YVFavouriteRow entry(entryAt(at));
    if (entry.dictionary().isNil()) return;
    if (entry.openingInFolder() == YVFavouriteRow::Opening::Lesson) {
        opener_->openLesson(entry.id());
    } else {
        opener_->openQuestion(entry.id());
    }
}

bool YVShoucangListViewController::tableView_canEditRowAtIndexPath(const ui::TableViewPtr&, const ui::IndexPath&) {
    return true;
}

void YVShoucangListViewController::tableView_commitEditingStyle_forRowAtIndexPath(const ui::TableViewPtr&,
                                                                                  ui::TableViewCellEditingStyle,
                                                                                  const ui::IndexPath& indexPath) {
    const fnd::Value entry = entryAt(indexPath);
    if (entry.isNil()) return;
    ServerRequest{"remember/addOrCancelReme", fnd::Value(fnd::Dictionary{{"typ", entry["typ"]}, {"id", entry["id"]}}),
                  ServerRequest::Road::OldStyle}
        .send(this, [this, entry](const ServerAnswer& answer) { removed(entry, answer); });
}

void YVShoucangListViewController::removed(const fnd::Value& entry, const ServerAnswer& answer) {
    if (!answer) {
        if (answer.error().refused()) ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
        return;
    }
    ui::StatusHUD::showSuccessWithStatus(answer->respDesc());
    // The entry is gone from now on, whenever the folder's reading comes: a
    // tap meanwhile acts on the folder as the removal left it.
    readings_.changeAnswered(kWholeFolder);
    std::erase_if(collectData,
                  [&entry](const fnd::Value& row) { return row["typ"] == entry["typ"] && row["id"] == entry["id"]; });
    if (auto tableView = table.lock()) tableView->reloadData();
    loadData();
}
