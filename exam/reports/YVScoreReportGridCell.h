// A row of a score report's answer grid (reuse identifier "cellIdentifier"):
// the question tiles in its content view and, in the paper report, the rule
// under the grid. The cell keeps the rule itself: the tiles are tagged with
// their question numbers, so a lookup by tag would take tile 1 for a rule
// tagged 1.
#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"

class YVScoreReportGridCell : public ui::TableViewCell {
public:
    using TableViewCell::TableViewCell;

    // The rule under the grid; nothing until the paper report adds one.
    std::shared_ptr<ui::ImageView> rule;
};
