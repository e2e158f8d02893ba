/*
 * Answers a table's data-source and delegate questions for a category tree it only borrows.
 * Top-level nodes become sections, their children become rows, and an unfolded row's own children
 * are drawn as extra tiles inside that row's cell. Every answer reads the fold state at the moment
 * it is asked, so after a fold flips the table must be reloaded for row counts, heights and tiles
 * to agree. All tiles come from makeTile, which loads a tile, fills it from its node, tags it and
 * its run button with the node's integer id and wires the screen's taps; callers then pick icons
 * and connector lines by level, fold and whether the row is last.
 */
#include "questions/trees/YVCategoryTreeTable.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "shell/HexColor.h"

namespace {

constexpr const char* kTopOpen = "content_分级一级开.png";
constexpr const char* kTopClosed = "content_分级一级关.png";
constexpr const char* kBranchOpen = "content_分级二级开.png";
constexpr const char* kBranchClosed = "content_分级二级关.png";
constexpr const char* kLeaf = "content_分级三级.png";

// Tags and fold keys both use this integer value, so a tile's tag can be looked up in the folds
// directly.
long long idOf(const YVXingCeCategory& node) { return node.id1.integerValue(); }

}  // namespace

// A folded section reports zero rows, so its children are neither counted nor drawn; a section
// outside the tree also gives zero.
long YVCategoryTreeTable::numberOfRows(long section) const {
    if (section < 0 || static_cast<std::size_t>(section) >= tree_.size()) return 0;
    const auto& top = tree_[static_cast<std::size_t>(section)];
    return folds_.isOpen(idOf(*top)) ? static_cast<long>(top->childArray.size()) : 0;
}

// The pointer points into the borrowed tree, not into a copy, so it is valid only while that tree
// is not replaced.
const YVXingCeCategoryPtr* YVCategoryTreeTable::rowNode(long section, long row) const {
    if (section < 0 || static_cast<std::size_t>(section) >= tree_.size()) return nullptr;
    const auto& children = tree_[static_cast<std::size_t>(section)]->childArray;
    if (row < 0 || static_cast<std::size_t>(row) >= children.size()) return nullptr;
    return &children[static_cast<std::size_t>(row)];
}

// An unfolded row grows to hold its own tile plus one stacked tile per child; with a tile height
// of 44 and three children, that is 44 × 4 = 176. A missing row falls back to one tile height.
double YVCategoryTreeTable::heightForRow(const ui::IndexPath& indexPath) const {
    const auto* node = rowNode(indexPath.section, indexPath.row);
    if (!node || !folds_.isOpen(idOf(**node))) return look_.tileHeight;
    return look_.tileHeight * static_cast<double>(1 + (*node)->childArray.size());
}

// y places the tile within its parent: headers and rows pass 0, stacked tiles pass their slot
// offset. The width follows the main screen, not the table. Returns null when the nib gives no
// tile, and every caller then skips that node.
YVCategoryTilePtr YVCategoryTreeTable::makeTile(const YVXingCeCategoryPtr& node, double y) const {
    auto tile = YVCategoryTile::loadFromNib(look_.tileNibName);
    if (!tile) return nullptr;
    tile->setFrame({0, y, ui::Screen::mainScreen().bounds().size.width, look_.tileHeight});
    tile->setValueWithYVXingCeCategory(*node);
    // The name is rewritten after the tile was filled from the node, so it replaces the plain
    // name; a node named "A" with 12 questions reads "A(12)".
    if (auto name = look_.countInName ? tile->nameLabelPart() : nullptr) {
        name->setText(fnd::format("%@(%d)", textfields::textOrEmpty(node->name), node->questionCount.intValue()));
    }
    tile->tag = static_cast<long>(idOf(*node));
    // Scripts and tests find a category and its run button by the category's id.
    tile->accessibilityIdentifier = fnd::format("category.%ld", tile->tag);
    // detail carries the node itself, so a run handler can reach it from the sender as well as by
    // the tag.
    if (auto button = tile->runButton()) {
        button->tag = tile->tag;
        button->detail = node;
        button->accessibilityIdentifier = fnd::format("categoryRun.%ld", tile->tag);
        if (!look_.runButtonImage.empty()) {
            button->setImage(ui::Image::imageNamed(look_.runButtonImage), ui::ControlState::Normal);
        }
        if (taps_.run) button->addTarget(*taps_.run, ui::ControlEvent::TouchUpInside);
    }
    return tile;
}

