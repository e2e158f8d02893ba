// Heights of cells configured by a block, measured on one template cell per
// reuse identifier (made from the table's registrations, never shown) and
// cached by index path. The table clears the cache when its data reloads or
// its rows change.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace ui {

class TableView;

class TemplateCellHeightCache {
public:
    using Configuration = std::function<void(const TableViewCellPtr& cell)>;

    explicit TemplateCellHeightCache(TableView& table) : table_(table) {}

    double heightForCellWithIdentifier(const std::string& identifier, const IndexPath& indexPath,
                                       const Configuration& configuration);
    bool hasCachedHeight(const IndexPath& indexPath) const { return heights_.count(indexPath) != 0; }
    void invalidate() { heights_.clear(); }

    // The cell's fitting height at the width, after laying it out.
    static double fittingHeight(const TableViewCellPtr& cell, double width);

private:
    TableView& table_;
    std::map<std::string, TableViewCellPtr> templates_;
    std::map<IndexPath, double> heights_;
};

}  // namespace ui
