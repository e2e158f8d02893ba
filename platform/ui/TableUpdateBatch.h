// The structural changes a table applies together: rows and sections
// inserted, deleted and reloaded. Deletions and reloads name rows as they
// were, insertions as they will be (rows are deleted first, then inserted).
// The batch answers what the data source must count afterwards and where a
// row that stays ends up; the table decides what to do with its cells.
#pragma once

#include <set>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace ui {

class TableUpdateBatch {
public:
    void insertRows(const std::vector<IndexPath>& indexPaths);
    void deleteRows(const std::vector<IndexPath>& indexPaths);
    void reloadRows(const std::vector<IndexPath>& indexPaths);
    void insertSections(const std::set<long>& sections);
    void deleteSections(const std::set<long>& sections);
    void reloadSections(const std::set<long>& sections);

    bool empty() const;
    // Whether any section is inserted, deleted or reloaded (every row then moves).
    bool changesSections() const;

    // The number of sections afterwards, given the number before.
    long sectionCountAfter(long before) const;
    // The rows of a section afterwards, given its rows before (row changes only).
    long rowCountAfter(long section, long before) const;

    // Whether the row (as it was) is deleted, or deleted or reloaded.
    bool deletes(const IndexPath& indexPath) const;
    bool deletesOrReloads(const IndexPath& indexPath) const;
    // Where a row that is neither deleted nor in a changed section ends up:
    // deletions count in the old numbering, insertions in the new one.
    IndexPath destination(const IndexPath& indexPath) const;

private:
    std::vector<IndexPath> inserted_, deleted_, reloaded_;
    std::set<long> insertedSections_, deletedSections_, reloadedSections_;
};

}  // namespace ui