ui::ViewPtr YVCategoryTreeTable::viewForHeader(long section) const {
    if (section < 0 || static_cast<std::size_t>(section) >= tree_.size()) return nullptr;
    const auto& top = tree_[static_cast<std::size_t>(section)];
    auto tile = makeTile(top, 0);
    if (!tile) return nullptr;
    // The whole header tile takes the section tap, and the screen uses the tile's tag to find
    // which section to flip.
    if (taps_.section) tile->addTarget(*taps_.section, ui::ControlEvent::TouchUpInside);
    // A top-level category keeps the top-level icons and lines whether or not it has children.
    if (folds_.isOpen(idOf(*top))) {
        tile->SetWithImageName(kTopOpen, true, false);
        if (auto lower = look_.lines.unfoldedHeaderLower) tile->placeLowerLine(*lower);
    } else {
        tile->SetWithImageName(kTopClosed, true, true);
        tile->setBottomShown(true);
    }
    return tile;
}

ui::TableViewCellPtr YVCategoryTreeTable::cellForRow(const ui::TableViewPtr& tableView,
                                                     const ui::IndexPath& indexPath) const {
    auto cell = tableView ? tableView->dequeueReusableCellWithIdentifier(look_.cellIdentifier) : nullptr;
    // Reused cells still hold their old tiles, so every YVCategoryTile is removed before drawing,
    // while other subviews are left alone. The list is copied first because removeFromSuperview
    // changes the list being walked.
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, look_.cellIdentifier);
    auto content = cell->contentView();
    for (const auto& view : std::vector<ui::ViewPtr>(content->subviews())) {
        if (std::dynamic_pointer_cast<YVCategoryTile>(view)) view->removeFromSuperview();
    }
    const auto* node = rowNode(indexPath.section, indexPath.row);
    // An index path outside the tree still returns the emptied cell, so the table always gets a
    // cell.
    if (!node) return cell;
    auto tile = makeTile(*node, 0);
    if (!tile) return cell;
    content->addSubview(tile);
    if (taps_.row) tile->addTarget(*taps_.row, ui::ControlEvent::TouchUpInside);

    const auto& row = **node;
    // Decides where the section's bottom edge goes: on this row when it is a leaf or folded,
    // otherwise on the last stacked tile.
    const bool lastRow = indexPath.row + 1 == numberOfRows(indexPath.section);
    const bool unfolded = folds_.isOpen(idOf(row));
    if (lastRow && (!row.hasChildren() || !unfolded)) tile->setBottomShown(true);
    const Lines& placement = look_.lines;
    if (!row.hasChildren()) {
        tile->SetWithImageName(kLeaf, false, true);
        tile->placeLines(placement.leafUpper, placement.leafLower);
    } else {
        tile->SetWithImageName(unfolded ? kBranchOpen : kBranchClosed, false, !unfolded && lastRow);
        if (placement.branch) tile->placeLines(placement.branch->first, placement.branch->second);
        // Stacked tiles go into the same content view, one tile height apart, which matches the
        // height heightForRow gave this row.
        if (unfolded) addStackedTiles(content, row, lastRow);
    }
    return cell;
}

// Child i sits at y = tileHeight × (i + 1), below the row's own tile at 0; with three children and
// a height of 44 they sit at 44, 88 and 132. A child whose tile fails to load leaves an empty
// slot, because offsets follow i. Only the last child of the section's last row gets the bottom
// edge.
void YVCategoryTreeTable::addStackedTiles(const ui::ViewPtr& into, const YVXingCeCategory& row, bool lastRow) const {
    const Lines& placement = look_.lines;
    for (std::size_t i = 0; i < row.childArray.size(); ++i) {
        auto tile = makeTile(row.childArray[i], look_.tileHeight * static_cast<double>(i + 1));
        if (!tile) continue;
        const bool last = lastRow && i + 1 == row.childArray.size();
        tile->SetWithImageName(kLeaf, false, last);
        tile->placeLines(placement.stackedUpper, placement.stackedLower);
        // A lighter ground sets the third level apart from its parent row.
        tile->setBackgroundColor(BgColor::hexStringToColor("#F5FAFB"));
        if (last) tile->setBottomShown(true);
        into->addSubview(tile);
    }
}
