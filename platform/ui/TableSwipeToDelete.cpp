/*
 * Drives swipe-to-delete through one pan recognizer on the table. gestureRecognizerShouldBegin
 * decides which swipes start; handle runs when a swipe begins and either hides an open button or
 * opens one on the row where the swipe started; commit, the button's action, hides it and forwards
 * the delete to the data source. row_ is the shared state, cleared by hide and forget, and the
 * table is held weakly, so each step first checks that it still exists.
 */
#include "platform/ui/TableSwipeToDelete.h"

#include <cmath>

#include "platform/foundation/OwnerBound.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TableView.h"

namespace ui {

void TableSwipeToDelete::install(const std::shared_ptr<TableView>& table) {
    table_ = table;
    recognizer_ = std::make_shared<PanGestureRecognizer>();
    recognizer_->delegate = shared_from_this();
    recognizer_->addTarget(TargetAction::block(
        fnd::bindToOwner<const fnd::ObjectPtr&>(this, &TableSwipeToDelete::handle), "handleSwipe:"));
    table->addGestureRecognizer(recognizer_);
}

std::optional<IndexPath> TableSwipeToDelete::startRow(PanGestureRecognizer& swipe,
                                                      const std::shared_ptr<TableView>& table) const {
    Point t = swipe.translationInView(table);
    Point now = swipe.locationInView(table);
    // Subtracting the translation from the current location gives the start point: now (200, 130)
    // with translation (-60, 5) gives (260, 125).
    return table->indexPathForRowAtPoint({now.x - t.x, now.y - t.y});
}

// Lets the swipe begin only sideways, and then only to close an open button
// or leftward on a row that can be deleted.
bool TableSwipeToDelete::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    auto table = table_.lock();
    auto* swipe = dynamic_cast<PanGestureRecognizer*>(&recognizer);
    if (!table || !swipe) return false;
    Point t = swipe->translationInView(table);
    // A tie is not sideways: a translation of (10, -10) does not begin.
    if (std::abs(t.x) <= std::abs(t.y)) return false;
    // With a button open, a sideways swipe in either direction may begin, so that handle can close
    // it.
    if (row_) return true;
    // Only a leftward swipe (negative x) opens a button, and none while the table is editing.
    if (t.x >= 0 || table->isEditing()) return false;
    auto path = startRow(*swipe, table);
    auto source = table->dataSource();
    if (!path || !source || !source->tableView_canEditRowAtIndexPath(table, *path)) return false;
    auto d = table->tableDelegate();
    // With no delegate, the row's editing style counts as delete.
    return !d || d->tableView_editingStyleForRowAtIndexPath(table, *path) == TableViewCellEditingStyle::Delete;
}

void TableSwipeToDelete::handle() {
    auto table = table_.lock();
    // Acts once per swipe, when it reaches Began; later moves and the end do nothing here.
    if (!table || !recognizer_ || recognizer_->state() != GestureRecognizerState::Began) return;
    if (row_) {
        hide();
        return;
    }
    auto path = startRow(*recognizer_, table);
    if (!path) return;
    auto cell = table->cellForRowAtIndexPath(*path);
    if (!cell) return;
    // The swipe takes the touch from a row press: the row does not stay lit.
    if (table->endPress({})) cell->setHighlighted(false, false);
    auto d = table->tableDelegate();
    std::string title = d ? d->tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(table, *path) : "删除";
    if (d) d->tableView_willBeginEditingRowAtIndexPath(table, *path);
    // row_ is set before the button shows, so commit and hide can find the row.
    row_ = path;
    cell->showDeleteConfirmation({}, title, fnd::bindToOwner(this, &TableSwipeToDelete::commit));
}

void TableSwipeToDelete::commit() {
    auto table = table_.lock();
    if (!table || !row_) return;
    // The row is copied before hide resets row_, so the data source receives it after the button
    // is gone and the delegate has heard editing ended.
    IndexPath path = *row_;
    hide();
    if (auto source = table->dataSource()) {
        source->tableView_commitEditingStyle_forRowAtIndexPath(table, TableViewCellEditingStyle::Delete, path);
    }
}

void TableSwipeToDelete::hide() {
    if (!row_) return;
    IndexPath path = *row_;
    // Cleared before the cell and delegate are told, so a hide reached from those calls returns at
    // once.
    row_.reset();
    auto table = table_.lock();
    if (!table) return;
    if (auto cell = table->builtCell({}, path)) cell->hideDeleteConfirmation({});
    if (auto d = table->tableDelegate()) d->tableView_didEndEditingRowAtIndexPath(table, path);
}

void TableSwipeToDelete::forget(const IndexPath& indexPath) {
    if (row_ && *row_ == indexPath) row_.reset();
}

}  // namespace ui
