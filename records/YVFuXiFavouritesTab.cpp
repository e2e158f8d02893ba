/*
 * Fills the favourites tab from one paged source set up in `didAttach`, reading each cell and tap
 * through a `YVFavouriteRow` over the row's record. A folder tap goes through a segue whose
 * destination gets `segueFolderId_` in `prepareForSegue`, so the id is stored before the segue is
 * performed. Lessons, videos and questions go to the opener, whose answers end the host's refresh.
 * Deletion takes one of three ways: an entry is cancelled and the tab reloaded, an empty folder is
 * deleted at once, and any other folder waits for alert button 1. A deleted folder's row is
 * removed in place once the server accepts.
 */
#include "records/YVFuXiFavouritesTab.h"

#include "core/ServerRequest.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/StatusHUD.h"
#include "records/YVFavouriteRow.h"
#include "records/YVShouCangTableViewCell.h"
#include "records/YVShoucangListViewController.h"

QD_REGISTER_CLASS(YVFuXiFavouritesTab);

void YVFuXiFavouritesTab::didAttach() {
    makeList(Source{"up5Remember/list", ServerRequest::Road::Client, {{"favoriteId", "0"}}, "rememberList"});
    // The host may be absent at attach; the opener is then built with a null screen.
    auto screen = host() ? host()->hostViewController() : nullptr;
    opener_ = std::make_shared<YVFavouriteOpener>(screen, YVFavouriteOpener::Feedback::Progress);
    opener_->onAnswer = fnd::bindToOwner<>(this, &YVFuXiFavouritesTab::endFresh);
}

void YVFuXiFavouritesTab::endFresh() {
    if (auto screen = host()) screen->endFresh();
}

double YVFuXiFavouritesTab::heightForRow(const ui::IndexPath& indexPath) const {
    return heightOfRow(indexPath.row, kRowHeight);
}

ui::TableViewCellPtr YVFuXiFavouritesTab::cellForRow(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) {
    if (isLoadMoreRow(indexPath.row)) return loadMoreCell(table, indexPath);
    auto cell = YVShouCangTableViewCell::dequeueFrom(table);
    if (!cell) return nullptr;
    const YVFavouriteRow row(rowAt(indexPath.row));
    cell->accessibilityIdentifier = "favourite." + std::to_string(indexPath.row);
    // A kind not known leaves the cell as it was.
    const auto title = row.title();
    if (!title) return cell;
    if (auto name = cell->name.lock()) name->setText(*title);
    cell->setAccessoryType(row.showsDisclosure() ? ui::TableViewCellAccessoryType::DisclosureIndicator
                                                 : ui::TableViewCellAccessoryType::None);
    // A non-empty icon name wins; otherwise the cover picture is shown with the placeholder.
    if (std::string icon = row.iconName(); !icon.empty()) {
        cell->showIcon(icon);
    } else {
        cell->showPicture(row.cover(), YVFavouriteRow::kPicturePlaceholder);
    }
    return cell;
}

void YVFuXiFavouritesTab::didSelectRow(const ui::IndexPath& indexPath) {
    if (isLoadMoreRow(indexPath.row)) return;
    const YVFavouriteRow row(rowAt(indexPath.row));
    switch (row.opening()) {
    case YVFavouriteRow::Opening::Folder:
        // Without a host screen the tap does nothing, and `segueFolderId_` keeps its earlier
        // value.
        if (auto screen = host() ? host()->hostViewController() : nullptr) {
            segueFolderId_ = row.id();
            screen->performSegueWithIdentifier(kFolderSegue, nullptr);
        }
        return;
    case YVFavouriteRow::Opening::Lesson: return opener_->openLesson(row.id());
    case YVFavouriteRow::Opening::Video: return opener_->openVideo(row.id());
    case YVFavouriteRow::Opening::Nothing: return;
    case YVFavouriteRow::Opening::Question: return opener_->openQuestion(row.id());
    }
}

void YVFuXiFavouritesTab::prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr&) {
    // Other segues, and destinations of another class, are left untouched.
    if (!segue || segue->identifier() != kFolderSegue) return;
    if (auto folder = std::dynamic_pointer_cast<YVShoucangListViewController>(segue->destinationViewController()))
        folder->setId1(segueFolderId_);
}

bool YVFuXiFavouritesTab::canDeleteRow(const ui::IndexPath& indexPath) const {
    // The load-more row and rows whose record is nil cannot be swiped away.
    return !isLoadMoreRow(indexPath.row) && !rowAt(indexPath.row).isNil();
}

void YVFuXiFavouritesTab::deleteRow(const ui::IndexPath& indexPath) {
    // The check is repeated because `deleteRow` is public and may be reached without the table
    // asking first.
    if (!canDeleteRow(indexPath)) return;
    const YVFavouriteRow row(rowAt(indexPath.row));
    if (!row.isFolder()) return deleteCollect(row.dictionary());
    if (row.isEmptyFolder()) return deleteFile(row.id());
    // The id is kept for `alertView_clickedButtonAtIndex`, which arrives later. A second alert
    // before an answer overwrites it, so only the last folder waits.
    deleteCollectID = row.id();
    auto alert = ui::AlertView::make(kAlertTitle, kAlertMessage, self<ui::AlertViewDelegate>(), "取消", {"确定"});
    alert->tag = kAlertTag;
    alert->show();
}

void YVFuXiFavouritesTab::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                                                         long buttonIndex) {
    // Index 0 is "取消" and 1 is "确定". The tag keeps any other alert sent to this delegate from
    // deleting.
    if (alertView && alertView->tag == kAlertTag && buttonIndex == 1) deleteFile(deleteCollectID);
}

void YVFuXiFavouritesTab::deleteCollect(const fnd::Value& row) {
    ServerRequest{"remember/addOrCancelReme", fnd::Value(fnd::Dictionary{{"typ", row["typ"]}, {"id", row["id"]}}),
                  ServerRequest::Road::OldStyle}
        .send(this, &YVFuXiFavouritesTab::entryCancelled);
}

void YVFuXiFavouritesTab::entryCancelled(const ServerAnswer& answer) {
    // The refresh ends on every answer. Of the failures, only a refusal shows the server's
    // `respDesc`; any other failure shows nothing.
    endFresh();
    if (answer) {
        changeAnswered();
        if (auto screen = host()) screen->reloadCurrentTab();
    } else if (answer.error().refused()) {
        ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
    }
}

void YVFuXiFavouritesTab::deleteFile(const std::string& folderId) {
    // `folderId` is captured by value, so each answer knows its own folder even when another
    // deletion is started before it returns.
    ServerRequest{"favorite/delFavo", fnd::Value(fnd::Dictionary{{"id", folderId}}), ServerRequest::Road::OldStyle}
        .send(this, [this, folderId](const ServerAnswer& answer) { folderDeleted(folderId, answer); });
}

void YVFuXiFavouritesTab::folderDeleted(const std::string& folderId, const ServerAnswer& answer) {
    endFresh();
    if (!answer) {
        if (answer.error().refused()) ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
        return;
    }
    // A page on its way may list the folder still: it is read again, not taken.
    changeAnswered();
    // By id among the folders: a reload in between may have moved the row,
    // and an entry may carry the same number as its id.
    removeFirstRowWhere([&folderId](const fnd::Value& row) { return YVFavouriteRow::isFolderWithId(row, folderId); });
    // The host is told so the empty view and table follow the shortened list when this tab is on
    // show.
    if (auto screen = host()) screen->tabDidChange(*this);
}
