/*
 * Records row and section changes and answers questions about them. Row paths are kept in lists in
 * the order given, duplicates included; section indexes go into sets. Counts afterwards subtract
 * deletions and add insertions, and destination lowers a surviving row for each deletion before it
 * and raises it for each insertion at or before it.
 */
#include "platform/ui/TableUpdateBatch.h"

#include <algorithm>

namespace ui {

void TableUpdateBatch::insertRows(const std::vector<IndexPath>& indexPaths) {
    // Appended as given, so a path named twice counts twice in rowCountAfter.
    inserted_.insert(inserted_.end(), indexPaths.begin(), indexPaths.end());
}

void TableUpdateBatch::deleteRows(const std::vector<IndexPath>& indexPaths) {
    deleted_.insert(deleted_.end(), indexPaths.begin(), indexPaths.end());
}

void TableUpdateBatch::reloadRows(const std::vector<IndexPath>& indexPaths) {
    reloaded_.insert(reloaded_.end(), indexPaths.begin(), indexPaths.end());
}

void TableUpdateBatch::insertSections(const std::set<long>& sections) {
    insertedSections_.insert(sections.begin(), sections.end());
}

void TableUpdateBatch::deleteSections(const std::set<long>& sections) {
    deletedSections_.insert(sections.begin(), sections.end());
}

void TableUpdateBatch::reloadSections(const std::set<long>& sections) {
    reloadedSections_.insert(sections.begin(), sections.end());
}

bool TableUpdateBatch::empty() const {
    return inserted_.empty() && deleted_.empty() && reloaded_.empty() && !changesSections();
}

bool TableUpdateBatch::changesSections() const {
    return !insertedSections_.empty() || !deletedSections_.empty() || !reloadedSections_.empty();
}

long TableUpdateBatch::sectionCountAfter(long before) const {
    // Sets count a section once however often it is named: 5 before, deleting {1} and inserting
    // {0, 4}, gives 6.
    return before - static_cast<long>(deletedSections_.size()) + static_cast<long>(insertedSections_.size());
}

long TableUpdateBatch::rowCountAfter(long section, long before) const {
    auto inSection = [section](const IndexPath& path) { return path.section == section; };
    // Only paths in the asked section count: 4 rows before, deleting row 1 and inserting rows 0
    // and 5 there, gives 5.
    return before - static_cast<long>(std::count_if(deleted_.begin(), deleted_.end(), inSection)) +
           static_cast<long>(std::count_if(inserted_.begin(), inserted_.end(), inSection));
}

bool TableUpdateBatch::deletes(const IndexPath& indexPath) const {
    // A linear search, so each call costs one step per deleted path.
    return std::find(deleted_.begin(), deleted_.end(), indexPath) != deleted_.end();
}

bool TableUpdateBatch::deletesOrReloads(const IndexPath& indexPath) const {
    return deletes(indexPath) || std::find(reloaded_.begin(), reloaded_.end(), indexPath) != reloaded_.end();
}

IndexPath TableUpdateBatch::destination(const IndexPath& indexPath) const {
    long r = indexPath.row;
    // Each deletion before the row in its own section lowers it by one, in the old numbering.
    for (const auto& d : deleted_) {
        if (d.section == indexPath.section && d.row < indexPath.row) --r;
    }
    std::vector<long> insertedRows;
    for (const auto& i : inserted_) {
        if (i.section == indexPath.section) insertedRows.push_back(i.row);
    }
    // Sorted so each insertion is checked against the row as it grows: a row at 2 with rows 3 and
    // 2 inserted ends at 4 (2 <= 2 gives 3, then 3 <= 3 gives 4); checked unsorted, 3 would be
    // tested against 2 and missed.
    std::sort(insertedRows.begin(), insertedRows.end());
    for (long i : insertedRows) {
        if (i <= r) ++r;
    }
    return IndexPath(r, indexPath.section);
}

}  // namespace ui
