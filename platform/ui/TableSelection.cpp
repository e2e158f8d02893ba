/*
 * Keeps the selected rows in a sorted set, so first() is the lowest index path; remap rebuilds the
 * set from a row batch, dropping deleted rows and moving the rest to their destinations.
 */
#include "platform/ui/TableSelection.h"

#include "platform/ui/TableUpdateBatch.h"

namespace ui {

std::optional<IndexPath> TableSelection::first() const {
    if (rows_.empty()) return std::nullopt;
    return *rows_.begin();
}

void TableSelection::remap(const TableUpdateBatch& batch) {
    std::set<IndexPath> moved;
    for (const auto& path : rows_) {
        if (!batch.deletes(path)) moved.insert(batch.destination(path));
    }
    rows_ = std::move(moved);
}

}  // namespace ui
