/*
 * Measures row heights by laying out one template cell per reuse identifier at the table's current
 * width. Each result is cached by index path until invalidate clears the cache.
 */
#include "platform/ui/TemplateCellHeightCache.h"

#include "platform/foundation/Log.h"
#include "platform/ui/TableView.h"

namespace ui {

double TemplateCellHeightCache::fittingHeight(const TableViewCellPtr& cell, double width) {
    cell->captureDesignedHeight();
    Rect f = cell->frame();
    cell->setFrame({f.origin.x, f.origin.y, width, f.height()});
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    return cell->sizeThatFits({width, 0}).height;
}

double TemplateCellHeightCache::heightForCellWithIdentifier(const std::string& identifier, const IndexPath& indexPath,
                                                            const Configuration& configuration) {
    // A cached height is returned even when the identifier or configuration differs from the call
    // that stored it.
    if (auto it = heights_.find(indexPath); it != heights_.end()) return it->second;
    auto& cell = templates_[identifier];
    // The map entry exists, null, before creation is tried, so a failed creation is tried again on
    // the next call.
    if (!cell) cell = table_.makeRegisteredCell({}, identifier);
    if (!cell) {
        fnd::log("TemplateCellHeightCache: nothing registered for \"%@\"", identifier);
        // This fallback height is not cached, so the lookup repeats for the same index path.
        return table_.rowHeight > 0 ? table_.rowHeight : TableView::kDefaultRowHeight;
    }
    // The template is reset first so that state from the previous row's configuration does not
    // affect this measurement.
    cell->prepareForReuse();
    if (configuration) configuration(cell);
    double height = fittingHeight(cell, table_.bounds().width());
    heights_[indexPath] = height;
    return height;
}

}  // namespace ui
