// The rows a table has selected, in index-path order, and how they follow
// a batch of row changes: a deleted row leaves the selection, every other
// selected row moves with its row. The table sets the cells' look and tells
// its delegate; this holds only which rows are selected.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace ui {

class TableUpdateBatch;

class TableSelection {
public:
    bool contains(const IndexPath& indexPath) const { return rows_.count(indexPath) != 0; }
    bool empty() const { return rows_.empty(); }
    void add(const IndexPath& indexPath) { rows_.insert(indexPath); }
    void remove(const IndexPath& indexPath) { rows_.erase(indexPath); }
    void clear() { rows_.clear(); }

    // The first selected row, if any.
    std::optional<IndexPath> first() const;
    // A copy, so callers may change the selection while walking it.
    std::vector<IndexPath> rows() const { return {rows_.begin(), rows_.end()}; }

    // Follows a batch that changes rows only (not sections).
    void remap(const TableUpdateBatch& batch);

private:
    std::set<IndexPath> rows_;
};

}  // namespace ui
