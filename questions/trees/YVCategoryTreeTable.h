// How a three-level category tree is drawn in a table, for every screen that
// shows one (the practice and test trees, the exam-point lessons, the
// review centre's wrong-question book): top-level categories as section
// headers, their children as rows and the children's children as tiles
// stacked in their parent's row; folded rows and sections show no more.
// Icons and connector lines follow the level, the fold and whether the row
// is the section's last. The taps are the screen's: a header tile, a row
// tile and a run button, each sender tagged with its category's id.
//
// It reads the screen's tree and folds where they live, so it is made for
// the moment it draws and holds nothing of its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TargetAction.h"
#include "questions/trees/YVCategoryFolds.h"
#include "questions/trees/YVCategoryTile.h"

class YVCategoryTreeTable {
public:
    // Where the connector lines of the tiles sit; the trees differ.
    struct Lines {
        std::optional<ui::Rect> unfoldedHeaderLower;
        ui::Rect leafUpper, leafLower;
        std::optional<std::pair<ui::Rect, ui::Rect>> branch;
        ui::Rect stackedUpper, stackedLower;
    };
    struct Look {
        std::string tileNibName{};
        double tileHeight = YVCategoryTile::kHeight;
        Lines lines{};
        // The reuse identifier of the rows.
        std::string cellIdentifier = "identifier";
        // The run button's image, none when empty.
        std::string runButtonImage{};
        // Names read "name(count)" with the node's question count.
        bool countInName = false;
    };
    struct Taps {
        std::optional<ui::TargetAction> section, row, run;
    };

    YVCategoryTreeTable(const std::vector<YVXingCeCategoryPtr>& tree, const YVCategoryFolds& folds, Look look,
                        Taps taps)
        : tree_(tree), folds_(folds), look_(std::move(look)), taps_(std::move(taps)) {}

    long numberOfSections() const { return static_cast<long>(tree_.size()); }
    long numberOfRows(long section) const;
    double heightForRow(const ui::IndexPath& indexPath) const;
    double heightForHeader() const { return look_.tileHeight; }
    ui::ViewPtr viewForHeader(long section) const;
    ui::TableViewCellPtr cellForRow(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) const;

    // The second-level node of a row, or nothing.
    const YVXingCeCategoryPtr* rowNode(long section, long row) const;

private:
    YVCategoryTilePtr makeTile(const YVXingCeCategoryPtr& node, double y) const;
    void addStackedTiles(const ui::ViewPtr& into, const YVXingCeCategory& row, bool lastRow) const;

    const std::vector<YVXingCeCategoryPtr>& tree_;
    const YVCategoryFolds& folds_;
    Look look_;
    Taps taps_;
};
