// Swipe-to-delete on one table. A sideways swipe (leftward, the table not
// editing) on a row that the data source can edit and whose editing style is
// delete shows the delete button on the row's cell (title from the delegate,
// "删除" by default); tapping it hides the button and sends the data source's
// commit callback. While a button shows, any sideways swipe hides it, and
// the table hides it on a tap elsewhere, a drag, a reload or an update.
//
// The table owns one and installs its recognizer before the scroll pan, so
// the swipe sees each move first: a sideways swipe on a deletable row wins
// and an upward drag fails it.
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/IndexPath.h"

namespace ui {

class PanGestureRecognizer;
class TableView;

class TableSwipeToDelete : public GestureRecognizerDelegate, public std::enable_shared_from_this<TableSwipeToDelete> {
public:
    // Adds the swipe recognizer to the table.
    void install(const std::shared_ptr<TableView>& table);

    // The row whose delete button shows, if any.
    std::optional<IndexPath> row() const { return row_; }
    // Hides the button; the delegate hears that editing the row ended.
    void hide();
    // The row's cell went back to the pool (which hides its button): the row
    // no longer shows one, and nobody is told.
    void forget(const IndexPath& indexPath);

    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

private:
    // The row under the point where the swipe started.
    std::optional<IndexPath> startRow(PanGestureRecognizer& swipe, const std::shared_ptr<TableView>& table) const;
    void handle();
    void commit();

    std::weak_ptr<TableView> table_;
    std::shared_ptr<PanGestureRecognizer> recognizer_;
    std::optional<IndexPath> row_;
};

}  // namespace ui
